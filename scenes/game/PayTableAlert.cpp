/*
 * Builds the pay table as pages that scroll sideways: symbol pays, special symbols, pay lines and
 * game rules. createView() lays out the frame, arrows, title and dots, makes empty pages in the
 * scroll layer, and then hands each page to its build method, which reads the current user's
 * machine. The arrows only ask the scroll layer to move. The layer then reports the coming page to
 * scrollPageLayerWillScrollToPage(), which brings title, dots and arrows into step. pageCount_
 * must be set first, since dots, pages and titles are counted from it.
 */
#include "scenes/game/PayTableAlert.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/VnLanguageHelper.h"
#include "config/VnLocalizedString.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "model/data/GameUser.h"
#include "model/rules/Reward.h"
#include "model/rules/Slots.h"
#include "model/rules/SlotsTypes.h"
#include "scenes/common/TextFormat.h"
#include "scenes/game/GameLayout.h"
#include "scenes/game/MiniPayLineNode.h"
#include "ui/label/CCAnimateLabel.h"
#include "ui/menu/CCGridNode.h"

using game_layout::number;
using game_layout::point;
using vantorel::kVnResolution1536x2048;
using vantorel::kVnResolution480x854;
using vantorel::kVnResolution768x1280;
using vantorel::kVnResolutionBaseDesign;
using vantorel::kVnResolutionBaseVariant1;
using vantorel::kVnResolutionBaseVariant2;

namespace {

constexpr const char* kGameText = "Text/GameText.plist";
constexpr const char* kPayFont = "Font/PayTable.fnt";
constexpr const char* kDigits = "PayTableAlert/Num/";
constexpr const char* kDigitsTexture = "GameLayer/Paytable.pvr.ccz";
// Base-design points of the page dots and the scatter rows, scaled on other resolutions.
float dotSpacing() { return number({{kVnResolution1536x2048, 70}, {kVnResolutionBaseDesign, 70}}); }
float dotY() { return number({{kVnResolution1536x2048, 80}, {kVnResolutionBaseDesign, 80}}); }
float scatterRowStep() { return number({{kVnResolution1536x2048, 60}, {kVnResolutionBaseDesign, 60}}); }
constexpr int kArrowsZ = 10;
constexpr float kCardInside = 0.9f;  // of a symbol card's height, inside its rim
constexpr float kSpecialColumnFill = 0.8f;  // of a special symbol's column, at most its picture's width
// A clear gap after a count, so "5." and its pay read as two columns, not as "5.5000".
float countGap() { return number({{kVnResolution1536x2048, 26}, {kVnResolutionBaseDesign, 24}}); }
constexpr int kCloseZ = 1;

std::string localized(const char* key) {
    return vantorel::VnLocalizedString::sharedInstance()->getLocalizedString(key, kGameText)->getCString();
}

bool english() { return vantorel::VnLanguageHelper::getCurrentLanguage() == vantorel::VnLanguageTypeEnglish; }

// The digit pictures come from the texture that load() asks for by its key. Callers set the
// position; the label may be null.
CCAnimateLabel* digits(const std::string& text) {
    CCAnimateLabel* label = CCAnimateLabel::create(text, kDigits, kDigitsTexture);
    if (label) label->setLabelFormat(LabelFormatInteger);
    return label;
}

// The pay-table font sits a little low beside the digits; this lifts it level.
float fontLift() {
    return number({{kVnResolution1536x2048, 8}, {kVnResolutionBaseDesign, 7.5f}, {kVnResolutionBaseVariant1, 8},
                   {kVnResolutionBaseVariant2, 10}, {kVnResolution480x854, 4}, {kVnResolution768x1280, 5}});
}

}  // namespace

// Picks the title from the page order set in createView(). With 5 pages, 0 is the pay table, 1 the
// symbols, 2 and 3 the pay lines and 4 the rules. A change in the order of the pages has to be
// made in both places.
const char* PayTableAlert::titleKeyFor(int page, int pages) {
    if (page <= 0) return "Title.PayTable";
    if (page == 1) return "Title.Symbol";
    if (page >= pages - 1) return "Title.GameRule";
    return "Title.PayLine";
}

