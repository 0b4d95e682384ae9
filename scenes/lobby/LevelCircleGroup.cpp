/*
 * Creates a circle at each layout position and holds it both as a child and in a retained array,
 * whose order CheckPointLayer copies into its path. One failed circle fails the whole group, so
 * create returns null.
 */
#include "scenes/lobby/LevelCircleGroup.h"

#include "scenes/lobby/LevelCircleNode.h"
#include "scenes/lobby/LobbyLayout.h"

LevelCircleGroup* LevelCircleGroup::create() {
    auto* group = new LevelCircleGroup();
    if (!group->init()) {
        delete group;
        return nullptr;
    }
    return engine::autoreleased(group);
}

LevelCircleGroup::~LevelCircleGroup() {
    if (circles_) circles_->release();
}

bool LevelCircleGroup::init() {
    if (!engine::Node::init()) return false;
    circles_ = engine::Array::create();
    circles_->retain();
    for (const engine::Point& at : lobby_layout::circlePositions()) {
        LevelCircleNode* circle = LevelCircleNode::create();
        if (!circle) return false;
        circle->setPosition(at);
        addChild(circle);
        circles_->addObject(circle);
    }
    return true;
}
