/*
 * Looks up texts in table files, reduced on loading to the one language in use. A lookup takes the
 * table from the cache or builds it from the file, then fetches the key. The cache is keyed by
 * file name alone, not by language, which is why a language change has to empty it.
 */
#include "config/VnLocalizedString.h"

#include "config/ConfigFiles.h"
#include "config/VnLanguageHelper.h"
#include "engine/core/WorldReset.h"

namespace vantorel {

namespace {
engine::SharedInstance<VnLocalizedString> gShared(engine::ResetStage::Config);

// The text an entry holds for a language: "Zh" for simplified, "Zht" then "Zh" for
// traditional, "En" for every other language. Null when the entry has none.
engine::String* textForLanguage(const engine::Dictionary* entry, VnLanguageType language) {
    // A missing code and a value that is not a String both give null here, so callers need only
    // one check.
    auto text = [entry](const char* code) { return dynamic_cast<engine::String*>(entry->objectForKey(code)); };
    switch (language) {
        case VnLanguageTypeChinese: return text("Zh");
        case VnLanguageTypeTraditionalChinese: {
            engine::String* t = text("Zht");
            return t ? t : text("Zh");
        }
        default: return text("En");
    }
}
}  // namespace

VnLocalizedString* VnLocalizedString::sharedInstance() {
    return gShared.getOrMake([] { return new VnLocalizedString(); });
}

void VnLocalizedString::releaseCache() {
    gShared.release();
}

void VnLocalizedString::releaseCacheDataIfLoaded() {
    // get() is used instead of sharedInstance() so that a language change before any text was
    // shown does not build the instance.
    if (VnLocalizedString* shared = gShared.get()) shared->releaseCacheData();
}

// The retain keeps the dictionary for the object's lifetime and is balanced by the release in the
// destructor.
VnLocalizedString::VnLocalizedString() : cache_(engine::Dictionary::create()) { cache_->retain(); }

VnLocalizedString::~VnLocalizedString() { cache_->release(); }

engine::String* VnLocalizedString::getLocalizedString(const char* key) { return getLocalizedString(key, nullptr); }

engine::String* VnLocalizedString::getLocalizedString(const char* key, const char* tableFile) {
    if (key) {
        if (engine::Dictionary* table = loadLocalziedStringFile(tableFile ? tableFile : kDefaultTable)) {
            // A value of another kind fails the cast and falls through to the empty string, like a
            // missing key.
            if (auto* text = dynamic_cast<engine::String*>(table->objectForKey(key))) return text;
        }
    }
    return engine::String::create();
}

engine::Dictionary* VnLocalizedString::loadLocalziedStringFile(const char* tableFile) {
    if (!tableFile) tableFile = kDefaultTable;
    if (auto* cached = dynamic_cast<engine::Dictionary*>(cache_->objectForKey(tableFile))) return cached;

    engine::Dictionary* file = loadDictionaryFromResource(tableFile);
    // Leaving before the cache is touched means a failed read is not remembered.
    if (!file) return nullptr;
    VnLanguageType language = VnLanguageHelper::getCurrentLanguage();
    auto* table = engine::Dictionary::create();
    for (const auto& [key, value] : *file) {
        auto* entry = dynamic_cast<engine::Dictionary*>(value);
        // Top-level values that are not dictionaries are skipped, so one malformed entry does not
        // spoil the rest of the table.
        if (!entry) continue;
        if (engine::String* text = textForLanguage(entry, language)) table->setObject(text, key);
    }
    // The table is stored even if no entry had a text in this language, so the file is not read
    // again on each lookup.
    cache_->setObject(table, tableFile);
    return table;
}

void VnLocalizedString::releaseCacheData() { cache_->removeAllObjects(); }

}  // namespace vantorel
