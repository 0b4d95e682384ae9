/*
 * Settles which of three languages the game shows and remembers it in one process-wide state. The
 * first question for the language reads an installed source or the desktop locale, and for Chinese
 * a second source picks the script. Later calls return the stored answer, so new sources take
 * effect only after resetDecision. Switching the language by hand also empties the loaded text
 * tables.
 */
#include "config/VnLanguageHelper.h"

#include <cctype>
#include <cstdlib>

#include "config/VnLocalizedString.h"
#include "kit/VnGameCommon.h"
#include "kit/VnHostCallbacks.h"

namespace vantorel {

namespace {
struct LanguageState {
    VnLanguageType current = VnLanguageTypeUndecided;
    VnLanguageHelper::LanguageCodeSource code;
    VnLanguageHelper::TraditionalChineseSource traditional;
};

// A function-local static is built on the first call, so the state is ready even for callers that
// run during static initialisation.
LanguageState& state() {
    static LanguageState s;
    return s;
}

// The locale the desktop runs in: the first of LC_ALL, LC_MESSAGES and LANG that is set.
std::string desktopLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) return v;
    }
    return {};
}

std::string lower(std::string s) {
    // The cast matters because tolower is undefined for negative char values, which bytes above
    // 127 can be.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

std::string VnLanguageHelper::languageCodeOfLocale(const std::string& locale) {
    // "zh_TW.UTF-8", "zh-Hant", "en_US@euro": the code is what comes before the first separator.
    std::size_t end = locale.find_first_of("_-.@");
    // Without a separator, end is npos and substr keeps the whole text.
    return lower(locale.substr(0, end));
}


VnLanguageType VnLanguageHelper::getCurrentLanguage() {
    LanguageState& s = state();
    if (s.current != VnLanguageTypeUndecided) return s.current;
    std::string code = s.code ? s.code() : languageCodeOfLocale(desktopLocale());
    // An installed source's answer is not cut at separators, so only the prefix is tested:
    // "ZH-Hant" counts as Chinese. An empty code ends as English.
    if (lower(code).rfind("zh", 0) == 0) {
        bool traditional = s.traditional ? s.traditional() : VnGameCommon::isTraditionalChineseLanguage();
        s.current = traditional ? VnLanguageTypeTraditionalChinese : VnLanguageTypeChinese;
    } else {
        s.current = VnLanguageTypeEnglish;
    }
    return s.current;
}

void VnLanguageHelper::setCurrentLanguage(VnLanguageType type) {
    LanguageState& s = state();
    if (s.current == type) return;
    s.current = type;
    // Loaded tables hold texts of one language only, so they must be read again for the new one.
    VnLocalizedString::releaseCacheDataIfLoaded();
}

std::string VnLanguageHelper::getCurrentLanguageCode() {
    switch (getCurrentLanguage()) {
        case VnLanguageTypeChinese: return "Zh";
        case VnLanguageTypeTraditionalChinese: return "Zht";
        default: return "En";
    }
}

void VnLanguageHelper::registerHostCallbacks() { hostCallbackHandlers().getCurrentLanguage = &getCurrentLanguageCode; }

void VnLanguageHelper::setDeviceLanguageSources(LanguageCodeSource languageCode, TraditionalChineseSource isTraditional) {
    state().code = std::move(languageCode);
    state().traditional = std::move(isTraditional);
}

void VnLanguageHelper::resetDecision() { state().current = VnLanguageTypeUndecided; }

}  // namespace vantorel
