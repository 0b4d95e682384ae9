/*
 * Checks the content shipped with the game, not one class. One test walks the tables in kTables,
 * requires an En, Zh and Zht text for each listed key and compares their printf arguments through
 * conversions(). Another switches the language, reads texts back through VnLocalizedString and
 * then resets the shared state. The last hands the property lists under the content directory to
 * Python in a child process and judges them by its exit status.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "config/VnLanguageHelper.h"
#include "config/VnLocalizedString.h"
#include "tests/content/ShippedContent.h"

using engine::Dictionary;
using slots::test::ShippedContent;
using vantorel::VnLanguageHelper;
using vantorel::VnLanguageType;
using vantorel::VnLocalizedString;

namespace {

// Every text key the game looks up, by table.
struct Table {
    const char* file;
    std::vector<const char*> keys;
};

// A key must be listed here for a missing entry or translation to be reported; entries that are
// not listed only get the %d check at the end of the test.
const Table kTables[] = {
    {"Text/GameText.plist",
     {"GameTip.Normal", "GameTip.Win", "GameTip.FreeSpins", "GameTip.Payline", "LevelUp.Coins", "LevelUp.MaxBet",
      "Setting.Store", "Setting.Options", "Setting.PayTable", "Setting.Back", "Setting.Music", "Setting.Sound",
      "Setting.Support", "Setting.Rate", "Setting.Version", "Title.PayTable", "Title.Symbol", "Title.PayLine",
      "Title.GameRule", "Title.YouLost", "Title.DailyBonus", "Title.SlotLocked", "Title.FreeDownload",
      "Title.HavingFun", "PayTableAlert.paytable", "PayTableAlert.scatterInfo", "PayTableAlert.bonusInfo",
      "PayTableAlert.wildInfo", "PayTableAlert.scatterReward", "PayTableAlert.gameRule_1", "PayTableAlert.gameRule_2",
      "PayTableAlert.gameRule_3", "PayTableAlert.gameRule_4", "DoubleUpLayer.tipInfo_1", "DoubleUpLayer.tipInfo_2",
      "DoubleUpLayer.Fail", "DailySlots.Conseutive", "DailySlots.LevelBonus", "AutoSpinUnlockTip"}},
    {"Text/VnLocalizedText.plist",
     {"Congratulations", "PurchasedSuccessfully", "OK", "InvalidProduct", "Support", "SupportMessage", "Send"}},
    {"Text/TestText.plist",
     {"ChooseTestLanguageAndResolution", "ChooseEnglish", "ChooseChinese", "ChooseChinese-hant", "Resolution",
      "ResolutionAuto", "EditerModeOff", "EditerModeOn", "EnterGame"}},
};

// The printf conversions of a text in order ("%d", "%s"); "%%" is no conversion.
std::vector<std::string> conversions(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        // j skips flags, width, precision and the length letter l, then rests on the conversion
        // letter. In "%5d%%" it stops at the d and "%5d" is stored; the next percent sign is
        // followed by another, so nothing more is stored.
        std::size_t j = i + 1;
        while (j < text.size() && std::string("-+ #0123456789.l").find(text[j]) != std::string::npos) ++j;
        if (j < text.size() && text[j] != '%') out.push_back(text.substr(i, j - i + 1));
        // Jumping to j consumes the second sign of "%%", which would otherwise start a conversion
        // of its own. A lone percent sign at the end puts j at the size and ends the loop.
        i = j;
    }
    return out;
}

}  // namespace

// Texts are formatted with the caller's numbers, so a translation must take exactly the
// arguments the English text takes, or a screen would print garbage or crash.
TEST_F(ShippedContent, EveryTextKeyExistsInAllThreeLanguagesWithTheSameArguments) {
    for (const Table& table : kTables) {
        Dictionary* file = config_->loadDictionaryCfgFromPlist(table.file);
        // Fatal because the pointer is dereferenced below; a table that fails to load ends the
        // test before the later tables are looked at.
        ASSERT_NE(file, nullptr) << table.file;
        for (const char* key : table.keys) {
            SCOPED_TRACE(std::string(table.file) + " " + key);
            auto* entry = dynamic_cast<Dictionary*>(file->objectForKey(key));  // keys hold dots: no path
            ASSERT_NE(entry, nullptr);
            std::string english = stringAtPath(entry, "En", "")->getString();
            EXPECT_FALSE(english.empty());
            for (const char* language : {"Zh", "Zht"}) {
                std::string text = stringAtPath(entry, language, "")->getString();
                EXPECT_FALSE(text.empty()) << language;
                // Number, order and spelling must all agree: a translation with one "%d" fails
                // against an English text with two, and "%2d" fails against "%d".
                EXPECT_EQ(conversions(text), conversions(english)) << language;
            }
        }
        // Nothing but %d is handed to these texts.
        for (const auto& [key, value] : *file)
            for (const char* language : {"En", "Zh", "Zht"})
                for (const std::string& c : conversions(stringAtPath(dynamic_cast<Dictionary*>(value), language, "")->getString()))
                    EXPECT_EQ(c, "%d") << table.file << " " << key.text() << " " << language;
    }
}

TEST_F(ShippedContent, TextsReadThroughTheLocalisedTables) {
    struct Case {
        VnLanguageType language;
        const char* expected;
    } cases[] = {{vantorel::VnLanguageTypeEnglish, "OK"},
                 {vantorel::VnLanguageTypeChinese, "确定"},
                 {vantorel::VnLanguageTypeTraditionalChinese, "確定"}};
    for (const Case& c : cases) {
        VnLanguageHelper::setCurrentLanguage(c.language);
        EXPECT_EQ(VnLocalizedString::sharedInstance()->getLocalizedString("OK")->getString(), c.expected);
        EXPECT_FALSE(VnLocalizedString::sharedInstance()
                         ->getLocalizedString("Title.PayTable", "Text/GameText.plist")
                         ->getString()
                         .empty());
    }
    // The language and the text cache are shared by the whole process, and the last case leaves
    // Traditional Chinese selected, so both are reset for the tests that follow.
    VnLocalizedString::releaseCache();
    VnLanguageHelper::resetDecision();
}

// Designers and other tools read the lists with Python's plistlib; every shipped list must load.
TEST_F(ShippedContent, EveryListLoadsInPythonsPlistlib) {
    // The probe fails without an interpreter and also without plistlib; either way the test is
    // skipped, not failed.
    if (std::system("python3 -c 'import plistlib' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 here";
    std::string script =
        "import pathlib, plistlib, sys\n"
        "root = pathlib.Path(sys.argv[1])\n"
        "files = sorted(root.rglob('*.plist'))\n"
        "assert files, 'no lists found'\n"
        "for f in files:\n"
        "    with open(f, 'rb') as h: plistlib.load(h)\n";
    // The script stands inside shell double quotes, so its Python strings must use single quotes.
    // With -c the first extra argument, the directory, arrives as sys.argv[1].
    std::string command = "python3 -c \"" + script + "\" '" + contentDir() + "'";
    // An uncaught Python exception, from the assert or from a list that does not parse, gives a
    // non-zero status.
    EXPECT_EQ(std::system(command.c_str()), 0);
}
