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

// The hooks the screens reach each other through, installed by every launch of the game
// (harnesses that show the lobby install them too): the level bar's reader, the lobby's machine
// opener and the game scene's way back, and editor mode's reel editor and money-run test. The
// event editor is not built: its lobby button logs so.
void installGameHooks();

}  // namespace slots::app