PayTableAlert* PayTableAlert::create() {
    engine::NodeRGBA* background = createMirroredBackground("Common/bg_alert_3.pvr.ccz");
    if (!background) return nullptr;
    return buildAlert(new PayTableAlert(), background);
}

bool PayTableAlert::load() {
    loadTextureForKey("GameLayer/Paytable");
    return true;
}

void PayTableAlert::unload() {
    unloadTextureForKey("GameLayer/Paytable");
    // The frame's texture is named in create(), not in load(), but it is released here as well.
    unloadTextureForKey("Common/bg_alert_3");
}

bool PayTableAlert::createView() {
    // A second call finds the view built; without this the dots and pages would be appended again.
    if (getLayerCreated()) return true;
    if (!CCAlertBase::createView()) return false;
    setAnimationType(CCAlertAnimationTypeTop);
    // Set before the page layer is made, because that layer copies this priority further down.
    setTouchPriority(kAlertMenuTouchPriority);
    const engine::Size size = getBackgroundNode()->getContentSize();
    const float w = size.width, h = size.height;
    GameUser* user = GameUser::currentUser();
    const int lineCount = user ? user->getLineCount() : 0;
    // Counts at least one line, so the page count also has a sensible value without a user. The
    // build then goes on as far as the check before the page builders.
    pageCount_ = pageCountFor(std::max(lineCount, 1));

    closeButton_ = engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName("common/btn_close_nor.png"),
                                                  engine::Sprite::createWithSpriteFrameName("common/btn_close_dow.png"),
                                                  nullptr, this, menu_selector(PayTableAlert::onCloseCallback));
    if (closeButton_) {
        closeButton_->setPosition(point({{kVnResolution1536x2048, {1780, 1267}},
                                         {kVnResolutionBaseDesign, {1800, 1140}},
                                         {kVnResolutionBaseVariant1, {1750, 1140}}}));
        getMenu()->addChild(closeButton_, kCloseZ);
    }

    engine::Menu* arrows = engine::Menu::create();
    arrows->setPosition(0, 0);
    // The arrows have their own menu so that their touch priority and their z-order above the
    // pages are set apart from the alert's menu.
    arrows->setHandlerPriority(-149);
    addChild(arrows, kArrowsZ);
    // Only the narrow variant moves the arrows in from the edges.
    const float o = number({{kVnResolutionBaseVariant1, 60}});
    arrows_[0] = engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName("PayTableAlert/btn_left_nor.png"),
                                                engine::Sprite::createWithSpriteFrameName("PayTableAlert/btn_left_dow.png"),
                                                nullptr, this, menu_selector(PayTableAlert::onLeftCallback));
    arrows_[1] = engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName("PayTableAlert/btn_right_nor.png"),
                                                engine::Sprite::createWithSpriteFrameName("PayTableAlert/btn_right_dow.png"),
                                                nullptr, this, menu_selector(PayTableAlert::onRightCallback));
    if (arrows_[0]) {
        arrows_[0]->setPosition(o, h / 2);
        // The table opens on page 0, where there is nothing to the left. Later changes come from
        // scrollPageLayerWillScrollToPage().
        arrows_[0]->setVisible(false);
        arrows->addChild(arrows_[0]);
    }
    if (arrows_[1]) {
        arrows_[1]->setPosition(w - o, h / 2);
        arrows->addChild(arrows_[1]);
    }

    title_ = vantorel::VnLabelBMFont::create(localized("Title.PayTable"), "Font/Title.fnt", -1, engine::TextHAlignment::Left);
    if (title_) {
        if (english()) {
            title_->setLetterKerning(1);
            title_->setSpaceWidth(35);
        } else {
            title_->setLetterKerning(5);
        }
        title_->setPosition(w / 2, number({{kVnResolution1536x2048, 1210}, {kVnResolutionBaseDesign, 1110}}));
        addChild(title_);
    }

    for (int i = 0; i < pageCount_; ++i) {
        engine::Sprite* dot = engine::Sprite::createWithSpriteFrameName(i == 0 ? "PayTableAlert/icon_point.png"
                                                                               : "PayTableAlert/icon_bgpoint.png");
        if (!dot) continue;
        // Centres the row of dots: five pages with a spacing of 70 give offsets of -140, -70, 0,
        // 70 and 140 from the middle.
        dot->setPosition(w / 2 - float(pageCount_ - 1) * dotSpacing() / 2 + float(i) * dotSpacing(), dotY());
        addChild(dot);
        dots_.push_back(dot);
    }

    const engine::Size pageSize = {
        number({{kVnResolution1536x2048, 1745}, {kVnResolutionBaseDesign, 1765}}),
        number({{kVnResolution1536x2048, 1050}, {kVnResolutionBaseDesign, 909}})};
    pageLayer_ = vantorel::VnScrollPageLayer::create(pageSize, pageSize, pageCount_);
    // The page layer is required, unlike the close button, arrows, title and dots above, which may
    // be missing.
    if (!pageLayer_) return false;
    pageLayer_->ignoreAnchorPointForPosition(false);
    pageLayer_->setAnchorPoint({0.5f, 0.5f});
    pageLayer_->setPosition(w / 2, h / 2);
    // Takes the alert's own priority as set at the top of this method.
    pageLayer_->setTouchPriority(getTouchPriority());
    pageLayer_->setStyle(vantorel::VnScrollPageLayerStyleHorizontal);
    pageLayer_->setBouncesRate(0.2f);
    pageLayer_->setClipToBounds(true);
    pageLayer_->setDelegate(this);
    addChild(pageLayer_);
    for (int i = 0; i < pageCount_; ++i) {
        engine::Layer* page = engine::Layer::create();
        page->setContentSize(pageSize);
        page->ignoreAnchorPointForPosition(false);
        page->setAnchorPoint({0.5f, 0.5f});
        // Pages are placed by their centres, side by side in the scroll layer: with a width of
        // 1765, page 0 is centred at 882.5 and page 2 at 4412.5.
        page->setPosition(pageSize.width * float(i) + pageSize.width / 2, pageSize.height / 2);
        pageLayer_->addChild(page);
        pages_.push_back(page);
    }

    // The pay and symbol pages call getReward() on the current machine directly, so a user with a
    // machine is a precondition for the builders below.
    if (!user || !user->getCurrentSlots()) return false;
    buildPayPage(pages_[0]);
    buildSymbolPage(pages_[1]);
    // Three pages are not line pages: the two in front and the rules at the end. With 5 pages, q
    // runs over 0 and 1 and fills pages 2 and 3, each starting kLinesPerPage lines after the one
    // before.
    for (int q = 0; q + 3 < pageCount_; ++q) buildLinePage(pages_[std::size_t(q + 2)], q * kLinesPerPage, lineCount);
    buildRulesPage(pages_.back());
    return true;
}

