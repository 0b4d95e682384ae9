#pragma once
// A stand-in for the game layer in screen tests: its services and alert callbacks, recorded,
// under the game layer's tag.

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "scenes/common/GameLayerServices.h"
#include "ui/board/CCAlertBaseDelegate.h"

namespace slots::test {

class RecordingGameLayer : public engine::Layer, public GameLayerServices, public CCAlertBaseDelegate {
public:
    static RecordingGameLayer* create();

    void addCoinsRain() override { calls.push_back("addCoinsRain"); }
    void removeCoinsRain() override { calls.push_back("removeCoinsRain"); }
    void addParticleShadow() override { calls.push_back("addParticleShadow"); }
    float addFlyingStars(const engine::Point& worldPoint) override {
        calls.push_back("addFlyingStars");
        starPoints.push_back(worldPoint);
        return starFlightSeconds;
    }
    void updataLevelPrompt() override { calls.push_back("updataLevelPrompt"); }
    void resetResultLayer() override { calls.push_back("resetResultLayer"); }
    void alertDidShow(CCAlertBase*) override { calls.push_back("alertDidShow"); }
    void alertDidDismiss(CCAlertBase*) override { calls.push_back("alertDidDismiss"); }

    [[nodiscard]] int count(const std::string& call) const;

    std::vector<std::string> calls;
    std::vector<engine::Point> starPoints;  // world points of addFlyingStars
    float starFlightSeconds = 0.8f;         // what addFlyingStars answers

private:
    RecordingGameLayer() = default;
};

}  // namespace slots::test
