#pragma once
// Localised texts from property-list tables. A table file is a dictionary of entries, each a
// dictionary of texts by language code: "En", "Zh" (simplified) and "Zht" (traditional, which
// falls back to "Zh"). A table is loaded for the current language on first use and cached
// under its file name until the language changes or the cache is released.

#include "engine/core/Dictionary.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace vantorel {

class VnLocalizedString : public engine::Ref {
public:
    // The table every lookup without a file uses.
    static constexpr const char* kDefaultTable = "Text/VnLocalizedText.plist";

    static VnLocalizedString* sharedInstance();
    // Drops the shared instance and its cache; the next sharedInstance() starts empty.
    static void releaseCache();
    // Empties the shared instance's cache if there is one (a language change), without making it.
    static void releaseCacheDataIfLoaded();
    ~VnLocalizedString() override;

    // The text of `key` in the default table, or in `tableFile` (null means the default).
    // Never null: a null key, an unreadable table or a missing key give a new empty string.
    engine::String* getLocalizedString(const char* key);
    engine::String* getLocalizedString(const char* key, const char* tableFile);
    // The table of the current language (key -> String), cached; null when the file cannot be
    // read as a dictionary (and then tried again next time). Entries without a text in the
    // current language are left out: there is no fallback to English.
    engine::Dictionary* loadLocalziedStringFile(const char* tableFile);
    void releaseCacheData();

private:
    VnLocalizedString();
    engine::Dictionary* cache_;  // table file -> loaded table, retained
};

}  // namespace vantorel
