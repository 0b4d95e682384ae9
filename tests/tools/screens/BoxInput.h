#pragma once
// Text into the designer screens' boxes, as the host's keyboard gives it (through the box's
// input filter) or as a keyboard without the filter, or a paste, could leave it.

#include <string>

#include "engine/scene/EditBox.h"

namespace slots::test {

inline void type(engine::EditBox* box, const std::string& text) {
    box->beginEditing();
    box->setTextFromKeyboard(text);
    box->endEditing(true);
}

inline void force(engine::EditBox* box, const std::string& text) { box->setText(text); }

}  // namespace slots::test
