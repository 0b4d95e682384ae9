#pragma once
// The game's calls to the host shell about the app itself: version and name, language, rating,
// support mail, alerts, leaving, the screen's sleep and the host-side file copy. A call the host
// cannot make gives false or "".

#include <string>

namespace vantorel {

class VnGameCommon {
public:
    [[nodiscard]] static std::string getAppVersion();
    [[nodiscard]] static std::string getAppName();
    [[nodiscard]] static bool isTraditionalChineseLanguage();
    static void openRateUrl();
    // The raw call: address, subject, message, send-button text.
    static void openSupportMail(const char* address, const char* subject, const char* message, const char* send);
    // The support mail as the settings send it: the configured address and the subject
    // "<app name> for Android V<version> <localised Support>".
    static void sendSupportMail(const char* localizedSupport, const char* localizedMessage, const char* localizedSend);
    static void showAlert(const char* title, const char* message, const char* button);
    static void gameExit();
    // true keeps the screen awake (auto and free spins), false lets it sleep again.
    static void appliationIdelTimer(bool disabled);
    // The host copies the file; false without a call when either path is null.
    static bool keyedArchiverCopyFile(const char* source, const char* destination);
};

}  // namespace vantorel
