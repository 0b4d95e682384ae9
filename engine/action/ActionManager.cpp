/*
 * Keeps one element per target with its list of actions, finds it through a map and steps the
 * elements in insertion order. Removal only blanks the action's slot or marks the element dead and
 * unmaps it; the lists shrink later, in compact, which waits until no update is on the stack. That
 * is why loops here check for null slots, and why element pointers and indexes stay usable while a
 * stepped action adds or removes others.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    for (auto& e : order_) {
        if (e->dead) continue;
        for (Action* a : e->actions)
            if (a) a->release();
        e->target->release();
    }
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* element;
    if (auto it = targets_.find(target); it != targets_.end()) {
        element = it->second;
    } else {
        // The map holds a bare pointer to an element that order_ owns, so the element's address
        // must not change when order_ grows.
        auto fresh = std::make_unique<Element>();
        fresh->target = target;
        fresh->paused = paused;
        target->retain();
        element = fresh.get();
        targets_[target] = element;
        order_.push_back(std::move(fresh));
    }
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::dropAt(Element& element, std::size_t index) {
    Action* action = element.actions[index];
    if (!action) return;
    // Blanked rather than erased because update may be walking this list by index. The release
    // below may destroy the action, so callers that still need it retain it first.
    element.actions[index] = nullptr;
    needsCompaction_ = true;
    action->release();
}

void ActionManager::dropElementIfEmpty(Element& element) {
    if (element.dead) return;
    for (Action* a : element.actions)
        if (a) return;
    element.dead = true;
    needsCompaction_ = true;
    // With the map entry gone, a new action for this target gets a fresh element even while the
    // dead one still waits in order_.
    targets_.erase(element.target);
    // Deferred while stepping: the target may be the node whose action is on the stack.
    if (updating_ == 0) {
        compact();
    }
}

void ActionManager::compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    std::vector<Node*> releases;
    for (auto& e : order_) {
        std::erase(e->actions, nullptr);
        if (e->dead) releases.push_back(e->target);
    }
    // Dead elements leave order_ before their targets are released, since a release may destroy a
    // node and run code that calls back here.
    std::erase_if(order_, [](const auto& e) { return e->dead; });
    for (Node* n : releases) n->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getOriginalTarget();
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    Element& e = *it->second;
    auto pos = std::find(e.actions.begin(), e.actions.end(), action);
    if (pos == e.actions.end()) return;
    // Holds the action through dropAt, whose release may be the last, so that stop still has a
    // live object.
    action->retain();
    dropAt(e, std::size_t(pos - e.actions.begin()));
    action->stop();
    action->release();
    dropElementIfEmpty(e);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (Action* a : it->second->actions) {
        if (a && a->getTag() == tag) {
            // The return must follow at once, as removal can compact the list this loop is
            // walking.
            removeAction(a);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    Element& e = *it->second;
    // Stopping may run code that adds actions to this target again; those stay.
    std::vector<Action*> actions = e.actions;
    for (Action* a : actions) {
        if (!a) continue;
        // The copied pointers hold no references, so each is looked up in the live list before it
        // is used.
        auto pos = std::find(e.actions.begin(), e.actions.end(), a);
        if (pos == e.actions.end()) continue;
        a->retain();
        dropAt(e, std::size_t(pos - e.actions.begin()));
        a->stop();
        a->release();
    }
    dropElementIfEmpty(e);
}

void ActionManager::removeAllActions() {
    // Collected first because each removal erases from targets_, which would break a loop over the
    // map.
    std::vector<Node*> targets;
    for (auto& [t, e] : targets_) targets.push_back(e->target);
    for (Node* t : targets) removeAllActionsFromTarget(t);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return nullptr;
    for (Action* a : it->second->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return 0;
    return std::size_t(std::count_if(it->second->actions.begin(), it->second->actions.end(),
                                     [](const Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (auto it = targets_.find(target); it != targets_.end()) it->second->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (auto it = targets_.find(target); it != targets_.end()) it->second->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second->paused;
}

void ActionManager::update(float dt) {
    ++updating_;
    const std::size_t elementCount = order_.size();
    for (std::size_t i = 0; i < elementCount; ++i) {
        Element& e = *order_[i];
        if (e.dead || e.paused) continue;
        // Fixed before stepping, like elementCount: with 2 actions listed, a third added by a step
        // waits at index 2 for the next update.
        const std::size_t actionCount = e.actions.size();
        for (std::size_t j = 0; j < actionCount && !e.dead && !e.paused; ++j) {
            Action* a = e.actions[j];
            if (!a) continue;
            // A step may remove its own action, so this reference keeps the object alive until
            // step and stop have returned.
            a->retain();
            a->step(dt);
            // The step may have removed this action (or all of the target's actions).
            if (j < e.actions.size() && e.actions[j] == a && a->isDone()) {
                dropAt(e, j);
                a->stop();
            }
            a->release();
        }
        dropElementIfEmpty(e);
    }
    --updating_;
    if (updating_ == 0) compact();
}

}  // namespace engine
