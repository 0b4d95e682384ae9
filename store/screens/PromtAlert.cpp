/*
 * Supplies the shared message layout with its title key and one caption.
 */
#include "store/screens/PromtAlert.h"

PromtAlert* PromtAlert::create() { return createMessageAlert(new PromtAlert()); }

bool PromtAlert::createView() { return createMessageView("Title.SlotLocked", {"PromptAlert/str_ok"}); }
