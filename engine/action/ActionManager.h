#pragma once
// Runs actions on their targets. Each frame every unpaused target's actions are stepped in the
// order they were added; finished ones are stopped and dropped. Targets and actions are
// retained while they are here. Actions may add or remove actions (their own included) and
// remove their target from the scene while being stepped; actions added during a frame start
// stepping the next frame.

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target; `paused` applies when the target has no actions yet.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    [[nodiscard]] Action* getActionByTag(int tag, const Node* target) const;
    [[nodiscard]] std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    [[nodiscard]] std::size_t targetCount() const { return targets_.size(); }

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    [[nodiscard]] bool isTargetPaused(const Node* target) const;

    // Steps every action by dt seconds.
    void update(float dt);

private:
    struct Element {
        Node* target = nullptr;  // retained
        std::vector<Action*> actions;  // retained; null slots are removed ones
        bool paused = false;
        bool dead = false;
    };

    void dropAt(Element& element, std::size_t index);
    void dropElementIfEmpty(Element& element);
    void compact();

    std::unordered_map<const Node*, Element*> targets_;
    std::vector<std::unique_ptr<Element>> order_;  // targets in the order they first got actions
    int updating_ = 0;
    bool needsCompaction_ = false;
};

}  // namespace engine
