/*
 * Takes a snapshot of the running scene and writes it out as one JSON object. A probe looks for
 * the lobby or game layer among the scene's direct children, gathers the open alerts by walking
 * the node tree, and picks the controls of either the top alert or the scene. It then writes those
 * that are visible and enabled, with their boxes on the canvas. Node pointers are borrowed for one
 * call; only the finished text outlives it.
 */
#include "platform/web/WebProbe.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/SplashLayer.h"
#include "engine/core/ViewInfo.h"
#include "engine/run/Director.h"
#include "engine/run/Transition.h"
#include "kit/VnJsonWriter.h"
#include "model/data/DataSource.h"
#include "scenes/bonus/BonusGameAAlert.h"
#include "scenes/bonus/BonusGameBAlert.h"
#include "scenes/doubleup/DoubleUpAlert.h"
#include "scenes/game/GameLayer.h"
#include "scenes/game/LevelUpAlert.h"
#include "scenes/game/PauseAlert.h"
#include "scenes/game/PayTableAlert.h"
#include "scenes/lobby/LobbyLayer.h"
#include "scenes/wheel/BonusAlert.h"
#include "scenes/wheel/DailySlotsLayer.h"
#include "store/screens/ProductMenuItem.h"
#include "store/screens/SettingAlert.h"
#include "store/screens/StoreAlert.h"

