#pragma once
// The player's hands in the browser: the mouse and the first finger on the canvas are the one
// touch the game knows, Escape and Backspace (and the browser's back gesture) are the back key,
// and the page being hidden or shown is the app going to the background and back.

#include <functional>

namespace slots::web {

struct PageEvents {
    std::function<void(int phase, float frameX, float frameY)> touch;  // phase: 0 began, 1 moved, 2 ended, 3 cancelled
    std::function<void()> back;
    std::function<void(bool hidden)> visibility;
};

// Listens on the canvas (the selector, "#canvas") and the window; the positions handed on are
// canvas pixels from the top left, whatever size the page shows the canvas at.
void listenToPage(const char* canvasSelector, PageEvents events);

}  // namespace slots::web
