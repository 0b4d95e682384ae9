#pragma once
// The winning pay line drawn over the reels: from the left side of the first reel's cell to the
// right side of the last, through the cells of the line, meeting the frames of the winning
// cells at their edges; in the line's colour over a black outline.

#include "engine/core/Array.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Node.h"

class SymbolSprite;

class PayLineDrawNode : public engine::Node {
public:
    static PayLineDrawNode* create();
    bool init() override;

    // Draws the line of `lineIndex` through `cells` (one SymbolSprite per reel, left to right;
    // other entries are skipped). With `connected` the line meets the frames of the winning
    // cells; without, it runs centre to centre. `clear` takes the lines on screen away first.
    void drawLine(engine::Array* cells, int lineIndex, bool connected, bool clear);
    void clearLine();

    // The draw nodes on screen, oldest first.
    [[nodiscard]] engine::Array* getLines() const { return lines_; }

    // Where the segment from `from` to `to` crosses the frame `frame` (all in one space): on the
    // horizontal edge facing the other end for a sloped segment, on the vertical edge for a
    // level one. `entering`: the frame is at `to`, else at `from`.
    [[nodiscard]] static engine::Point getCrossPoint(const engine::Point& from, const engine::Point& to,
                                                     const engine::Rect& frame, bool entering);

private:
    PayLineDrawNode() = default;
    void addStroke(const std::vector<engine::Point>& points, float radius, const engine::Color4F& colour);

    engine::RefPtr<engine::Array> lines_;  // DrawNode children
};
