#pragma once
// The prompt that a machine is still locked; its message (set with setString) names the level
// that opens it. One OK button closes it.

#include "store/screens/MessageAlert.h"

class PromtAlert : public MessageAlert {
public:
    static PromtAlert* create();
    bool createView() override;

private:
    PromtAlert() = default;
};
