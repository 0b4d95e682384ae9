#pragma once
// What the page's script can see of the game: the frames drawn and how long each took, the
// moments a scripted session marks, the end of a script, and resources the game asked for and
// did not find (each also written to the console as an error). Module.slotsPage holds them; the
// browser test and a developer's console read them there.

#include <string>

namespace slots::web {

// The page's query: ?scene=NAME&script=NAME&other=value (others become "--other" options).
struct PageQuery {
    std::string scene;
    std::string script;
    std::string options;  // "name=value\n" lines, names without dashes
};
PageQuery readPageQuery();

// A frame was drawn; `milliseconds` is the time it took from the loop's call to the end of the
// director's step (the browser's own drawing comes after). `drawingMs` is how long the browser
// then took to carry out the frame's drawing, or a negative number when it was not measured;
// `drawCalls` and `quads` are what the frame sent (Module.slotsPage.lastFrame).
void reportFrame(double milliseconds, double drawingMs, unsigned drawCalls, unsigned quads);
// Whether the page's script asks for the drawing to be timed (Module.slotsPage.timeDrawing):
// it waits for the drawing to finish each frame, so it is off unless someone is measuring.
[[nodiscard]] bool pageTimesDrawing();
void reportMoment(const std::string& moment);
// A touch began on the canvas (the mouse or a finger), handed to the game's touch dispatch.
void reportTouch();
// The scripted session has ended with the program's exit status (0 passed; otherwise the page
// also writes an error to the console, which fails the browser test).
void reportScriptFinished(int exitStatus);
void reportMissingResource(const std::string& kind, const std::string& name);
// Shows a line over the page (a failure before the first frame, such as no WebGL).
void showPageProblem(const std::string& message);

}  // namespace slots::web
