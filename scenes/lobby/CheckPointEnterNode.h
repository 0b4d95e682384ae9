#pragma once
// A machine standing on the level map: its hero picture and name plate with a start button
// (open), a lock with the unlock level (locked), nothing to press (to be downloaded, coming
// soon), or a progress bar (downloading). Taps on the start or lock button tell the delegate.

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "scenes/lobby/ShowArrowInterface.h"
#include "ui/label/VnLabelSpriteFrame.h"
#include "ui/menu/CCIgnoreMoveMenu.h"

enum CPEnterNodeType : int {
    CPEnterNodeTypeOpen = 0,
    CPEnterNodeTypeLocked = 1,
    CPEnterNodeTypeNeedDownload = 2,
    CPEnterNodeTypeDownloading = 3,
    CPEnterNodeTypeComingSoon = 4,
    CPEnterNodeTypeEmpty = 5,  // 5 and 6: a node without picture
    CPEnterNodeTypeEmptyAlt = 6,
};

class CheckPointEnterNode;

class CheckPointEnterNodeDelegate {
public:
    virtual ~CheckPointEnterNodeDelegate() = default;
    virtual void CheckPointEnterNodeDidAcitve(CheckPointEnterNode* node) {}
};

class CheckPointEnterNode : public engine::Layer, public ShowArrowInterface {
public:
    static constexpr int kStartButtonTag = 0;
    static constexpr int kLockButtonTag = 1;
    static constexpr float kDownloadTick = 0.2f;  // seconds
    static constexpr float kDownloadRate = 20;    // percent per second: 100 % after 5 s

    // Null when the machine has no configuration. `loadAsync` is kept for the phone's lazy
    // loading of later pictures; here every picture loads at once.
    static CheckPointEnterNode* createWithCPEnterType(CPEnterNodeType type, int machine, bool loadAsync);

    bool init() override;
    void setAnchorPoint(const engine::Point& anchor) override;

    [[nodiscard]] virtual CheckPointEnterNodeDelegate* getCPEnterNodeDelegate() const { return delegate_; }
    virtual void setCPEnterNodeDelegate(CheckPointEnterNodeDelegate* delegate) { delegate_ = delegate; }
    void showArrow(float delay) override;
    void activeNode(float delay) override {}
    void showNode(float delay) override { stopAllActions(); }
    [[nodiscard]] virtual int getCheckPointIndex() const { return index_; }
    [[nodiscard]] virtual CPEnterNodeType getEnterType() const { return type_; }

    // Changes the node's state and look.
    void setEnterNodeState(CPEnterNodeType state);
    [[nodiscard]] float getDownloadProgress() const { return progress_; }
    [[nodiscard]] engine::Sprite* getHeroSprite() const { return hero_; }
    [[nodiscard]] engine::Menu* getButtonMenu() const { return menu_; }
    [[nodiscard]] engine::MenuItem* getButton(int tag) const;
    // The download's step; dt in seconds.
    void downloadStep(float dt);

private:
    CheckPointEnterNode() = default;
    bool initNode(CPEnterNodeType type, int machine);
    engine::MenuItem* makeStartButton();
    engine::MenuItem* makeLockButton(int unlockLevel);
    void buttonTapped(engine::Ref* sender);
    [[nodiscard]] int unlockLevel() const;

    int index_ = -1;
    CPEnterNodeType type_ = CPEnterNodeType(-1);
    float progress_ = 0;  // percent
    CheckPointEnterNodeDelegate* delegate_ = nullptr;  // not retained
    engine::Sprite* hero_ = nullptr;                   // child
    CCIgnoreMoveMenu* menu_ = nullptr;                 // child of the hero
    engine::ProgressTimer* progressBar_ = nullptr;     // child of the hero
    engine::Sprite* name_ = nullptr;                   // child of the hero
    vantorel::VnLabelSpriteFrame* percent_ = nullptr;  // child of the bar
    int heroId_ = 0;
};
