/*
 * Supplies the default reactions to leaving and regaining the foreground, animation before music
 * both times, for applications that do not override these hooks.
 */
#include "app/Application.h"

#include "engine/audio/AudioEngine.h"
#include "engine/run/Director.h"

namespace slots::app {

void Application::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void Application::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}

}  // namespace slots::app
