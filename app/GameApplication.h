#pragma once
// The game itself as a platform runs it: the launch order (resolution and search paths, the
// first scene, the configuration, the server time), and the trips to the background (music
// stopped, everything saved, the server time to be asked again) and back.

#include "app/Application.h"

namespace slots::app {

class GameApplication : public Application {
public:
    // `testScreen` sets both launch flags, so the designers' test screen comes first.
    explicit GameApplication(bool testScreen = false) : testScreen_(testScreen) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    [[nodiscard]] bool getShowLanguageChoice() const { return showLanguageChoice_; }
    [[nodiscard]] bool getShowResolutionChoice() const { return showResolutionChoice_; }

private:
    bool testScreen_;
    bool showLanguageChoice_ = false;
    bool showResolutionChoice_ = false;
};

}  // namespace slots::app
