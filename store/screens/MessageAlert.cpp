/*
 * Lays out a message prompt and keeps its text. The text may be set before or after the view is
 * built: it is stored first, then passed to the label if there is one, and the layout reads the
 * stored copy when it creates the label. The buttons differ only in caption and position, since
 * each dismisses the alert in the same way.
 */
#include "store/screens/MessageAlert.h"

#include "engine/scene/Label.h"
#include "store/screens/AlertParts.h"
#include "ui/label/VnLabelBMFont.h"

void MessageAlert::setString(const std::string& text) {
    message_ = text;
    // The cast gives null while no label exists, and going through LabelProtocol avoids depending
    // on which kind of label was made.
    if (auto* label = dynamic_cast<engine::LabelProtocol*>(messageLabel_)) label->setString(text);
}

bool MessageAlert::createMessageView(const char* titleKey, std::initializer_list<const char*> captions) {
    // A view already built is left alone; otherwise the label and the buttons would be added
    // twice.
    if (getLayerCreated()) return true;
    createSmallView(titleKey);
    const engine::Size size = getBackgroundNode()->getContentSize();

    if (auto* label = vantorel::VnLabelBMFont::create(message_, kMessageFont, size.width * 0.8f,
                                                      engine::TextHAlignment::Center))
        messageLabel_ = label;
    else
        messageLabel_ = engine::LabelTTF::create(message_, "", 24);
    messageLabel_->setPosition(size.width / 2, size.height * 0.53f);
    addChild(messageLabel_, 2);

    // One button sits in the middle; two share the row.
    const float spread = size.width * 0.22f;
    // Neighbours stand two spreads apart around the centre: on a frame 1000 wide the spread is
    // 220, so one button sits at 500 and two sit at 280 and 720.
    float x = size.width / 2 - spread * (float(captions.size()) - 1);
    for (const char* caption : captions) {
        engine::MenuItem* button = storescreens::createButton(
            "PromptAlert/btn_blue_nor.png", "PromptAlert/btn_blue_dow.png", storescreens::localizedSprite(caption),
            [this] { dismiss(true); });
        button->setPosition(x, size.height * 0.2f);
        getMenu()->addChild(button);
        buttons_.push_back(button);
        x += spread * 2;
    }
    return true;
}
