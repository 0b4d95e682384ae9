/*
 * Turns window input into what the game works with: pointer positions are scaled to the emulated
 * frame and mapped on to design points, keys become actions, and typed text goes to one edit box.
 * EditingSession holds a reference to that box, and its typing, finishing and touch calls go
 * through active() first, which drops a box whose editing has already ended.
 */
#include "platform/desktop/DesktopInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ViewInfo.h"
#include "engine/scene/EditBox.h"

namespace slots::desktop {

engine::Point windowToFrame(const WindowGeometry& g, float x, float y) {
    const float sx = g.windowWidth > 0 ? g.frameWidth / float(g.windowWidth) : 1;
    const float sy = g.windowHeight > 0 ? g.frameHeight / float(g.windowHeight) : 1;
    return {x * sx, y * sy};
}

engine::Point windowToDesign(const WindowGeometry& g, float x, float y) {
    return engine::ViewInfo::getInstance()->frameToDesign(windowToFrame(g, x, y));
}

std::pair<int, int> fitWindowToDisplay(int frameWidth, int frameHeight, int displayWidth, int displayHeight,
                                       float fraction) {
    if (frameWidth <= 0 || frameHeight <= 0) return {1, 1};
    float scale = 1;
    // An unknown display size (zero) leaves the scale at 1. A 1280x768 frame on a 1024x768 display
    // gives 0.736 across and 0.92 down; the smaller wins, so the window is 942x565.
    if (displayWidth > 0 && displayHeight > 0)
        scale = std::min({1.0f, fraction * float(displayWidth) / float(frameWidth),
                          fraction * float(displayHeight) / float(frameHeight)});
    return {std::max(1, int(std::lround(float(frameWidth) * scale))),
            std::max(1, int(std::lround(float(frameHeight) * scale)))};
}

KeyAction keyAction(DesktopKey key, bool editing) {
    switch (key) {
        case DesktopKey::Escape: return editing ? KeyAction::CancelEditing : KeyAction::Back;
        case DesktopKey::Backspace: return editing ? KeyAction::DeleteBackward : KeyAction::Back;
        case DesktopKey::Return: return editing ? KeyAction::FinishEditing : KeyAction::None;
        case DesktopKey::AndroidBack: return editing ? KeyAction::CancelEditing : KeyAction::Back;
        case DesktopKey::LetterF: return editing ? KeyAction::None : KeyAction::FailNextPurchase;
        case DesktopKey::LetterC: return editing ? KeyAction::None : KeyAction::CancelNextPurchase;
        case DesktopKey::Other: break;
    }
    return KeyAction::None;
}

std::string withoutLastCharacter(const std::string& text) {
    if (text.empty()) return text;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte. For the bytes 61 C3 A9
    // the cut moves from 2 to 1, leaving 61.
    std::size_t cut = text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut);
}

EditingSession::~EditingSession() { release(); }

void EditingSession::release() {
    if (box_) box_->release();
    box_ = nullptr;
}

void EditingSession::begin(engine::EditBox* box) {
    if (box == box_) return;
    if (box_ && box_->isEditing()) box_->endEditing(false);
    // The new box is retained before the old one is let go; a null box just ends the session.
    if (box) box->retain();
    release();
    box_ = box;
}

bool EditingSession::active() {
    if (box_ && !box_->isEditing()) release();
    return box_ != nullptr;
}

void EditingSession::typed(const std::string& utf8) {
    if (!active()) return;
    box_->setTextFromKeyboard(box_->getText() + utf8);
}

void EditingSession::deleteBackward() {
    if (!active()) return;
    box_->setTextFromKeyboard(withoutLastCharacter(box_->getText()));
}

void EditingSession::finish(bool returnPressed) {
    if (!active()) return;
    engine::RefPtr<engine::EditBox> keep(box_);
    // Let go before endEditing, so code run from that call already finds no box here; the local
    // reference carries the box through it.
    release();
    keep->endEditing(returnPressed);
}

void EditingSession::touchedAt(const engine::Point& p) {
    if (!active()) return;
    const engine::Rect box = box_->worldBoundingBox();
    if (!box.containsPoint(p)) finish(false);
}

}  // namespace slots::desktop
