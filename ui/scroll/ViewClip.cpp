#include "ui/scroll/ViewClip.h"

#include "engine/run/Director.h"

namespace vantorel {

engine::Rect ViewClip::viewRect(const engine::Node* node, const engine::Size& viewSize) {
    // Axis-aligned bounds: a negative scale anywhere above flips the origin to the other side.
    return node->nodeToWorldTransform().applyToRect({0, 0, viewSize.width, viewSize.height});
}

bool ViewClip::begin(engine::Renderer& renderer, const engine::Node* node, const engine::Size& viewSize, bool enabled) {
    pushed_ = enabled;
    if (!enabled) return true;
    return renderer.pushClip(viewRect(node, viewSize));
}

void ViewClip::end(engine::Renderer& renderer) {
    if (pushed_) renderer.popClip();
    pushed_ = false;
}

double touchTime() {
    // Frames since the last call, each taken as long as the latest frame: between two touch
    // events there are only a frame or two, so this follows the host's real frame times.
    static unsigned lastFrame = 0;
    static double seconds = 0;
    const engine::Director* director = engine::Director::getInstance();
    const unsigned frame = director->getTotalFrames();
    if (frame > lastFrame) {
        const double dt = director->getDeltaTime() > 0 ? director->getDeltaTime() : director->getAnimationInterval();
        seconds += double(frame - lastFrame) * dt;
    }
    lastFrame = frame;
    return seconds;
}

}  // namespace vantorel