namespace slots::web {

namespace {

// The node is borrowed and may be null, as when a machine has neither button; probePage leaves
// such entries out when it writes the list.
struct Control {
    std::string name;
    engine::Node* node;
};

// A node shows only if it and every ancestor are visible. Null gives true, because the walk ends
// at once, so callers must test for null first.
bool shown(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// The node's box on the canvas: its content corners through its world transform, then from design
// points (origin bottom left) to canvas pixels (origin top left) through the shown frame.
void appendRect(engine::Node* node, std::string& out) {
    const engine::Size size = node->getContentSize();
    // The bounds start inside out, so the first corner sets all four.
    float left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
    // All four corners are needed: under a rotated or mirrored parent any of them can be the
    // outermost. The result is the upright box around the node.
    for (const engine::Point corner : {engine::Point{0, 0}, engine::Point{size.width, 0}, engine::Point{0, size.height},
                                       engine::Point{size.width, size.height}}) {
        const engine::Point world = node->convertToWorldSpace(corner);
        left = std::min(left, world.x);
        right = std::max(right, world.x);
        bottom = std::min(bottom, world.y);
        top = std::max(top, world.y);
    }
    const engine::ViewInfo* view = engine::ViewInfo::getInstance();
    const engine::Rect viewport = view->getViewportRect();
    const float scale = view->getScale();
    const float frameHeight = view->getFrameSize().height;
    const auto x = [&](float design) { return viewport.origin.x + design * scale; };
    // The canvas counts y downwards, so the height above the frame's bottom edge is taken from the
    // frame height. With frame height 480, viewport y 20 and scale 0.5, design y 100 gives 480 -
    // (20 + 50) = 410.
    const auto y = [&](float design) { return frameHeight - (viewport.origin.y + design * scale); };
    char text[96];
    // The top in design points is the smaller y on the canvas, so y(top) is the box's upper edge.
    // Design y from 100 to 160 at scale 1, in a 480 frame with no offset, gives y 320 and height
    // 60.
    std::snprintf(text, sizeof text, "[%.1f,%.1f,%.1f,%.1f]", x(left), y(top), (right - left) * scale,
                  (top - bottom) * scale);
    out += text;
}

// Alerts open on the scene's layer with the alert tag, and further alerts inside them: the last
// one found walking down is the one on top.
void collectAlerts(engine::Node* node, std::vector<CCAlertBase*>& alerts) {
    for (engine::Node* child : node->getChildren()) {
        // The cheap tag test comes first, and the cast then confirms the type. A tagged node of
        // another type is not listed, but its children are still searched.
        auto* alert = child->getTag() == CCAlertBase::kAlertTag ? dynamic_cast<CCAlertBase*>(child) : nullptr;
        if (alert) alerts.push_back(alert);
        collectAlerts(child, alerts);
    }
}

// The first matching cast wins, so a class derived from another one listed here has to be tested
// before its base.
const char* alertName(CCAlertBase* alert) {
    if (dynamic_cast<DailySlotsLayer*>(alert)) return "wheel";
    if (dynamic_cast<BonusAlert*>(alert)) return "wheel-claim";
    if (dynamic_cast<PauseAlert*>(alert)) return "pause";
    if (dynamic_cast<StoreAlert*>(alert)) return "store";
    if (dynamic_cast<SettingAlert*>(alert)) return "settings";
    if (dynamic_cast<LevelUpAlert*>(alert)) return "level-up";
    if (dynamic_cast<PayTableAlert*>(alert)) return "pay-table";
    if (dynamic_cast<BonusGameAAlert*>(alert)) return "bonus-a";
    if (dynamic_cast<BonusGameBAlert*>(alert)) return "bonus-b";
    if (dynamic_cast<DoubleUpAlert*>(alert)) return "double-up";
    return "other";
}

// Alerts without a branch here (settings, pay table, bonus games, double-up) add nothing, so the
// probe names them but lists no controls for them.
void alertControls(CCAlertBase* alert, std::vector<Control>& out) {
    if (auto* wheel = dynamic_cast<DailySlotsLayer*>(alert)) {
        out.push_back({"wheel-spin", wheel->getSpinButton()});
    } else if (auto* claim = dynamic_cast<BonusAlert*>(alert)) {
        out.push_back({"wheel-claim", claim->getClaimButton()});
    } else if (auto* pause = dynamic_cast<PauseAlert*>(alert)) {
        // The names follow the row order, and there must be one for each row: a larger kRowCount
        // would leave null pointers here, which std::string cannot be built from.
        const char* rows[PauseAlert::kRowCount] = {"pause-store", "pause-options", "pause-paytable", "pause-lobby"};
        for (int i = 0; i < PauseAlert::kRowCount; ++i) out.push_back({rows[i], pause->getRow(i)});
        out.push_back({"pause-close", pause->getCloseButton()});
    } else if (auto* levelUp = dynamic_cast<LevelUpAlert*>(alert)) {
        out.push_back({"level-up-collect", levelUp->getCollectButton()});
        out.push_back({"level-up-play", levelUp->getPlayNowButton()});
        out.push_back({"level-up-close", levelUp->getCloseButton()});
    } else if (auto* store = dynamic_cast<StoreAlert*>(alert)) {
        // Rows by their product number (tags from 1); absent numbers are left out.
        engine::Menu* list = store->getProductList(store->getCurrentTab());
        // Only the current tab's list is walked. A null list ends the loop at once, and children
        // that are not menu items are skipped.
        for (std::size_t i = 0; list && i < list->getChildrenCount(); ++i)
            if (auto* row = dynamic_cast<engine::MenuItem*>(list->getChildren()[i]))
                out.push_back({"store-product-" + std::to_string(row->getTag()), row});
    }
}

void sceneControls(LobbyLayer* lobby, GameLayer* game, std::vector<Control>& out) {
    if (lobby) {
        if (CheckPointLayer* map = lobby->getLevelMap()) {
            engine::Array* machines = map->getSlotsNodes();
            for (std::size_t i = 0; machines && i < machines->count(); ++i) {
                // The cast is unchecked, so the map's array must hold nothing but
                // CheckPointEnterNode objects.
                auto* node = static_cast<CheckPointEnterNode*>(machines->objectAtIndex(i));
                engine::MenuItem* button = node->getButton(CheckPointEnterNode::kStartButtonTag);
                // A machine without a start button is listed by its lock button under the same
                // name, so "machine-0" is the first entry whether it is locked or open.
                if (!button) button = node->getButton(CheckPointEnterNode::kLockButtonTag);
                out.push_back({"machine-" + std::to_string(i), button});
            }
        }
        out.push_back({"buy", lobby->getCoinsBar()});
        out.push_back({"settings", lobby->getSettingsButton()});
        out.push_back({"hourly", lobby->getBonusPrompt()});
    }
    if (game) {
        out.push_back({"spin", game->getAutoSpinMenuItem()});
        out.push_back({"menu", game->getMenuButton()});
    }
}

// Looks at direct children only and returns the first of the type, or null when there is none or
// no scene.
template <class Layer>
Layer* findLayer(engine::Node* scene) {
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<Layer*>(child)) return layer;
    return nullptr;
}

}  // namespace

std::string probePage() {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    // A scene waiting to replace the running one already counts as a transition. During a fade the
    // running scene is the transition itself, so the search moves on to the incoming scene, and
    // that one is reported.
    bool transition = director->getNextScene() != nullptr;
    if (auto* fade = dynamic_cast<engine::TransitionScene*>(scene)) {
        transition = true;
        scene = fade->getInScene();
    }
    auto* lobby = findLayer<LobbyLayer>(scene);
    auto* game = findLayer<GameLayer>(scene);
    const char* sceneName = !scene                          ? "none"
                            : lobby                         ? "lobby"
                            : game                          ? "game"
                            : findLayer<app::SplashLayer>(scene) ? "splash"
                                                                 : "other";

    std::vector<CCAlertBase*> alerts;
    if (scene) collectAlerts(scene, alerts);
    // An alert shows its controls once it has opened (its buttons take no touch before, and
    // they are still moving), and none on its way out; the scene's controls come back only when
    // every alert is gone, since a closing alert still takes the touches.
    std::vector<Control> controls;
    CCAlertBase* top = alerts.empty() ? nullptr : alerts.back();
    if (!transition && top && top->isDidShow() && top->isEnabled() && !top->isDidDismiss())
        alertControls(top, controls);
    else if (!transition && alerts.empty())
        sceneControls(lobby, game, controls);

    // Scene and alert names are fixed words that need no escaping; control names go through
    // appendJsonString.
    std::string out = "{\"scene\":\"";
    out += sceneName;
    out += std::string("\",\"transition\":") + (transition ? "true" : "false");
    out += ",\"alert\":\"" + std::string(alerts.empty() ? "" : alertName(alerts.back())) + "\",\"alerts\":[";
    // Outer alerts come before the ones inside them. A store alert within a pause alert gives
    // "alert":"store" and "alerts":["pause","store"].
    for (std::size_t i = 0; i < alerts.size(); ++i) out += (i ? ",\"" : "\"") + std::string(alertName(alerts[i])) + "\"";
    out += "]";
    // The save is read on first use; the splash must not be the one to read it early.
    if (lobby || game) {
        // Outside the lobby and the game these three keys are absent, not zero, so a reader must
        // allow for that.
        const GameUser* user = DataSource::sharedDataSource()->getGameUser();
        out += ",\"coins\":" + std::to_string(user->getCoinsCount()) + ",\"gems\":" + std::to_string(user->getGemsCount()) +
               ",\"level\":" + std::to_string(user->getLevel());
    }
    out += ",\"machine\":" + std::to_string(game ? game->getMachineID() : -1);
    out += ",\"gameState\":" + std::to_string(game ? int(game->getGameState()) : -1);
    out += ",\"controls\":{";
    // The loop index cannot decide on the comma, since skipped controls would leave a stray one at
    // the front.
    bool first = true;
    for (const Control& control : controls) {
        auto* item = dynamic_cast<engine::MenuItem*>(control.node);
        // The null test must come before shown(). Only menu items can be disabled; other nodes,
        // such as a prompt, need only be visible.
        if (!control.node || !shown(control.node) || (item && !item->isEnabled())) continue;
        if (!first) out += ",";
        first = false;
        vantorel::appendJsonString(control.name, out);
        out += ":";
        appendRect(control.node, out);
    }
    out += "}}";
    return out;
}

}  // namespace slots::web

extern "C" {
// The probe for the page's script; the text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* slots_page_probe() {
    // Static because a local string would be destroyed on return, leaving the script a dangling
    // pointer.
    static std::string text;
    text = slots::web::probePage();
    return text.c_str();
}
}
