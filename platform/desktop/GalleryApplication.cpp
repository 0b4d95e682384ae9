/*
 * Starts either the gallery or its scripted tour and decides when the tour is over. The frame loop
 * calls beforeFrame ahead of each step and passes marked moments to momentMarked after it; the two
 * share framesLeft_, and scriptFinished reports the result.
 */
#include "platform/desktop/GalleryApplication.h"

#include "engine/audio/AudioEngine.h"
#include "engine/run/Director.h"
#include "ui/gallery/GalleryScene.h"

namespace slots::desktop {

namespace {
constexpr const char* kLastMoment = "gallery-effects";
constexpr int kFramesAfterLastMoment = 30;  // let the last panel's effects play a little
constexpr unsigned kLongestTour = 60 * 60;  // frames: a tour that never ends stops after a minute
}  // namespace

bool GalleryApplication::applicationDidFinishLaunching() {
    layDesktopSearchPaths();
    engine::Director::getInstance()->runWithScene(tour_ ? createGalleryTourScene() : createGalleryScene());
    return true;
}

void GalleryApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void GalleryApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}

void GalleryApplication::beforeFrame(unsigned frame) {
    // Without a tour the run never finishes from here, and once finished_ is set it stays set.
    if (!tour_ || finished_) return;
    if (framesLeft_ > 0) --framesLeft_;
    // The countdown stays at -1 until the last moment sets it to 30, so 0 is reached on the 30th
    // later frame.
    finished_ = framesLeft_ == 0 || frame >= kLongestTour;
}

void GalleryApplication::momentMarked(const std::string& moment) {
    if (moment == kLastMoment) framesLeft_ = kFramesAfterLastMoment;
}

}  // namespace slots::desktop