// One line of a symbol's card, such as "5." and its pay, set side by side by the grid node. The
// anchor at the left middle lets the caller line rows up by their left edge and space them by
// their middle lines. Returns null when the grid cannot be made, and the caller then leaves the
// row out.
engine::Node* PayTableAlert::payRow(int symbols, int pay) {
    CCAnimateLabel* count = digits(std::to_string(symbols) + ".");
    vantorel::VnLabelBMFont* amount = vantorel::VnLabelBMFont::create(
        std::to_string(pay), kPayFont, number({{kVnResolution1536x2048, 160}, {kVnResolutionBaseDesign, 140}}));
    CCGridNode* row = CCGridNode::create(countGap(), count, amount);
    if (!row) return nullptr;
    row->setAnchorPoint({0, 0.5f});
    // The lift is added to the position the label has once the grid is made, so it has to follow
    // the creation of the row.
    if (amount) amount->setPositionY(amount->getPositionY() + fontLift());
    return row;
}

// Lays symbols 5 to 13 out as a grid of three by three cards, each with its picture and the pays
// the machine gives for it, then puts the note above them. The cards come first because the note's
// height depends on where the highest card ends.
void PayTableAlert::buildPayPage(engine::Node* page) {
    Slots* machine = GameUser::currentUserSlots();
    GameUser* user = GameUser::currentUser();
    const engine::Point first = point({{kVnResolution1536x2048, {43, 626}}, {kVnResolutionBaseDesign, {80, 555}}});
    const float dx = number({{kVnResolution1536x2048, 561}, {kVnResolutionBaseDesign, 550}});
    const float dy = number({{kVnResolution1536x2048, 307}, {kVnResolutionBaseDesign, 283}});
    const float rowX = number({{kVnResolution1536x2048, 320}, {kVnResolutionBaseDesign, 300}});
    const float step = number({{kVnResolution1536x2048, 60}, {kVnResolutionBaseDesign, 58}});
    const float symbolScale = user && user->getCurrentSlotsIndex() == 0 ? 0.8f : 0.9f;
    float cardsTop = 0;  // in the page
    // The page clips what leaves it: the grid rises until its bottom row stands on the page.
    const float rise = std::max(0.0f, dy * 2 - first.y);
    for (int s = 5; s <= 13; ++s) {
        const int k = s - 5;
        engine::Sprite* card = engine::Sprite::createWithSpriteFrameName("PayTableAlert/bg_paytable.png");
        if (!card) continue;
        card->setAnchorPoint({0, 0});
        // k counts the cards from the top left, row by row. Symbol 9 has k = 4, column 1 of row 1:
        // at the base design x is 80 + 550 = 630 and y is 555 + 11 - 283 = 283.
        card->setPosition(first.x + float(k % 3) * dx, first.y + rise - float(k / 3) * dy);
        page->addChild(card);
        const float ch = card->getContentSize().height;
        if (engine::Sprite* symbol = engine::Sprite::createWithSpriteFrameName("hero/Symbol_" + std::to_string(s) + ".png")) {
            symbol->setPosition(number({{kVnResolution1536x2048, 155}, {kVnResolutionBaseDesign, 144}}), ch / 2);
            symbol->setScale(symbolScale);
            card->addChild(symbol);
        }
        std::vector<engine::Node*> rows;
        // Runs downwards so that the highest count ends up as the top row. Counts without a
        // positive pay get no row, so the rows that remain close up.
        for (int type = 5; type >= 1; --type) {
            Reward* reward = machine->getReward(s, type);
            if (!reward || reward->getRewardCount() <= 0) continue;
            if (engine::Node* row = payRow(type, reward->getRewardCount())) rows.push_back(row);
        }
        // The rows stand one step apart, centred on the card (from a fixed top row the first one
        // would sit on the card's rim), closer when a card has more rows than its inside holds.
        // How far a row reaches above and below its middle line (its pay stands a little high).
        float above = 0, below = 0;
        for (engine::Node* row : rows) {
            // Measured from the parts themselves, because a lifted pay can reach beyond the row's
            // own content size. Both reaches start at 0 and so are not negative.
            const float middle = row->getContentSize().height / 2;
            for (engine::Node* part : row->getChildren()) {
                const engine::Rect r = part->boundingBox();
                above = std::max(above, r.getMaxY() - middle);
                below = std::max(below, middle - r.getMinY());
            }
        }
        const float inside = ch * kCardInside;
        float gap = step;
        // Fits the rows between the rims. With an inside of 225, above 30 and below 20, five rows
        // get 175 / 4 = 43.75 instead of a step of 58. One row or none skips this, which also
        // avoids a division by zero.
        if (rows.size() > 1) gap = std::min(step, (inside - above - below) / float(rows.size() - 1));
        // Centres what is seen, not the middle lines. On a card 250 high, those five rows start at
        // 125 + 87.5 - 5 = 207.5 and end at 32.5; with their reaches they span 237.5 down to 12.5,
        // leaving the same margin at both ends.
        const float top = ch / 2 + float(rows.size() - 1) * gap / 2 - (above - below) / 2;
        for (std::size_t n = 0; n < rows.size(); ++n) {
            rows[n]->setPosition(rowX, top - float(n) * gap);
            card->addChild(rows[n]);
        }
        cardsTop = std::max(cardsTop, card->getPositionY() + ch);
    }
    // The note above the cards, on one line across the page where it fits, never down on the
    // top row of cards.
    const float pw = page->getContentSize().width, ph = page->getContentSize().height;
    if (vantorel::VnLabelBMFont* note = vantorel::VnLabelBMFont::create(localized("PayTableAlert.paytable"), kPayFont,
                                                                        pw * 0.94f, engine::TextHAlignment::Center)) {
        const float half = note->getContentSize().height / 2;
        const float gap = number({{kVnResolution1536x2048, 10}, {kVnResolutionBaseDesign, 10}});
        float y = number({{kVnResolution1536x2048, 960}, {kVnResolutionBaseDesign, 860}});
        // The order of the two limits matters: the page's top comes last and wins if both cannot
        // hold. With cards ending at 816 and a half height of 40, 860 is raised to 866, which is
        // still under 909 - 40 = 869. With a half height of 50 it is raised to 876 and then
        // brought back to 859.
        y = std::max(y, cardsTop + gap + half);
        y = std::min(y, ph - half);
        note->setPosition(pw / 2, y);
        page->addChild(note);
        note_ = note;
    }
}

