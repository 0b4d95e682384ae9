#include "platform/web/WebInput.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <string>
#include <utility>

// A position in the window (CSS pixels) as a pixel of the canvas's drawing buffer, whatever size
// the page shows the canvas at.
EM_JS(void, slots_input_canvas_pixel, (const char* selector, double clientX, double clientY, float* x, float* y), {
    const canvas = document.querySelector(UTF8ToString(selector));
    const rect = canvas.getBoundingClientRect();
    HEAPF32[x >> 2] = rect.width > 0 ? (clientX - rect.left) * canvas.width / rect.width : clientX;
    HEAPF32[y >> 2] = rect.height > 0 ? (clientY - rect.top) * canvas.height / rect.height : clientY;
});

namespace slots::web {

namespace {

PageEvents& events() {
    static PageEvents e;
    return e;
}
std::string& canvasSelector() {
    static std::string selector;
    return selector;
}

bool mouseDown = false;
long fingerId = -1;  // the finger that is the touch; -1 when none

void sendTouch(int phase, long clientX, long clientY) {
    float x = 0, y = 0;
    slots_input_canvas_pixel(canvasSelector().c_str(), double(clientX), double(clientY), &x, &y);
    if (events().touch) events().touch(phase, x, y);
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (e->button != 0 && type == EMSCRIPTEN_EVENT_MOUSEDOWN) return EM_FALSE;
    // Moves and releases are heard on the whole window, so a drag that leaves the canvas still
    // ends; positions are taken in the window and placed on the canvas.
    const long x = e->clientX, y = e->clientY;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        if (fingerId >= 0) return EM_TRUE;
        mouseDown = true;
        sendTouch(0, x, y);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && mouseDown) {
        sendTouch(1, x, y);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && mouseDown) {
        mouseDown = false;
        sendTouch(2, x, y);
    }
    return EM_TRUE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (fingerId >= 0 || mouseDown) continue;  // one touch at a time, as the game expects
            fingerId = t.identifier;
            sendTouch(0, t.clientX, t.clientY);
        } else if (t.identifier == fingerId) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                sendTouch(1, t.clientX, t.clientY);
            } else {
                sendTouch(type == EMSCRIPTEN_EVENT_TOUCHEND ? 2 : 3, t.clientX, t.clientY);
                fingerId = -1;
            }
        }
    }
    return EM_TRUE;  // no emulated mouse events after the touch
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void*) {
    if (std::strcmp(e->key, "Escape") == 0 || std::strcmp(e->key, "Backspace") == 0) {
        if (events().back) events().back();
        return EM_TRUE;
    }
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (events().visibility) events().visibility(e->hidden != 0);
    return EM_TRUE;
}

}  // namespace

}  // namespace slots::web

extern "C" {
// The browser's back gesture, seen by the page's history entry (below).
EMSCRIPTEN_KEEPALIVE void slots_input_back() {
    if (slots::web::events().back) slots::web::events().back();
}
}

// The browser's back button or gesture would leave the page: an extra history entry takes it
// instead, and is put back each time.
EM_JS(void, slots_input_listen_history, (), {
    history.pushState({ slots: true }, "");
    window.addEventListener("popstate", () => {
        history.pushState({ slots: true }, "");
        _slots_input_back();
    });
});

namespace slots::web {

void listenToPage(const char* selector, PageEvents handlers) {
    events() = std::move(handlers);
    canvasSelector() = selector;
    emscripten_set_mousedown_callback(selector, nullptr, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(selector, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(selector, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(selector, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(selector, nullptr, EM_TRUE, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, onVisibility);
    slots_input_listen_history();
}

}  // namespace slots::web
