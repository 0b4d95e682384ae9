/*
 * Builds the daily bonus summary, a day row, a level row, a total and a claim button, and fills in
 * the coins when it is shown. createView lays everything out once, using addRow for the two rows,
 * and each coin label made is appended to amounts_. showInNode pairs that list by index with the
 * turntable's results, so labels must be made in the same order as the values there. The counts
 * and multipliers are fixed at build time, while the coin amounts are read at each showing.
 */
#include "scenes/wheel/BonusAlert.h"

#include <cstdio>
#include <string>

#include "config/VnLanguageHelper.h"
#include "config/VnLocalizedString.h"
#include "config/VnResNumber.h"
#include "engine/scene/Sprite.h"
#include "model/data/GameUser.h"
#include "model/rules/TurnTable.h"
#include "scenes/wheel/WheelLayout.h"
#include "ui/label/VnLabelBMFont.h"
#include "ui/menu/CCMenuItemSpriteExt.h"

namespace {
constexpr const char* kAlertTexture = "DailySlotsLayer/DailySlotsAlert.pvr.ccz";
constexpr const char* kGameText = "Text/GameText.plist";
constexpr int kContentZ = 1;

// Covers both the simplified and the traditional setting; addRow uses it to lower the row text.
bool chineseLayout() {
    const vantorel::VnLanguageType language = vantorel::VnLanguageHelper::getCurrentLanguage();
    return language == vantorel::VnLanguageTypeChinese || language == vantorel::VnLanguageTypeTraditionalChinese;
}

std::string localized(const char* key) {
    return vantorel::VnLocalizedString::sharedInstance()->getLocalizedString(key, kGameText)->getCString();
}

// The per-layout character spacing of the summary's number labels: tablet, base design.
engine::Point spacing(float tablet, float base) { return {wheel_layout::number(tablet, base), 0}; }
}  // namespace

BonusAlert* BonusAlert::create(bool free) {
    // Made before the alert, so a missing background returns null with nothing to free.
    engine::NodeRGBA* background = createMirroredBackground(kFrame);
    if (!background) return nullptr;
    auto* alert = new BonusAlert();
    alert->free_ = free;
    return buildAlert(alert, background);
}

void BonusAlert::unload() { unloadTextureForKey("Common/bg_alert_0"); }

bool BonusAlert::createView() {
    // A second call must not build again: it would draw everything twice and append labels to
    // amounts_ that showInNode never fills.
    if (getLayerCreated()) return true;
    // The base view comes first, as the background's size is needed for the layout below.
    if (!CCAlertBase::createView()) return false;
    setAnimationType(CCAlertAnimationTypePop);
    const engine::Size size = getBackgroundNode()->getContentSize();
    const float cx = size.width / 2;

    vantorel::VnLabelBMFont* title = vantorel::VnLabelBMFont::create(
        localized("Title.DailyBonus"), "Font/Title.fnt", -1, engine::TextHAlignment::Left, {-4, 0});
    if (title) {
        if (vantorel::VnLanguageHelper::getCurrentLanguage() == vantorel::VnLanguageTypeEnglish) {
            title->setLetterKerning(1);
            title->setSpaceWidth(35);
        } else {
            title->setLetterKerning(5);
        }
        title->setPosition(cx, wheel_layout::summaryTitleY());
        addChild(title, kContentZ);
    }

    TurnTable* table = TurnTable::getInstance();
    GameUser* user = GameUser::currentUser();
    // With an index of 2 this gives 3 once today's bonus is taken and 4 while it is still open;
    // without a user it is 1.
    const int days = 1 + (user ? user->getDailyBonusIndex() : 0) + (user && user->checkDailyBonus() ? 1 : 0);
    char multiplier[32];
    std::snprintf(multiplier, sizeof multiplier, "%0.1f", table->getConsecutiveDaysMult());
    addRow(0, "DailySlotsAlert/icon_calendar.png", "DailySlotsAlert/CalNum/", days, "DailySlots.Conseutive", multiplier);
    // The buffer can be reused because addRow receives its own string. The first row shows a
    // factor with one decimal, such as 1.5; this one shows a percentage with the fraction dropped,
    // so 1.25 becomes 125%.
    std::snprintf(multiplier, sizeof multiplier, "%d%%", int(table->getLevelBonusMult() * 100));
    addRow(1, "DailySlotsAlert/icon_diamond.png", "DailySlotsAlert/LevelNum/", user ? user->getLevel() : 1,
           "DailySlots.LevelBonus", multiplier);

    // The total, two rows below the first.
    const float step = wheel_layout::summaryRowStep();
    // With the first row at 400 and a step of 80, the second row is at 320 and the total at 240.
    const float totalY = wheel_layout::summaryRowIcon().y - 2 * step;
    if (engine::Sprite* total = engine::Sprite::createWithSpriteFrameName("DailySlotsAlert/str_total.png")) {
        total->setAnchorPoint({0, 0.5f});
        total->setPosition(wheel_layout::summaryTotalX(), totalY);
        addChild(total, kContentZ);
    }
    if (engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("DailySlotsAlert/icon_coin.png")) {
        coin->setPosition(wheel_layout::summaryCoinX(), totalY);
        addChild(coin, kContentZ);
    }
    CCAnimateLabel* sum = CCAnimateLabel::create("0", "DailySlotsAlert/CoinsNum/", kAlertTexture);
    sum->setAnchorPoint({0, 0.5f});
    sum->setLabelFormat(LabelFormatInteger);
    sum->setCharacterOffset(spacing(-5, -10));
    sum->setPerfectWidth(wheel_layout::number(270, 250));
    sum->setPosition(wheel_layout::summaryAmountX(), totalY);
    addChild(sum, kContentZ);
    // Must stay the third label in the list, after the two that addRow appended, because
    // showInNode writes the sum at index 2.
    amounts_.push_back(sum);

    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName("DailySlotsAlert/btn_nor.png");
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName("DailySlotsAlert/btn_dow.png");
    // The other pictures in this method are skipped when missing, but without both button faces
    // there would be no way to claim, so the view fails.
    if (!normal || !pressed) return false;
    CCMenuItemSpriteExt* claim = CCMenuItemSpriteExt::create(normal, pressed, this, menu_selector(BonusAlert::onClaim));
    if (engine::Sprite* caption = engine::Sprite::createWithSpriteFrameName("DailySlotsAlert/str_claim.png")) {
        const engine::Size face = claim->getContentSize();
        caption->setPosition(face.width / 2, face.height / 2);
        claim->addChild(caption);
    }
    claim->setPosition(cx, wheel_layout::summaryClaimY());
    // Goes into the alert's menu rather than onto the alert itself, since a menu item gets its
    // touches through its menu.
    getMenu()->addChild(claim);
    claim_ = claim;
    return true;
}

