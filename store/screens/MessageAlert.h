#pragma once
// The layout the locked-machine and download prompts share: the prompt frame, a title, a
// message in the prompt font (set after creation) and a row of blue buttons, each carrying a
// localised caption picture and closing the alert.

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/scene/MenuItem.h"
#include "store/screens/SmallAlertBase.h"

class MessageAlert : public SmallAlertBase {
public:
    static constexpr const char* kPromptAtlas = "Common/PromptAlert";
    static constexpr const char* kFrameAtlas = "Common/bg_alert_6";
    static constexpr const char* kFrameImage = "Common/bg_alert_6.pvr.ccz";
    static constexpr const char* kMessageFont = "Font/Prompt.fnt";

    // The message shown under the title.
    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return message_; }
    [[nodiscard]] engine::Node* getMessageLabel() const { return messageLabel_; }
    // The row's buttons, left to right.
    [[nodiscard]] const std::vector<engine::MenuItem*>& getButtons() const { return buttons_; }

protected:
    MessageAlert() = default;
    template <class Alert>
    static Alert* createMessageAlert(Alert* alert) {
        return createSmallAlert(alert, kFrameImage, {kPromptAtlas, kFrameAtlas});
    }
    // The title, the message label and one button per caption picture ("PromptAlert/str_ok").
    bool createMessageView(const char* titleKey, std::initializer_list<const char*> captions);

private:
    std::string message_;
    engine::Node* messageLabel_ = nullptr;      // child (in the background)
    std::vector<engine::MenuItem*> buttons_;   // items of the alert's menu
};
