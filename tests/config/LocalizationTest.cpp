/*
 * Checks how the current language is decided and how it steers texts and resource names.
 * VnLanguageHelper holds one decision for the whole process, taken from replaceable device sources
 * or set directly, and VnLocalizedString caches text tables until that language changes. The tests
 * swap in their own device sources and resource folders, then observe both classes through plain
 * strings. As this state is shared, the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "config/LocalizedNames.h"
#include "config/VnLanguageHelper.h"
#include "config/VnLocalizedString.h"
#include "engine/core/WorldReset.h"
#include "kit/VnHostCallbacks.h"
#include "tests/config/ResourceRootsGuard.h"
#include "tests/support/TempDir.h"

using namespace vantorel;

namespace {

const std::string kFixtures = std::string(SLOTS_FIXTURES_DIR) + "/config";

// Each test starts with an undecided language, the fixture folder as the only resource root
// and no shared text cache, and leaves the same way.
class Localization : public ::testing::Test {
protected:
    // The decision is dropped and fixed sources are installed, so the language of the machine
    // running the tests has no influence.
    void SetUp() override {
        VnLanguageHelper::resetDecision();
        VnLanguageHelper::setDeviceLanguageSources([] { return std::string("en"); }, [] { return false; });
    }
    void TearDown() override {
        engine::resetWorld();
        // Replaces the sources left by the test body. Those in TheDeviceDecidesOnceAndIsKept refer
        // to local variables of that test, so they must not be called once it has returned.
        VnLanguageHelper::setDeviceLanguageSources({}, {});
        VnLanguageHelper::resetDecision();
    }
    // Returns a copy of the text, which stays valid when a later language change empties the
    // cache. It dereferences the result unchecked, so each use also relies on getLocalizedString
    // giving a String even when nothing is found.
    static std::string text(const char* key, const char* table = "Text/Sample.plist") {
        return VnLocalizedString::sharedInstance()->getLocalizedString(key, table)->getString();
    }
    slots::test::ResourceRootsGuard roots_{{kFixtures}};
};

}  // namespace

// The fallback goes one step, from "Zht" to "Zh". A text missing after that gives an empty string,
// so a gap in the table shows as blank and not as text in another language.
TEST_F(Localization, PicksTheTextOfTheCurrentLanguage) {
    struct Case {
        VnLanguageType language;
        const char* key;
        const char* expected;
    } cases[] = {
        {VnLanguageTypeEnglish, "Greeting", "Hello"},
        {VnLanguageTypeChinese, "Greeting", "你好"},
        {VnLanguageTypeTraditionalChinese, "Greeting", "妳好"},
        {VnLanguageTypeTraditionalChinese, "SimplifiedOnly", "简体"},  // "Zht" falls back to "Zh"
        {VnLanguageTypeChinese, "EnglishOnly", ""},                     // no fallback to English
        {VnLanguageTypeEnglish, "SimplifiedOnly", ""},
        {VnLanguageTypeEnglish, "NotAnEntry", ""},
        {VnLanguageTypeEnglish, "Missing", ""},
        {VnLanguageType(7), "Greeting", "Hello"},  // any other language reads "En"
    };
    for (const Case& c : cases) {
        VnLanguageHelper::setCurrentLanguage(c.language);  // also empties the cache
        EXPECT_EQ(text(c.key), c.expected) << c.language << " " << c.key;
    }
}

// The call without a table and the call with a null table must read the same default table. Bad
// input of either kind ends in an empty text object, while loadLocalziedStringFile reports an
// unreadable table as null.
TEST_F(Localization, DefaultTableUnreadableTablesAndNullKeys) {
    VnLanguageHelper::setCurrentLanguage(VnLanguageTypeChinese);
    VnLocalizedString* strings = VnLocalizedString::sharedInstance();
    EXPECT_EQ(strings->getLocalizedString("OK")->getString(), "确定");
    EXPECT_EQ(strings->getLocalizedString("OK", nullptr)->getString(), "确定");
    ASSERT_NE(strings->getLocalizedString(nullptr), nullptr);
    EXPECT_EQ(strings->getLocalizedString(nullptr)->getString(), "");
    EXPECT_EQ(text("Greeting", "Text/Missing.plist"), "");
    EXPECT_EQ(text("Greeting", "Text/NotADictionary.plist"), "");
    EXPECT_EQ(strings->loadLocalziedStringFile("Text/NotADictionary.plist"), nullptr);
}

TEST_F(Localization, CachesTablesUntilTheLanguageChanges) {
    slots::test::TempDir dir;
    std::filesystem::create_directories(dir.file("Text"));
    // Rewrites the whole table with a new English text and a constant Chinese one. Changing the
    // file behind the cache's back is what makes a cached answer differ from a fresh one.
    auto writeTable = [&](const char* english) {
        std::ofstream(dir.file("Text/Live.plist"))
            << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>K</key><dict><key>En</key><string>"
            << english << "</string><key>Zh</key><string>中</string></dict></dict></plist>";
    };
    // Declared after the folder it points to, so it ends first. Until then it stands in for the
    // fixture's own root.
    slots::test::ResourceRootsGuard roots({dir.path()});
    VnLanguageHelper::setCurrentLanguage(VnLanguageTypeEnglish);

    EXPECT_EQ(text("K", "Text/Live.plist"), "");  // not there yet: not cached, tried again
    writeTable("first");
    EXPECT_EQ(text("K", "Text/Live.plist"), "first");
    writeTable("second");
    EXPECT_EQ(text("K", "Text/Live.plist"), "first");  // cached

    VnLanguageHelper::setCurrentLanguage(VnLanguageTypeEnglish);  // the same language keeps the cache
    EXPECT_EQ(text("K", "Text/Live.plist"), "first");
    // Going to Chinese and back forces a reload. The file has said "second" since before the
    // switch, but English kept answering "first" from the cache until the language really changed.
    VnLanguageHelper::setCurrentLanguage(VnLanguageTypeChinese);
    EXPECT_EQ(text("K", "Text/Live.plist"), "中");
    VnLanguageHelper::setCurrentLanguage(VnLanguageTypeEnglish);
    EXPECT_EQ(text("K", "Text/Live.plist"), "second");

    // Empties the cache without a language change, the other way to make an edited table visible.
    VnLocalizedString::sharedInstance()->releaseCacheData();
    writeTable("third");
    EXPECT_EQ(text("K", "Text/Live.plist"), "third");
}

TEST_F(Localization, TheDeviceDecidesOnceAndIsKept) {
    struct Case {
        const char* code;
        bool traditional;
        VnLanguageType expected;
    } cases[] = {
        {"zh", false, VnLanguageTypeChinese},
        {"zh", true, VnLanguageTypeTraditionalChinese},
        {"zh-TW", true, VnLanguageTypeTraditionalChinese},
        {"en", true, VnLanguageTypeEnglish},  // only Chinese asks about the script
        {"fr", false, VnLanguageTypeEnglish},
        {"", false, VnLanguageTypeEnglish},
    };
    for (const Case& c : cases) {
        // Without this reset the first row's decision would answer for all later rows and their
        // sources would never be asked.
        VnLanguageHelper::resetDecision();
        // Counts calls of the language source. Two reads of the language must leave it at 1, which
        // shows that the second was answered from the kept decision.
        int asked = 0;
        VnLanguageHelper::setDeviceLanguageSources(
            [&] {
                ++asked;
                return std::string(c.code);
            },
            [&] { return c.traditional; });
        EXPECT_EQ(VnLanguageHelper::getCurrentLanguage(), c.expected) << c.code;
        EXPECT_EQ(VnLanguageHelper::getCurrentLanguage(), c.expected) << c.code;
        EXPECT_EQ(asked, 1) << c.code;
    }
}

// The code is the part before the first "_", "-" or "@", put in lower case, so "ZH_tw" gives "zh".
// A name without a separator is kept whole: "C" becomes "c", and empty stays empty. No shared
// state is involved, so the fixture is not needed.
TEST(LanguageLocale, DesktopLocalesNameTheLanguage) {
    struct Case {
        const char* locale;
        const char* code;
    } cases[] = {
        {"zh_CN.UTF-8", "zh"}, {"zh-Hant", "zh"}, {"ZH_tw", "zh"}, {"en_US.UTF-8", "en"},
        {"fr@euro", "fr"},     {"C", "c"},        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(VnLanguageHelper::languageCodeOfLocale(c.locale), c.code) << c.locale;
}

// The handler is registered once, before the changes, and must report each later language, so it
// has to look the language up on every call and not remember it.
TEST_F(Localization, TheHostIsToldTheLanguageCode) {
    VnLanguageHelper::registerHostCallbacks();
    struct Case {
        VnLanguageType language;
        const char* code;
    } cases[] = {{VnLanguageTypeEnglish, "En"}, {VnLanguageTypeChinese, "Zh"}, {VnLanguageTypeTraditionalChinese, "Zht"}};
    for (const Case& c : cases) {
        VnLanguageHelper::setCurrentLanguage(c.language);
        // Compares characters, since two equal C strings may have different addresses.
        EXPECT_STREQ(getCurrentLanguage(), c.code);
    }
    // The handler table outlives this test, so the entry is taken out again for the tests that
    // follow.
    vantorel::hostCallbackHandlers().getCurrentLanguage = nullptr;
}

// The helpers disagree on an unknown language: the file name falls back to "-en", while fonts and
// textures return the bare name, with textures losing even their extension.
TEST_F(Localization, NameHelpersFollowTheLanguage) {
    struct Case {
        VnLanguageType language;
        const char* file;
        const char* font;
        const char* png;
        const char* jpg;
        const char* bare;
    } cases[] = {
        {VnLanguageTypeEnglish, "Lobby-en", "Title-en", "str-en.png", "str-en.jpg", "str-en"},
        {VnLanguageTypeChinese, "Lobby-zh", "Title-zh", "str-zh.png", "str-zh.jpg", "str-zh"},
        {VnLanguageTypeTraditionalChinese, "Lobby-zh-hant", "Title-zh-hant", "str-zh-hant.png", "str-zh-hant.jpg",
         "str-zh-hant"},
        {VnLanguageType(7), "Lobby-en", "Title", "str", "str", "str"},  // a language without files
    };
    for (const Case& c : cases) {
        VnLanguageHelper::setCurrentLanguage(c.language);
        EXPECT_EQ(getLocalizedFileName("Lobby"), c.file) << c.language;
        EXPECT_EQ(getLocalizedFontName("Title"), c.font) << c.language;
        EXPECT_EQ(getLocalizedTextureName("str", EXT_NAME_PNG), c.png) << c.language;
        EXPECT_EQ(getLocalizedTextureName("str", EXT_NAME_JPG), c.jpg) << c.language;
        // An extension number that is neither PNG nor JPG still gets the language suffix, but
        // nothing after it. The line below uses the overload that takes the extension as text.
        EXPECT_EQ(getLocalizedTextureName("str", 7), c.bare) << c.language;
        EXPECT_EQ(getLocalizedTextureName("str", ".png"), c.png) << c.language;
    }
}
