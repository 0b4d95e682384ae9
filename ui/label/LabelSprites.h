#pragma once
// What the labels share about the sprites that draw their characters.

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace vantorel {

// Calls f(sprite) for every sprite child of `holder` (nothing for a null holder).
template <class F>
void forEachSprite(const engine::Node* holder, F&& f) {
    if (!holder) return;
    for (engine::Node* child : holder->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) f(sprite);
}

// The node that holds a sprite-frame label's characters: a batch of the atlas texture (which
// the frames' plist registers), or a plain node when the texture is unknown, so the characters
// still lay out (a caller naming the texture differently loses only batching).
engine::Node* createCharacterHolder(const std::string& textureFile);

}  // namespace vantorel
