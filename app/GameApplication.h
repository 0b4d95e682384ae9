#pragma once
// The game itself as a platform runs it: the launch order (resolution and search paths, the
// first scene, the configuration, the server time), and the trips to the background (music
// stopped, everything saved, the server time to be asked again) and back.

#include "app/Application.h"

class GameUser;

namespace slots::app {

// Editor mode as the designers' launch gives it: the setting on (designer buttons, edited files
// preferred) and the profile switched to the test data (coins and level to try every machine).
// The setting is never saved, so it is set after the save has been loaded. The profile, or null.
GameUser* enterEditorMode();
// The program's --editor, given before anything runs: the game's launch and every harness player
// after it come up in editor mode (the program keeps such a run in a temporary folder).
void setEditorLaunch(bool on);
[[nodiscard]] bool isEditorLaunch();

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
