#pragma once
// The language texts and language-dependent file names are shown in. Decided once from the
// device (Chinese devices get simplified or traditional Chinese, all others English) and
// changed only by setCurrentLanguage (the designer test screen).

#include <functional>
#include <string>

namespace vantorel {

enum VnLanguageType : int {
    VnLanguageTypeUndecided = 0,
    VnLanguageTypeEnglish = 1,
    VnLanguageTypeChinese = 2,             // simplified
    VnLanguageTypeTraditionalChinese = 3,
};

class VnLanguageHelper {
public:
    // Decides on first use from the device language, then keeps the answer.
    static VnLanguageType getCurrentLanguage();
    // Stores a different language and empties the localised-text cache; the same one is ignored.
    static void setCurrentLanguage(VnLanguageType type);

    // The table code of the current language: "En", "Zh" or "Zht" (what the host shell's
    // getCurrentLanguage callback answers).
    static std::string getCurrentLanguageCode();
    // Lets the host shell ask for the current language code (kit host callbacks).
    static void registerHostCallbacks();

    // Where the device language comes from. By default the language code is read from the
    // desktop locale (LC_ALL, LC_MESSAGES, LANG: "zh_TW.UTF-8" gives "zh") and, for Chinese,
    // the host shell says whether it is traditional ("isTraditionalChineseLanguage"). Tests
    // and other shells install their own; an empty function restores the default. The next
    // decision uses them.
    using LanguageCodeSource = std::function<std::string()>;
    using TraditionalChineseSource = std::function<bool()>;
    static void setDeviceLanguageSources(LanguageCodeSource languageCode, TraditionalChineseSource isTraditional);
    // Forgets the decided language so the next getCurrentLanguage asks the device again (tests).
    static void resetDecision();

    // The language code of a locale text: what comes before "_", "-", "." or "@", lower case.
    static std::string languageCodeOfLocale(const std::string& locale);
};

}  // namespace vantorel
