#pragma once
// Lays out icon-and-label rows left to right: each node stands on the row's middle line, the
// row is as high as its first node with a height and as wide as its nodes plus the spacing.
// Colour and opacity cascade to the nodes. Callers place the row by its anchor.

#include <initializer_list>
#include <vector>

#include "engine/core/Array.h"
#include "engine/scene/NodeRGBA.h"

class CCGridNode : public engine::NodeRGBA {
public:
    // Null entries are skipped, so a trailing nullptr is harmless.
    static CCGridNode* create(float spacing, std::initializer_list<engine::Node*> nodes);
    template <class... Rest>
    static CCGridNode* create(float spacing, engine::Node* first, Rest... rest) {
        return create(spacing, {first, static_cast<engine::Node*>(rest)...});
    }
    static CCGridNode* createWithNodes(float spacing, engine::Node* first, const std::vector<engine::Node*>& rest);
    // Entries that are not nodes are skipped.
    static CCGridNode* createWithArray(float spacing, const engine::Array* nodes);

    bool initWithArray(float spacing, const std::vector<engine::Node*>& nodes);

private:
    CCGridNode() = default;
    static CCGridNode* make(float spacing, const std::vector<engine::Node*>& nodes);
};
