/*
 * Recomputes displayed colour and opacity whenever an own value, a cascade flag or the parent
 * changes. The setters and parentDidChange fetch the parent's contribution and feed it to the same
 * updateDisplayed methods that a cascading parent calls on its children, so a change travels down
 * the tree until it meets a node whose flag is off or a child without the protocol.
 */
#include "engine/scene/NodeRGBA.h"

namespace engine {

Color3B cascadedColorFrom(const Node* parent) {
    // A missing parent, or one without the colour protocol, counts as opaque white, which leaves
    // the product unchanged.
    RGBAProtocol* p = parent ? parent->rgba() : nullptr;
    return p && p->isCascadeColorEnabled() ? p->getDisplayedColor() : Color3B::white();
}

std::uint8_t cascadedOpacityFrom(const Node* parent) {
    RGBAProtocol* p = parent ? parent->rgba() : nullptr;
    return p && p->isCascadeOpacityEnabled() ? p->getDisplayedOpacity() : 255;
}

NodeRGBA* NodeRGBA::create() {
    auto* node = new NodeRGBA();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    return autoreleased(node);
}

void NodeRGBA::setColor(const Color3B& color) {
    realColor_ = color;
    updateDisplayedColor(cascadedColorFrom(getParent()));
}

void NodeRGBA::setOpacity(std::uint8_t opacity) {
    realOpacity_ = opacity;
    updateDisplayedOpacity(cascadedOpacityFrom(getParent()));
}

void NodeRGBA::updateDisplayedColor(const Color3B& parent) {
    // The product is computed in int and truncated: 200 under a parent's 128 gives 25600 / 255 =
    // 100.
    displayedColor_ = {std::uint8_t(realColor_.r * parent.r / 255), std::uint8_t(realColor_.g * parent.g / 255),
                       std::uint8_t(realColor_.b * parent.b / 255)};
    displayedColorDidChange();
    if (!cascadeColor_) return;
    forEachChild([this](Node* c) {
        if (RGBAProtocol* p = c->rgba()) p->updateDisplayedColor(displayedColor_);
    });
}

void NodeRGBA::updateDisplayedOpacity(std::uint8_t parent) {
    displayedOpacity_ = std::uint8_t(realOpacity_ * parent / 255);
    displayedColorDidChange();
    if (!cascadeOpacity_) return;
    forEachChild([this](Node* c) {
        if (RGBAProtocol* p = c->rgba()) p->updateDisplayedOpacity(displayedOpacity_);
    });
}

void NodeRGBA::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled) return;
    cascadeColor_ = enabled;
    // Children now receive (or stop receiving) this node's colour.
    Color3B passed = enabled ? displayedColor_ : Color3B::white();
    // This node's own displayed colour does not depend on its flag, so just the children are
    // refreshed; white undoes the earlier tint.
    forEachChild([&](Node* c) {
        if (RGBAProtocol* p = c->rgba()) p->updateDisplayedColor(passed);
    });
}

void NodeRGBA::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled) return;
    cascadeOpacity_ = enabled;
    std::uint8_t passed = enabled ? displayedOpacity_ : 255;
    forEachChild([&](Node* c) {
        if (RGBAProtocol* p = c->rgba()) p->updateDisplayedOpacity(passed);
    });
}

void NodeRGBA::parentDidChange() {
    // After a detach the parent is null, so the node falls back to its own colour and opacity.
    updateDisplayedColor(cascadedColorFrom(getParent()));
    updateDisplayedOpacity(cascadedOpacityFrom(getParent()));
}

}  // namespace engine
