/*
 * Carries start-up options from the page's address to the program, and reports frames, touches,
 * script results and missing resources back to the page. The reports are collected in
 * Module.slotsPage, which must already exist with its counters and arrays, because the functions
 * here add to it without creating it.
 */
#include "platform/web/WebPage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

// Packs the query into one string: the scene on the first line, the script on the second, then the
// other parameters as name=value lines. "?scene=map&x=1&script=a" becomes "map", "a", "x=1",
// whatever the order in the address. The caller must free the result.
EM_JS(char*, slots_page_query, (), {
    const params = new URLSearchParams(location.search);
    const lines = [];
    let scene = "", script = "";
    params.forEach((value, name) => {
        if (name === "scene") scene = value;
        else if (name === "script") script = value;
        else lines.push(name + "=" + value);
    });
    const text = scene + "\n" + script + "\n" + lines.join("\n");
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// Each list of times keeps its latest 600 values, dropping the oldest, so a long session does not
// grow them; page.frames counts on.
EM_JS(void, slots_page_frame, (double ms, double drawingMs, unsigned drawCalls, unsigned quads), {
    const page = Module.slotsPage;
    if (page.frames === 0) {
        page.firstFrameAt = performance.now();
        if (Module.onFirstFrame) Module.onFirstFrame(page.firstFrameAt);
    }
    page.frames += 1;
    page.lastFrame = { drawCalls: drawCalls, quads: quads };
    page.frameTimes.push(ms);
    if (page.frameTimes.length > 600) page.frameTimes.shift();
    if (drawingMs >= 0) {
        // A negative drawingMs means no measurement, so this list can be shorter than frameTimes
        // and their indexes need not match.
        page.drawingTimes.push(drawingMs);
        if (page.drawingTimes.length > 600) page.drawingTimes.shift();
    }
    const now = performance.now();
    if (page.lastFrameAt !== undefined) {
        // The time between two reports, which the first frame cannot have.
        page.frameIntervals.push(now - page.lastFrameAt);
        if (page.frameIntervals.length > 600) page.frameIntervals.shift();
    }
    page.lastFrameAt = now;
});

EM_JS(int, slots_page_times_drawing, (), {
    return Module.slotsPage.timeDrawing ? 1 : 0;
});

// The frame stored is the number of frames reported so far, so a moment before the first report
// gets 0.
EM_JS(void, slots_page_moment, (const char* moment), {
    Module.slotsPage.moments.push({ name: UTF8ToString(moment), frame: Module.slotsPage.frames });
});

EM_JS(void, slots_page_touch, (), {
    Module.slotsPage.touches += 1;
});

EM_JS(void, slots_page_finished, (int status), {
    Module.slotsPage.scriptFinished = true;
    Module.slotsPage.exitStatus = status;
    if (status !== 0) console.error("vantorel-slots: the scripted session failed (exit status " + status + ")");
});

EM_JS(void, slots_page_missing, (const char* kind, const char* name), {
    const entry = UTF8ToString(kind) + " " + UTF8ToString(name);
    Module.slotsPage.missing.push(entry);
    console.error("missing resource: " + entry);
});

// The note on the page is optional; without an element named "problem" the message still reaches
// the console.
EM_JS(void, slots_page_problem, (const char* message), {
    const text = UTF8ToString(message);
    console.error(text);
    const note = document.getElementById("problem");
    if (note) { note.textContent = text; note.hidden = false; }
});

namespace slots::web {

PageQuery readPageQuery() {
    char* text = slots_page_query();
    std::string all = text ? text : "";
    std::free(text);
    PageQuery query;
    const std::size_t first = all.find('\n');
    const std::size_t second = first == std::string::npos ? std::string::npos : all.find('\n', first + 1);
    query.scene = all.substr(0, first);
    // Takes what lies between the two line breaks. In "map\na\nx=1" they are at 3 and 5, so one
    // character from position 4 is the script, and the options begin at 6.
    if (first != std::string::npos) query.script = all.substr(first + 1, second - first - 1);
    if (second != std::string::npos) query.options = all.substr(second + 1);
    return query;
}

void reportFrame(double milliseconds, double drawingMs, unsigned drawCalls, unsigned quads) {
    slots_page_frame(milliseconds, drawingMs, drawCalls, quads);
}
bool pageTimesDrawing() { return slots_page_times_drawing() != 0; }
void reportMoment(const std::string& moment) { slots_page_moment(moment.c_str()); }
void reportScriptFinished(int exitStatus) { slots_page_finished(exitStatus); }
void reportTouch() { slots_page_touch(); }
void reportMissingResource(const std::string& kind, const std::string& name) {
    slots_page_missing(kind.c_str(), name.c_str());
}
void showPageProblem(const std::string& message) { slots_page_problem(message.c_str()); }

}  // namespace slots::web