// Lays out one line from left to right: icon with its number, text, times sign, multiplier, equals
// sign, coin and amount. Row 0 is the day row and row 1 the level row. A missing picture leaves a
// gap without shifting the rest, because each part has its own fixed x.
void BonusAlert::addRow(int row, const char* icon, const char* digits, int number, const char* textKey,
                        const std::string& multiplier) {
    const float down = float(row) * wheel_layout::summaryRowStep();
    const engine::Point iconAt = wheel_layout::summaryRowIcon();
    const float y = iconAt.y - down;
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(icon)) {
        picture->setPosition(iconAt.x, y);
        addChild(picture, kContentZ);
        // The day count sits on the calendar, the level on the gem (a little higher).
        vantorel::VnLabelSpriteFrame* count =
            vantorel::VnLabelSpriteFrame::create(std::to_string(number), digits, kAlertTexture);
        count->setCharacterOffset(spacing(-4, -10));
        count->setAnchorPoint({0.5f, 0.5f});
        const engine::Size face = picture->getContentSize();
        const float lift = row == 1 ? wheel_layout::number(12, 10) : 0;
        // Measured inside the icon, as the number is its child: on an icon 100 high the day count
        // sits at 40, and the level at 52 with the tablet lift of 12. If the icon is missing, the
        // number goes with it.
        count->setPosition(face.width / 2, face.height * 0.4f + lift);
        picture->addChild(count);
    }
    const engine::Point textAt = wheel_layout::summaryRowText();
    if (vantorel::VnLabelBMFont* text = vantorel::VnLabelBMFont::create(localized(textKey), "Font/DailySlotsWhite.fnt")) {
        text->setAnchorPoint({0, 0.5f});
        // Chinese text is set 10 units lower than text in other languages.
        text->setPosition(textAt.x, textAt.y - down - (chineseLayout() ? 10.0f : 0.0f));
        addChild(text, kContentZ);
    }
    if (engine::Sprite* times = engine::Sprite::createWithSpriteFrameName("DailySlotsAlert/icon_x.png")) {
        times->setPosition(wheel_layout::summaryTimesX(), y);
        addChild(times, kContentZ);
    }
    CCAnimateLabel* mult = CCAnimateLabel::create(multiplier, "DailySlotsAlert/MultNum/", kAlertTexture);
    mult->setAnchorPoint({0, 0.5f});
    // The multiplier carries a decimal point or a percent sign, so it does not use the integer
    // format of the coin amounts.
    mult->setLabelFormat(LabelFormatDefault);
    mult->setCharacterOffset(spacing(-5, -10));
    mult->setString(multiplier);
    mult->setPosition(wheel_layout::summaryMultiplierX(), y);
    addChild(mult, kContentZ);
    if (engine::Sprite* equal = engine::Sprite::createWithSpriteFrameName("DailySlotsAlert/icon_equal.png")) {
        equal->setPosition(wheel_layout::summaryEqualX(), y);
        addChild(equal, kContentZ);
    }
    if (engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("DailySlotsAlert/icon_coin.png")) {
        coin->setPosition(wheel_layout::summaryCoinX(), y);
        addChild(coin, kContentZ);
    }
    CCAnimateLabel* amount = CCAnimateLabel::create("0", "DailySlotsAlert/CoinsNum/", kAlertTexture);
    amount->setAnchorPoint({0, 0.5f});
    amount->setLabelFormat(LabelFormatInteger);
    amount->setCharacterOffset(spacing(-5, -10));
    // The same width setting as the total's, so the three amounts are treated alike.
    amount->setPerfectWidth(wheel_layout::number(270, 250));
    amount->setPosition(wheel_layout::summaryAmountX(), y);
    addChild(amount, kContentZ);
    // Holds 0 until showInNode writes the real amount; the row order decides its index.
    amounts_.push_back(amount);
}

void BonusAlert::showInNode(engine::Node* node, bool animated) {
    TurnTable* table = TurnTable::getInstance();
    // In the order the labels were made: the day row, the level row, the total.
    const int values[3] = {table->getConsDayBonus(), table->getLevelBonus(), table->getSumBonus()};
    // Filled before the base class shows the alert, so the zeros from the build are not seen. The
    // size check covers a view that was not fully built and has fewer than three labels.
    for (std::size_t i = 0; i < amounts_.size() && i < 3; ++i) amounts_[i]->updateLabelNumber(0, values[i], false);
    CCAlertBase::showInNode(node, animated);
}

// Only plays the click and closes the alert; no coins are credited in this handler.
void BonusAlert::onClaim(engine::Ref*) {
    playEffect(SoundEffectButton);
    dismiss(true);
}
