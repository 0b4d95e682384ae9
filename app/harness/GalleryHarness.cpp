// The UI kit's widget gallery as a harness scene. Its "gallery" script plays the gallery's own
// walk through its panels, which marks a screenshot moment per panel, and ends a little after
// the last one.

#include <memory>

#include "app/harness/HarnessRegistry.h"
#include "app/harness/HarnessSearchPaths.h"
#include "engine/run/Director.h"
#include "ui/gallery/GalleryScene.h"

namespace slots::harness {

namespace {

constexpr const char* kLastMoment = "gallery-effects";
constexpr int kFramesAfterLastMoment = 30;  // let the last panel's effects play a little
constexpr unsigned kLongestTour = 60 * 60;  // frames: a tour that never ends stops after a minute

class GalleryRun : public app::Application {
public:
    explicit GalleryRun(bool scripted) : tour_(scripted) {}

    bool applicationDidFinishLaunching() override {
        layHarnessSearchPaths();
        engine::Director::getInstance()->runWithScene(tour_ ? createGalleryTourScene() : createGalleryScene());
        return true;
    }

    void beforeFrame(unsigned frame) override {
        if (!tour_ || finished_) return;
        if (framesLeft_ > 0) --framesLeft_;
        finished_ = framesLeft_ == 0 || frame >= kLongestTour;
    }

    void momentMarked(const std::string& moment) override {
        if (moment == kLastMoment) framesLeft_ = kFramesAfterLastMoment;
    }

    [[nodiscard]] bool scriptFinished() const override { return finished_; }

private:
    bool tour_;
    bool finished_ = false;
    int framesLeft_ = -1;  // after the tour's last moment; -1 while it runs
};

[[maybe_unused]] const bool registered = registerHarness({
    .name = "gallery",
    .help = "the UI kit's widgets with the game's art, panel by panel",
    .scripts = {{"gallery", "open every panel in turn, a picture of each"}},
    .autoScript = "gallery",
    // The gallery is laid out for a landscape tablet-sized frame; the game itself is portrait.
    .frameWidth = 1280,
    .frameHeight = 768,
    .standInRank = 2,
    .factory = [](const HarnessContext& run, std::string&) -> std::unique_ptr<app::Application> {
        return std::make_unique<GalleryRun>(!run.script.empty());
    },
});

}  // namespace

}  // namespace slots::harness