// Splits the page into three equal columns for scatter, bonus and wild, each with a picture
// hanging from the top and a text plate standing on the bottom. The machine's scatter awards are
// then written in the first column's area, between the two.
void PayTableAlert::buildSymbolPage(engine::Node* page) {
    struct Special {
        const char* picture;
        const char* text;
    };
    static constexpr Special kSpecials[] = {
        {"hero/Symbol_2.png", "PayTableAlert.scatterInfo"},
        {"hero/Symbol_1.png", "PayTableAlert.bonusInfo"},
        {"hero/Symbol_4.png", "PayTableAlert.wildInfo"},
    };
    const float pw = page->getContentSize().width;
    const float alertHeight = getBackgroundNode()->getContentSize().height;
    for (int i = 0; i < 3; ++i) {
        const float x = pw / 6 + float(i) * pw / 3;
        if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(kSpecials[i].picture)) {
            picture->setAnchorPoint({0.5f, 1});
            picture->setPosition(x, number({{kVnResolution1536x2048, 960}, {kVnResolutionBaseDesign, 855}}));
            const engine::Size size = picture->getContentSize();
            float scale = 0.8f;
            if (i == 2 && size.height > 0) {
                // The tall wild stands 0.41 of the alert high; a one-cell wild scaled so would
                // spill over its column, so it keeps within the column's width.
                scale = 0.41f * alertHeight / size.height;
                // For example, a wild of 200 by 200 in an alert 1200 high would get 0.41 * 1200 /
                // 200 = 2.46; on a page 1765 wide the column holds it to 0.8 * 1765 / 3 / 200,
                // about 2.35. The checks for a positive size guard the divisions.
                if (size.width > 0) scale = std::min(scale, kSpecialColumnFill * pw / 3 / size.width);
            }
            picture->setScale(scale);
            // Our symbol pictures carry their names on their own banners; the caption pictures
            // over them would print each name twice.
            page->addChild(picture);
        }
        // Bars stand between columns, so three columns need two of them.
        if (i < 2) {
            if (engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("PayTableAlert/bar.png")) {
                bar->setAnchorPoint({0.5f, 1});
                bar->setPosition(float(i + 1) * pw / 3, number({{kVnResolution1536x2048, 990}, {kVnResolutionBaseDesign, 880}}));
                page->addChild(bar);
            }
        }
        if (engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("PayTableAlert/str_symbol.png")) {
            plate->setAnchorPoint({0.5f, 0});
            plate->setPosition(x, 0);
            page->addChild(plate);
            if (vantorel::VnLabelBMFont* text = vantorel::VnLabelBMFont::create(
                    localized(kSpecials[i].text), "Font/Scatter.fnt",
                    number({{kVnResolution1536x2048, 580}, {kVnResolutionBaseDesign, 565}}), engine::TextHAlignment::Center)) {
                // The text is a child of the plate, so this is the plate's own middle and not a
                // point on the page.
                text->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
                plate->addChild(text);
            }
        }
    }
    // The scatter awards, upwards from the lowest count that pays.
    Slots* machine = GameUser::currentUserSlots();
    const engine::Point at = point({{kVnResolution1536x2048, {140, 480}}, {kVnResolutionBaseDesign, {160, 430}}});
    // Lifts the award text level with the digits, as fontLift() does for the pay rows, but with 8
    // instead of 7.5 at the base design.
    const float d = number({{kVnResolution1536x2048, 8}, {kVnResolutionBaseDesign, 8}, {kVnResolutionBaseVariant2, 10},
                            {kVnResolution480x854, 4}, {kVnResolution768x1280, 5}});
    // n counts the rows written, not the scatter count, so counts that pay nothing leave no hole.
    // If 2 pays nothing, the rows for 3, 4 and 5 stand at 430, 490 and 550 at the base design.
    int n = 0;
    for (int count = 2; count <= 5; ++count) {
        Reward* reward = machine->getReward(kSymbolScatter, count);
        if (!reward || reward->getRewardCount() <= 0) continue;
        const engine::Point rowAt(at.x, at.y + float(n) * scatterRowStep());
        CCAnimateLabel* label = digits(std::to_string(count) + ".");
        if (label) {
            label->setPosition(rowAt);
            page->addChild(label);
        }
        const std::string text = scenes::formatNumbers(localized("PayTableAlert.scatterReward"), {reward->getRewardCount()});
        if (vantorel::VnLabelBMFont* award = vantorel::VnLabelBMFont::create(text, kPayFont, 1600)) {
            award->setAnchorPoint({0, 0.5f});
            // The count label is placed by its middle, so half its width is added to reach its
            // right edge before the gap. Without a label the text starts just the gap away from
            // the row's point.
            const float half = label ? label->getContentSize().width / 2 : 0;
            award->setPosition(rowAt.x + half + countGap(), rowAt.y + d);
            page->addChild(award);
        }
        ++n;
    }
}

