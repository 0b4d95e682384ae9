#pragma once
// The in-game menu: store, options, pay table and back to the lobby, each a row with its icon
// and text, and a close button. The store, options and pay table open inside this alert; the
// back row closes it at once and leaves the game layer to go to the lobby.

#include "engine/scene/MenuItem.h"
#include "ui/board/CCAlertBase.h"

class PauseAlert : public CCAlertBase {
public:
    static constexpr int kRowCount = 4;
    static constexpr int kTextZ = 100;
    static constexpr int kCloseTouchPriority = -149;

    // Null when the frame or a row cannot be built.
    static PauseAlert* create();

    [[nodiscard]] virtual bool isReturnLobbyLayer() const { return returnLobbyLayer_; }
    virtual void setReturnLobbyLayer(bool value) { returnLobbyLayer_ = value; }
    virtual void markReturnLobbyLayer() { returnLobbyLayer_ = true; }
    virtual void clearReturnLobbyLayer() { returnLobbyLayer_ = false; }

    void onEnterTransitionDidFinish() override;
    bool load() override;
    void unload() override;
    bool createView() override;

    void onStoreCallback(engine::Ref* sender);
    void onSettingCallback(engine::Ref* sender);
    void onPaytableCallback(engine::Ref* sender);
    void onReturnCallback(engine::Ref* sender);
    void onCloseCallback(engine::Ref* sender);

    // Row i from the top (0 store, 1 options, 2 pay table, 3 back).
    [[nodiscard]] engine::MenuItem* getRow(int i) const { return i >= 0 && i < kRowCount ? rows_[i] : nullptr; }
    [[nodiscard]] engine::MenuItem* getCloseButton() const { return closeButton_; }

private:
    PauseAlert() = default;
    // Shows `alert` inside this one, which hands it the back key.
    void showInside(CCAlertBase* alert);

    bool returnLobbyLayer_ = false;
    engine::MenuItem* rows_[kRowCount] = {};  // in the alert's menu
    engine::MenuItem* closeButton_ = nullptr;  // in a menu of its own
};
