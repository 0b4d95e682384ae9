/*
 * Builds a scene whose content size is the director's window size at the moment init runs; later
 * changes are not followed here.
 */
#include "engine/scene/Scene.h"

#include "engine/run/Director.h"

namespace engine {

Scene* Scene::create() {
    auto* s = new Scene();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    return autoreleased(s);
}

bool Scene::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