// Fills one page with miniatures from line first onwards, five to a row. The last page may be only
// partly filled, as lineCount cuts the range short.
void PayTableAlert::buildLinePage(engine::Node* page, int first, int lineCount) {
    const engine::Point at = point({{kVnResolution1536x2048, {45, 920}}, {kVnResolutionBaseDesign, {73, 840}}});
    const float dx = number({{kVnResolution1536x2048, 330}, {kVnResolutionBaseDesign, 325}});
    const float dy = number({{kVnResolution1536x2048, 170}, {kVnResolutionBaseDesign, 167}});
    const int last = std::min(first + kLinesPerPage, lineCount);
    for (int j = first; j < last; ++j) {
        MiniPayLineNode* mini = MiniPayLineNode::createWithIndex(j);
        if (!mini) continue;  // a line the machine lacks leaves its cell empty
        // The place within the page, so each page starts again at the top left. Cell 7 is column 2
        // of row 1: at the base design x is 73 + 650 = 723 and y is 840 - 167 = 673, where the
        // miniature's top left corner goes.
        const int cell = j % kLinesPerPage;
        mini->setPosition(at.x + float(cell % 5) * dx, at.y - float(cell / 5) * dy);
        // The z-order falls as j grows, so where neighbours overlap the earlier line is drawn on
        // top.
        page->addChild(mini, 5 - j);
    }
}

