#pragma once
// What the desktop program does with window input, without SDL: window pixels to design points,
// the window size that fits the emulated device on the screen, keys to the game's keys, and the
// text typed into the edit box that has the keyboard.

#include <string>
#include <utility>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {
class EditBox;
}

namespace slots::desktop {

// The window shows the emulated frame scaled to the window's size.
struct WindowGeometry {
    int windowWidth = 0, windowHeight = 0;  // window points as the mouse reports them
    float frameWidth = 0, frameHeight = 0;  // the emulated device frame, pixels
};

// A window position (origin top-left) as a frame pixel, then as a design point.
engine::Point windowToFrame(const WindowGeometry& g, float x, float y);
engine::Point windowToDesign(const WindowGeometry& g, float x, float y);

// The largest window of the frame's shape that fits `fraction` of the usable display (never
// larger than the frame itself), in whole pixels.
std::pair<int, int> fitWindowToDisplay(int frameWidth, int frameHeight, int displayWidth, int displayHeight,
                                       float fraction = 0.92f);

enum class DesktopKey { Escape, Backspace, Return, AndroidBack, LetterF, LetterC, Other };
enum class KeyAction { None, Back, DeleteBackward, FinishEditing, CancelEditing, FailNextPurchase, CancelNextPurchase };

// Escape and Backspace are the back key, unless an edit box has the keyboard: then Backspace
// deletes, Return finishes and Escape cancels the editing. F makes the billing simulator fail the
// next purchase and C cancel it (letters typed into an edit box are only text).
KeyAction keyAction(DesktopKey key, bool editing);

// The text of an edit box less its last character (a whole UTF-8 sequence).
std::string withoutLastCharacter(const std::string& text);

// The edit box that has the keyboard, and what typing does to it.
class EditingSession {
public:
    EditingSession() = default;
    ~EditingSession();
    EditingSession(const EditingSession&) = delete;
    EditingSession& operator=(const EditingSession&) = delete;

    // The box asked for the keyboard (retained until it ends).
    void begin(engine::EditBox* box);
    [[nodiscard]] engine::EditBox* box() const { return box_; }
    // Whether a box is editing (a box that ended on its own is let go here).
    [[nodiscard]] bool active();

    void typed(const std::string& utf8);
    void deleteBackward();
    // Ends the editing; `returnPressed` tells the delegate return was pressed.
    void finish(bool returnPressed);
    // A touch outside the box ends its editing, as tapping away does on a phone.
    void touchedAt(const engine::Point& designPoint);

private:
    void release();
    engine::EditBox* box_ = nullptr;  // retained
};

}  // namespace slots::desktop
