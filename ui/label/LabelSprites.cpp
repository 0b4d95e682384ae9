/*
 * Makes the node under which a label places its character sprites, batched when the atlas texture
 * loads.
 */
#include "ui/label/LabelSprites.h"

#include "engine/render/TextureCache.h"

namespace vantorel {

namespace {
constexpr unsigned kBatchCapacity = 29;
}

engine::Node* createCharacterHolder(const std::string& textureFile) {
    engine::Texture2D* texture = textureFile.empty() ? nullptr : engine::TextureCache::getInstance()->addImage(textureFile);
    engine::Node* holder = texture ? static_cast<engine::Node*>(engine::SpriteBatchNode::createWithTexture(texture, kBatchCapacity))
                                   : engine::Node::create();
    // Anchor and position at zero let the characters use the label's own coordinates, measured
    // from its lower left corner.
    holder->setAnchorPoint({0, 0});
    holder->setPosition(0, 0);
    return holder;
}

}  // namespace vantorel
