#pragma once
// Clips a scrolling layer's drawing to its visible rectangle through the renderer's scissor
// stack. Inside another clip the two are intersected; when they do not meet nothing is drawn.

#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace vantorel {

class ViewClip {
public:
    // The rectangle (0, 0, view size) of `node` on screen: its world origin and the view size
    // times the scales of the node and its ancestors.
    static engine::Rect viewRect(const engine::Node* node, const engine::Size& viewSize);

    // Starts clipping when `enabled`; false when the clip leaves nothing to draw.
    bool begin(engine::Renderer& renderer, const engine::Node* node, const engine::Size& viewSize, bool enabled);
    // Restores the clip in force before begin().
    void end(engine::Renderer& renderer);

private:
    bool pushed_ = false;
};

// Game time for touch speeds, in seconds: the director's frame times summed. Flick velocities
// follow the frames the game draws (like everything else the scroll layers do), not the instant
// an event happened to arrive, so a test stepping fixed frames measures exact speeds.
double touchTime();

}  // namespace vantorel
