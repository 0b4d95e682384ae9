/*
 * Builds resource names by adding a suffix for the current language, which is asked for on every
 * call, so names follow a language change. The three kinds of name share one suffix table and
 * differ in what they do when a language has no suffix.
 */
#include "config/LocalizedNames.h"

#include "config/VnLanguageHelper.h"

namespace vantorel {

namespace {
// The language's suffix, or null for a language that has none.
const char* suffixOf(VnLanguageType language) {
    switch (language) {
        case VnLanguageTypeEnglish: return "-en";
        case VnLanguageTypeChinese: return "-zh";
        case VnLanguageTypeTraditionalChinese: return "-zh-hant";
        default: return nullptr;
    }
}
}  // namespace

std::string getLocalizedFileName(const std::string& name) {
    // Files always come in a language; only Chinese ones differ from the English default.
    VnLanguageType language = VnLanguageHelper::getCurrentLanguage();
    // suffixOf may return null, which must not be added to a string; it is called below only for
    // the two Chinese languages, which have one.
    bool chinese = language == VnLanguageTypeChinese || language == VnLanguageTypeTraditionalChinese;
    return name + (chinese ? suffixOf(language) : "-en");
}

std::string getLocalizedFontName(const std::string& name) {
    const char* suffix = suffixOf(VnLanguageHelper::getCurrentLanguage());
    return suffix ? name + suffix : name;
}

std::string getLocalizedTextureName(const std::string& name, const std::string& ext) {
    const char* suffix = suffixOf(VnLanguageHelper::getCurrentLanguage());
    // Without a suffix the extension is dropped too, so "Title" with ".png" stays "Title".
    return suffix ? name + suffix + ext : name;
}

std::string getLocalizedTextureName(const std::string& name, int ext) {
    switch (ext) {
        case EXT_NAME_PNG: return getLocalizedTextureName(name, std::string(".png"));
        case EXT_NAME_JPG: return getLocalizedTextureName(name, std::string(".jpg"));
        default: return getLocalizedTextureName(name, std::string());
    }
}

}  // namespace vantorel
