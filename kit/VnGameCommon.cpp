/*
 * Turns app-level requests into calls through VnHostBridge and unwraps the part of the result that
 * fits: the text for version and name, boolValue for the questions. It keeps no state, so version
 * and name are asked of the host again on each use.
 */
#include "kit/VnGameCommon.h"

#include "BuildSettings.h"

#include <cstdio>

#include "kit/VnHostMethods.h"

namespace vantorel {

std::string VnGameCommon::getAppVersion() { return VnHostBridge::call(hostmethod::kGetAppVersion).text; }

std::string VnGameCommon::getAppName() { return VnHostBridge::call(hostmethod::kGetAppName).text; }

bool VnGameCommon::isTraditionalChineseLanguage() {
    return VnHostBridge::call(hostmethod::kIsTraditionalChineseLanguage).boolValue;
}

void VnGameCommon::openRateUrl() { VnHostBridge::call(hostmethod::kOpenRateUrl); }

void VnGameCommon::openSupportMail(const char* address, const char* subject, const char* message, const char* send) {
    VnHostBridge::call(hostmethod::kOpenSupportMail,
                       {hostText(address), hostText(subject), hostText(message), hostText(send)});
}

void VnGameCommon::sendSupportMail(const char* localizedSupport, const char* localizedMessage,
                                   const char* localizedSend) {
    // With name "Demo", version "1.2" and support text "Support" the subject becomes "Demo for
    // Android V1.2 Support". If the host answers neither call, both parts are empty and the mail
    // call is still made.
    std::string name = getAppName(), version = getAppVersion(), support = hostText(localizedSupport);
    std::string subject = name + " for Android V" + version + " " + support;
    openSupportMail(buildsettings::kSupportMail, subject.c_str(), localizedMessage, localizedSend);
}

void VnGameCommon::showAlert(const char* title, const char* message, const char* button) {
    VnHostBridge::call(hostmethod::kShowAlert, {hostText(title), hostText(message), hostText(button)});
}

void VnGameCommon::gameExit() { VnHostBridge::call(hostmethod::kGameExit); }

void VnGameCommon::appliationIdelTimer(bool disabled) { VnHostBridge::call(hostmethod::kIdleTimerDisabled, {disabled}); }

bool VnGameCommon::keyedArchiverCopyFile(const char* source, const char* destination) {
    // The result false covers a null path, a call the host cannot make and a copy the host itself
    // answers with false.
    if (!source || !destination) return false;
    return VnHostBridge::call(hostmethod::kKeyedArchiverCopyFile, {hostText(source), hostText(destination)}).boolValue;
}

}  // namespace vantorel