// Writes the four rules from the top down as numbered paragraphs. Each one's start depends on the
// wrapped height of those before it, so texts of different length in other languages need no
// positions of their own.
void PayTableAlert::buildRulesPage(engine::Node* page) {
    const float pw = page->getContentSize().width;
    const float width = number({{kVnResolution1536x2048, 1590}, {kVnResolutionBaseDesign, 1600}, {kVnResolutionBaseVariant1, 1480}});
    const float indent = number({{kVnResolution1536x2048, 20}, {kVnResolutionBaseDesign, 30}, {kVnResolutionBaseVariant1, 45}});
    float y = english() ? number({{kVnResolution1536x2048, 900}, {kVnResolutionBaseDesign, 850}})
                        : number({{kVnResolution1536x2048, 850}, {kVnResolutionBaseDesign, 800}});
    const float gap = number({{kVnResolution1536x2048, 50}, {kVnResolutionBaseDesign, 50}});
    for (int r = 1; r <= 4; ++r) {
        const std::string key = "PayTableAlert.gameRule_" + std::to_string(r);
        vantorel::VnLabelBMFont* paragraph = vantorel::VnLabelBMFont::create(localized(key.c_str()), kPayFont, width);
        if (!paragraph) continue;
        paragraph->setAnchorPoint({0, 1});
        const engine::Point at(pw / 2 - width / 2 + indent, y);
        paragraph->setPosition(at);
        page->addChild(paragraph);
        if (vantorel::VnLabelBMFont* numberLabel = vantorel::VnLabelBMFont::create(std::to_string(r) + ".", kPayFont)) {
            // Paragraph and number share one point, the paragraph anchored by its left edge and
            // the number by its right. The number therefore ends where the text begins, and
            // wrapped lines stay clear of it.
            numberLabel->setAnchorPoint({1, 1});
            numberLabel->setPosition(at);
            page->addChild(numberLabel);
        }
        // From y = 850, a paragraph 100 high puts the next one at 850 - 50 - 100 = 700. A
        // paragraph that could not be made is skipped before this, so the next takes its place.
        y -= gap + paragraph->getContentSize().height;
    }
}

// The one place where title, dots and arrows follow the page, whether the move came from an arrow
// or from the scroll layer itself. page is the target, counted from 0. With 5 pages, 0 hides the
// left arrow and 4 hides the right one.
void PayTableAlert::scrollPageLayerWillScrollToPage(vantorel::VnScrollPageLayer*, int page) {
    if (title_) title_->setString(localized(titleKeyFor(page, pageCount_)));
    for (std::size_t i = 0; i < dots_.size(); ++i)
        dots_[i]->setDisplayFrameWithName(int(i) == page ? "PayTableAlert/icon_point.png" : "PayTableAlert/icon_bgpoint.png");
    if (arrows_[0] && arrows_[1]) {
        arrows_[0]->setVisible(page > 0);
        arrows_[1]->setVisible(page < pageCount_ - 1);
    }
}

void PayTableAlert::onCloseCallback(engine::Ref*) {
    playEffect(SoundEffectButton);
    dismiss(true);
}

void PayTableAlert::onLeftCallback(engine::Ref*) {
    playEffect(SoundEffectButton);
    // Held at 0, so a further tap on the first page asks for that same page again.
    pageLayer_->scrollToPage(std::max(pageLayer_->getPage() - 1, 0), true);
}

void PayTableAlert::onRightCallback(engine::Ref*) {
    playEffect(SoundEffectButton);
    // Title, dots and arrows are not touched here; they change when the layer reports the page to
    // its delegate.
    pageLayer_->scrollToPage(pageLayer_->getPage() + 1, true);
}
