/*
 * Shows the UI kit's widgets on five panels, of which one at a time is a child of the layer.
 * Creation loads the atlases, builds the panels and the tabs, and then shows the first panel; a
 * panel's index is also its tab's tag and its place in the name table. Widgets report back through
 * delegates, selectors and lambdas, and most of these end in the status line. The level bar reads
 * a made-up player kept here, through a reader that holds a pointer to this layer and is therefore
 * removed on exit and destruction. The tour drives the same methods from a timed sequence.
 */
#include "ui/gallery/GalleryLayer.h"

#include <cstdio>

#include "config/LocalizedNames.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/render/ScreenshotRequests.h"
#include "engine/run/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "ui/effect/CCParticleUtil.h"
#include "ui/effect/FlyingStarsNode.h"
#include "ui/effect/LevelPromptNode.h"
#include "ui/gallery/GalleryParts.h"
#include "ui/gallery/GallerySampleAlert.h"
#include "ui/label/CCAnimateLabel.h"
#include "ui/label/CCLabelSpriteFrame.h"
#include "ui/label/VnLabelBMFont.h"
#include "ui/label/VnLabelBMFontAnimated.h"
#include "ui/menu/CCGridNode.h"
#include "ui/menu/CCIgnoreMoveMenu.h"
#include "ui/menu/CCLongTouchItemToggle.h"
#include "ui/menu/CCLongTouchMenu.h"
#include "ui/menu/CCMenuItemSpriteExt.h"
#include "ui/menu/CCRadioMenu.h"
#include "ui/menu/CustomDropDownListBox.h"
#include "ui/scroll/VnScrollLayer.h"

using engine::Point;
using engine::Size;
using gallery::button;
using gallery::caption;
using gallery::picture;

namespace {

// Atlases the panels draw from (each "<name>.plist" with its texture).
const char* const kAtlases[] = {"Common/Common",       "Common/LevelPrompt", "Common/PromptAlert",
                                "Common/RateUsAlert",  "Common/SettingAlert", "GameLayer/GameLayer",
                                "GameLayer/Paytable",  "LobbyLayer/LobbyLayer"};
// Indexed by panel, so the order must match the list of panels in createView().
const char* const kPanelNames[] = {"Alerts", "Labels", "Lists", "Buttons", "Effects"};
// Indexed by the alert's animation type. The eight entries match the loop in buildAlertsPanel()
// and the mask in alertDidShow().
const char* const kAlertNames[] = {"None", "Pop", "Left", "Top", "Right", "Bottom", "Fade", "Flash"};
const char* const kMachines[] = {"Lucky Jewels", "Pirate Treasure", "Coming Soon"};
constexpr const char* kWideButton = "PromptAlert/btn_blue_nor.png";
constexpr const char* kWideButtonDown = "PromptAlert/btn_blue_dow.png";
constexpr const char* kGoldDigits = "GameLayer/NumGold/";
constexpr const char* kGameTexture = "GameLayer/GameLayer.pvr.ccz";
constexpr int kTableRows = 20;
constexpr int kPages = 4;
// The panel lies lowest, with the tabs and the status line above it; effects are drawn over all of
// them.
constexpr int kPanelZ = 1, kTabsZ = 5, kStatusZ = 6, kEffectsZ = 20;

// At the origin, the items' positions are the same as positions in the panel that holds the menu.
engine::Menu* menuAtOrigin() {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    return menu;
}

engine::NodeRGBA* panelBox(const Size& size, const engine::Color4B& colour) {
    engine::LayerColor* box = engine::LayerColor::create(colour, size.width, size.height);
    // A layer that ignores its anchor is placed by its lower left corner; this lets callers place
    // the box by its centre.
    box->ignoreAnchorPointForPosition(false);
    box->setAnchorPoint({0.5f, 0.5f});
    return box;
}

}  // namespace

GalleryLayer* GalleryLayer::create(bool tour) {
    auto* layer = new GalleryLayer();
    layer->tour_ = tour;
    // The order matters: the atlases have to be loaded before createView() asks for their
    // pictures. The layer isn't autoreleased until all three steps succeed, so a failure can
    // delete it directly, and the destructor then unloads what was loaded.
    if (!layer->init() || !layer->load() || !layer->createView()) {
        delete layer;
        return nullptr;
    }
    return engine::autoreleased(layer);
}

GalleryLayer::~GalleryLayer() {
    // The installed reader captured this layer, and a level bar that outlived it would read
    // through a dead pointer.
    LevelPromptNode::setLevelProgressReader(nullptr);
    unload();
}

bool GalleryLayer::load() {
    for (const char* atlas : kAtlases) loadTextureForKey(atlas);
    loadTextureForKey(vantorel::getLocalizedFileName("GameLayer/GameLayer").c_str());
    return true;
}

// The table serves both loading and unloading, but the localized atlas is outside it and has to be
// named in both methods.
void GalleryLayer::unload() {
    for (const char* atlas : kAtlases) unloadTextureForKey(atlas);
    unloadTextureForKey(vantorel::getLocalizedFileName("GameLayer/GameLayer").c_str());
    unloadTextureForKey(GallerySampleAlert::kFrameAtlas);
}

bool GalleryLayer::createView() {
    // A second call would build another set of panels and tabs on top of the first.
    if (getLayerCreated()) return true;
    CCLayerBoard::createView();
    const Size win = getWinSize();
    setContentSize(win);
    // The middle of the area left over by the tab column, 230 points wide, and the title strip, 70
    // points high. A window of 1280 by 720 gives (755, 335).
    centre_ = {(230 + win.width) / 2, (win.height - 70) / 2 + 10};

    addChild(engine::LayerColor::create({46, 10, 26, 255}, win.width, win.height), -20);
    engine::Node* title = caption("UI kit gallery", gallery::kTitleFont);
    title->setPosition(win.width / 2, win.height - 40);
    addChild(title, kTabsZ);

    // A blank caption is made now, so that say() has a node whose text it can replace.
    status_ = caption(" ", gallery::kTextFont);
    status_->setPosition(centre_.x, 24);
    addChild(status_, kStatusZ);

    // Needed before the panels are built: the level bar reads its progress while it is being
    // created.
    LevelPromptNode::setLevelProgressReader([this] { return progress_; });
    panels_ = {buildAlertsPanel(), buildLabelsPanel(), buildListsPanel(), buildButtonsPanel(), buildEffectsPanel()};
    buildTabs();
    // Comes after buildTabs(), so the first panel's tab is marked along with it.
    showPanel(PanelAlerts);
    setKeypadEnabled(true);
    return true;
}

void GalleryLayer::onEnter() {
    CCLayerBoard::onEnter();
    // The level bar reads the gallery's own make-believe player while the gallery is up.
    LevelPromptNode::setLevelProgressReader([this] { return progress_; });
    // The reader was taken away by the last onExit(), so the bar is brought up to date once it is
    // back. It may be null when its picture wasn't found.
    if (levelBar_) levelBar_->updateLevel(false);
    if (tour_) startTour();
}

void GalleryLayer::onEnterTransitionDidFinish() {
    CCLayerBoard::onEnterTransitionDidFinish();
    fadeToBackground(SoundBackgroundLobby, 1.0f);
}

void GalleryLayer::onExit() {
    // From here on level bars fall back to their default progress instead of reading this layer's
    // player.
    LevelPromptNode::setLevelProgressReader(nullptr);
    CCLayerBoard::onExit();
}

void GalleryLayer::keyBackClicked() { engine::Director::getInstance()->end(); }

void GalleryLayer::say(const std::string& text) {
    statusText_ = text;
    gallery::setCaption(status_, text);
}

// Gives null for an index outside the list, which lets showPanel() ask for the old panel without
// checking that there is one.
engine::Node* GalleryLayer::panelNode(int panel) const {
    return panel >= 0 && panel < int(panels_.size()) ? panels_[panel].get() : nullptr;
}

// --- tabs --------------------------------------------------------------------------------------

void GalleryLayer::buildTabs() {
    tabs_ = CCRadioMenu::create();
    tabs_->setPosition(0, 0);
    const Size win = getWinSize();
    for (int i = 0; i < PanelCount; ++i) {
        // The current tab shows the amber button, brought to the blue one's size.
        engine::NodeRGBA* normal = picture(kWideButton, {190, 64}, {40, 90, 160, 255});
        engine::NodeRGBA* chosen = picture("RateUsAlert/btn_nor.png", normal->getContentSize(), {200, 140, 30, 255});
        // Each direction is scaled separately: a blue button of 190 by 64 and an amber one of 100
        // by 80 give factors of 1.9 and 0.8.
        chosen->setScaleX(normal->getContentSize().width / chosen->getContentSize().width);
        chosen->setScaleY(normal->getContentSize().height / chosen->getContentSize().height);
        auto* tab = engine::MenuItemSprite::create(normal, chosen);
        tab->setScale(0.85f);
        engine::Node* label = caption(kPanelNames[i]);
        label->setPosition(tab->getContentSize().width / 2, tab->getContentSize().height / 2);
        tab->addChild(label, 5);
        // Tabs go down in steps of 100 points: at a window height of 720 the first is at y = 590
        // and the second at 490.
        tab->setPosition(115, win.height - 130 - float(i) * 100);
        // The callback reads the panel to show from this tag, and showPanel() finds the tab by it.
        tab->setTag(i);
        tab->setCallback([this](engine::Ref* sender) {
            playEffect(SoundEffectButton);
            showPanel(static_cast<engine::Node*>(sender)->getTag());
        });
        tabs_->addChild(tab);
    }
    addChild(tabs_, kTabsZ);
}

// Swaps the visible panel. An index out of range or the panel already shown changes nothing, so a
// second tap on a tab doesn't restart anything. The panels not shown stay alive through panels_.
void GalleryLayer::showPanel(int panel) {
    if (panel < 0 || panel >= int(panels_.size()) || panel == current_) return;
    // Without cleanup the panel keeps its actions and schedules, so a wobbling button, for
    // example, goes on when the panel comes back.
    if (engine::Node* old = panelNode(current_)) old->removeFromParentAndCleanup(false);
    current_ = panel;
    addChild(panels_[panel], kPanelZ);
    // The tour changes panels without touching a tab, so the mark is set here and not left to the
    // tap.
    if (tabs_) tabs_->setCurrentMenuItem(static_cast<engine::MenuItem*>(tabs_->getChildByTag(panel)));
    say(std::string(kPanelNames[panel]));
    // Starts the count anew on each visit to the panel; its end is reported to
    // animatedLabelDidUpdated().
    if (panel == PanelLabels && coins_) coins_->updateLabelNumber(0, 1234567, true);
}

// --- alerts ------------------------------------------------------------------------------------

engine::Node* GalleryLayer::buildAlertsPanel() {
    engine::Node* panel = engine::Node::create();
    engine::Node* hint = caption("Each button opens an alert that enters and leaves its own way.", gallery::kTextFont, 800);
    hint->setPosition(centre_.x, centre_.y + 200);
    panel->addChild(hint);
    engine::Menu* menu = menuAtOrigin();
    for (int type = 0; type < 8; ++type) {
        engine::MenuItem* item = button(kWideButton, kWideButtonDown, kAlertNames[type], [this, type] { openAlert(type); });
        // Four columns, 240 points apart and centred, in two rows. Type 5 is column 1 of row 1,
        // which puts it 120 points left of the centre and 90 below it.
        item->setPosition(centre_.x + (float(type % 4) - 1.5f) * 240, centre_.y + 40 - float(type / 4) * 130);
        menu->addChild(item);
    }
    panel->addChild(menu);
    return panel;
}

void GalleryLayer::openAlert(int type) {
    GallerySampleAlert* alert = GallerySampleAlert::create(CCAlertAnimationType(type));
    if (!alert) return;
    // Both delegates are set before the alert is shown, so the gallery is already in place when
    // the alert reports.
    alert->setLastKeypadDelegate(this);
    alert->setAlertDelegate(this);
    alert->showInNode(this, true);
}

void GalleryLayer::alertDidShow(CCAlertBase* alert) {
    // The mask keeps the index between 0 and 7, inside the table of names.
    say(std::string("Alert shown: ") + kAlertNames[alert->getAnimationType() & 7]);
    if (auto* sample = dynamic_cast<GallerySampleAlert*>(alert)) sample->alertShown();
}

void GalleryLayer::alertDidDismiss(CCAlertBase*) { say("Alert dismissed"); }

// --- labels ------------------------------------------------------------------------------------

engine::Node* GalleryLayer::buildLabelsPanel() {
    engine::Node* panel = engine::Node::create();
    const Point c = centre_;

    coins_ = CCAnimateLabel::create("0.00", kGoldDigits, kGameTexture);
    // The gallery hears through this when the counting has ended, which keeps the demonstration
    // going round.
    coins_->setDelegate(this);
    coins_->setPosition(c.x, c.y + 230);
    panel->addChild(coins_);

    CCAnimateLabel* fitted = CCAnimateLabel::create("", "GameLayer/NumWin/", kGameTexture);
    fitted->setLabelFormat(LabelFormatInteger);
    // The last argument asks for the number without counting up to it.
    fitted->updateLabelNumber(987654321, false);
    fitted->setPerfectWidth(160);
    fitted->setPosition(c.x - 260, c.y + 150);
    panel->addChild(fitted);
    engine::Node* fittedNote = caption("shrunk to 160 points", gallery::kTextFont);
    fittedNote->setPosition(c.x - 260, c.y + 105);
    panel->addChild(fittedNote);

    CCLabelSpriteFrame* twoLines = CCLabelSpriteFrame::create("12.5\n3.75", "PayTableAlert/Num/", "GameLayer/Paytable.pvr.ccz");
    twoLines->setPosition(c.x + 260, c.y + 140);
    panel->addChild(twoLines);

    engine::Node* wrapped = caption("Bitmap-font text wraps at the spaces to the width it is given, and every line "
                                    "is centred inside it.",
                                    gallery::kTextFont, 560);
    wrapped->setPosition(c.x, c.y + 10);
    panel->addChild(wrapped);

    fancy_ = vantorel::VnLabelBMFontAnimated::create("LETTER EFFECTS", gallery::kTitleFont);
    // The panel is built without this label when it can't be created, which is why the effect
    // buttons test for it again.
    if (fancy_) {
        fancy_->setPosition(c.x, c.y - 110);
        panel->addChild(fancy_);
    }
    engine::Menu* menu = menuAtOrigin();
    const char* effects[] = {"Rainbow", "Swell", "Drop", "Jump"};
    for (int i = 0; i < 4; ++i) {
        engine::MenuItem* item = button(kWideButton, kWideButtonDown, effects[i], [this, i] {
            if (!fancy_) return;
            // The running effect is stopped before the next begins, so two effects don't move the
            // same letters at once.
            fancy_->stopActionsOnAllSprites();
            fancy_->updateLabel();
            if (i == 0) fancy_->animateRainbow(1.0f);
            else if (i == 1) fancy_->animateSwell(0.6f);
            else if (i == 2) fancy_->animateInDropFromTop(0.6f);
            else fancy_->animateJump(0.5f, 30, 0.4f);
        });
        item->setScale(0.8f);
        item->setPosition(c.x + (float(i) - 1.5f) * 200, c.y - 210);
        menu->addChild(item);
    }
    panel->addChild(menu);
    return panel;
}

// One half of the endless count: when the number is reached, it waits a second and calls
// restartCount(), which turns the direction round.
void GalleryLayer::animatedLabelDidUpdated(CCAnimateLabel* label) {
    if (label != coins_) return;
    say(coins_->getString() + " coins");
    // The pause runs on the gallery and not on the label, so it goes on even while the Labels
    // panel is hidden.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { restartCount(0); })));
}

void GalleryLayer::restartCount(float) {
    coinsUp_ = !coinsUp_;
    // Upwards it counts; downwards it shows the target at once.
    coins_->updateLabelNumber(coinsUp_ ? 0 : 1234567, coinsUp_ ? 1234567 : 99999.5, true);
    // After the downward step the next turn is timed here, without relying on the label to report
    // a number it showed at once.
    if (!coinsUp_) runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                                      engine::CallFunc::create([this] { restartCount(0); })));
}

// --- lists -------------------------------------------------------------------------------------

engine::Node* GalleryLayer::buildListsPanel() {
    engine::Node* panel = engine::Node::create();
    const Point c = centre_;

    // A vertical list of machines; the play buttons let go when the finger drags.
    const Size listView(250, 380);
    // Twelve rows of 90 points make the content 1080 high behind a view of 380.
    vantorel::VnScrollLayer* list = vantorel::VnScrollLayer::create(listView, {listView.width, 12 * 90.0f});
    list->setStyle(vantorel::VnScrollLayerStyleVertical);
    list->setClipToBounds(true);
    list->setPosition(c.x - 505, c.y - 200);
    // y grows upwards, so the first row is at the top of the content. The offset of 380 - 1080 =
    // -700 brings that end into view.
    list->setContentOffset({0, listView.height - 12 * 90.0f}, false);
    CCIgnoreMoveMenu* plays = CCIgnoreMoveMenu::create();
    plays->setPosition(0, 0);
    for (int i = 0; i < 12; ++i) {
        // The middle of row i, counted from the top: 1035 for the first row and 45 for the
        // twelfth.
        const float y = 12 * 90.0f - 45 - float(i) * 90;
        // Ten points lower than the row, which leaves a gap between neighbouring cards.
        engine::NodeRGBA* card = panelBox({236, 80}, {70, 24, 50, 255});
        card->setPosition(listView.width / 2, y);
        list->addChild(card);
        char name[32];
        std::snprintf(name, sizeof name, "Machine %d", i + 1);
        engine::Node* label = caption(name, gallery::kTextFont);
        label->setPosition(80, y);
        list->addChild(label, 2);
        engine::MenuItem* play = button("LobbyLayer/btn_purchase_nor.png", "LobbyLayer/btn_purchase_dow.png", "Play",
                                        [this, i] { say("Play machine " + std::to_string(i + 1)); }, {90, 60});
        play->setScale(0.6f);
        play->setPosition(190, y);
        plays->addChild(play);
    }
    // One menu holds all the play buttons and scrolls with the cards, above both them and their
    // labels.
    list->addChild(plays, 3);
    panel->addChild(list);

    // Four pages with dots and arrows.
    const Size pageSize(330, 200);
    // The page is as large as the view, so one page fills it exactly.
    pages_ = vantorel::VnScrollPageLayer::create(pageSize, pageSize, kPages);
    pages_->setClipToBounds(true);
    pages_->setDelegate(this);
    pages_->setPosition(c.x - 170, c.y + 10);
    for (int i = 0; i < kPages; ++i) {
        engine::NodeRGBA* card = picture("PayTableAlert/bg_paytable.png", {320, 160}, {20, 30, 60, 255});
        // The middle of page i along the strip: 165, 495, 825 and 1155.
        card->setPosition(pageSize.width * (float(i) + 0.5f), pageSize.height / 2);
        pages_->addChild(card);
        engine::Node* label = caption("Page " + std::to_string(i + 1), gallery::kTitleFont);
        label->setPosition(pageSize.width * (float(i) + 0.5f), pageSize.height / 2);
        pages_->addChild(label, 2);
    }
    panel->addChild(pages_);
    for (int i = 0; i < kPages; ++i) {
        engine::Node* dot = picture("PayTableAlert/icon_bgpoint.png", {18, 18}, {120, 120, 120, 255});
        // The dots are centred under the pages, whose middle is at c.x - 170 + 165 = c.x - 5. They
        // stand 34 points apart, at 51 and 17 points to either side.
        dot->setPosition(c.x - 5 + (float(i) - 1.5f) * 34, c.y - 20);
        panel->addChild(dot);
        // Kept in page order, because updatePageDots() compares the index with the current page.
        pageDots_.push_back(dot);
    }
    engine::Menu* arrows = menuAtOrigin();
    engine::MenuItem* left = button("PayTableAlert/btn_left_nor.png", "PayTableAlert/btn_left_dow.png", "",
                                    [this] { pages_->scrollToPage(pages_->getPage() - 1, true); }, {50, 80});
    left->setPosition(c.x - 205, c.y + 110);
    engine::MenuItem* right = button("PayTableAlert/btn_right_nor.png", "PayTableAlert/btn_right_dow.png", "",
                                     [this] { pages_->scrollToPage(pages_->getPage() + 1, true); }, {50, 80});
    right->setPosition(c.x + 195, c.y + 110);
    arrows->addChild(left);
    arrows->addChild(right);
    panel->addChild(arrows);
    // Marks the first dot before anything has scrolled. It reads the page from pages_, so it can't
    // come before that is made.
    updatePageDots();

    // A settings-like table of twenty rows.
    table_ = vantorel::VnTableLayer::create({280, 380}, this);
    table_->setTableDelegate(this);
    // Has to agree with the cells made in tableLayerCellForRow(), which are drawn for 280 by 64
    // points.
    table_->setRowHeight(64);
    table_->setPosition(c.x + 240, c.y - 200);
    panel->addChild(table_);
    return panel;
}

void GalleryLayer::updatePageDots() {
    for (std::size_t i = 0; i < pageDots_.size(); ++i) {
        auto* dot = dynamic_cast<engine::Sprite*>(pageDots_[i]);
        const std::string frame = int(i) == pages_->getPage() ? "PayTableAlert/icon_point.png" : "PayTableAlert/icon_bgpoint.png";
        // A dot with a picture changes its frame. One that isn't a sprite, or whose frame isn't
        // loaded, shows the current page by its opacity: 255 against 110.
        if (dot && engine::SpriteFrameCache::getInstance()->hasSpriteFrame(frame)) dot->setDisplayFrameWithName(frame);
        else if (auto* box = pageDots_[i]->rgba()) box->setOpacity(int(i) == pages_->getPage() ? 255 : 110);
    }
}

void GalleryLayer::scrollPageLayerDidScrollToPage(vantorel::VnScrollPageLayer*, int page) {
    updatePageDots();
    // Pages are numbered from 0 inside and from 1 on screen.
    say("Page " + std::to_string(page + 1));
}

int GalleryLayer::tableLayerNumberOfRows(vantorel::VnTableLayer*) { return kTableRows; }

// Rows share a small stock of cells. A new one is built only when no used one is free, and a
// reused cell keeps its background, bar and label, so only the text is set for each row.
vantorel::VnTableLayerCell* GalleryLayer::tableLayerCellForRow(vantorel::VnTableLayer* table, int row) {
    constexpr int kLabelTag = 1;
    vantorel::VnTableLayerCell* cell = table->dequeueReusableCellWithIdentifier("setting");
    if (!cell) {
        cell = vantorel::VnTableLayerCell::create("setting");
        cell->setSelectedBGNode(engine::LayerColor::create({200, 150, 40, 255}, 280, 64));
        // The bar leaves a rim of 2 points at the sides and 3 above and below within the cell of
        // 280 by 64.
        engine::LayerColor* bar = engine::LayerColor::create({80, 20, 50, 255}, 276, 58);
        bar->setPosition(2, 3);
        cell->addChild(bar, -50);
        engine::Node* label = caption(" ", gallery::kTextFont);
        label->setPosition(140, 32);
        cell->addChild(label, 1, kLabelTag);
    }
    // Done for new and reused cells alike; otherwise a reused one would still show the row it had
    // before.
    gallery::setCaption(cell->getChildByTag(kLabelTag), "Setting " + std::to_string(row + 1));
    return cell;
}

void GalleryLayer::tableLayerDidSelectedRow(vantorel::VnTableLayer*, int row) {
    say("Row " + std::to_string(row + 1) + " chosen");
}

// --- buttons -----------------------------------------------------------------------------------

engine::Node* GalleryLayer::buildButtonsPanel() {
    engine::Node* panel = engine::Node::create();
    const Point c = centre_;

    // The spin button: tap to spin, hold a second for auto spin; it turns into the stop button.
    auto face = [](const std::string& base, const std::string& captionFrame, const char* text) -> engine::MenuItem* {
        // A face is a normal and a pressed picture with a caption on top. The caption is a picture
        // when its frame is loaded and plain text otherwise.
        engine::MenuItemSprite* item =
            engine::MenuItemSprite::create(picture(base + "_nor.png", {220, 140}, {30, 140, 60, 255}),
                                           picture(base + "_dow.png", {220, 140}, {20, 100, 40, 255}));
        engine::Node* label = engine::SpriteFrameCache::getInstance()->hasSpriteFrame(captionFrame)
                                  ? static_cast<engine::Node*>(engine::Sprite::createWithSpriteFrameName(captionFrame))
                                  : caption(text, gallery::kTitleFont);
        label->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
        item->addChild(label, 5);
        return item;
    };
    CCLongTouchItemToggle* spin = CCLongTouchItemToggle::createWithTarget(
        this, menu_selector(GalleryLayer::spinPressed), face("GameLayer/btn_spin", "GameLayer/str_spin_nor.png", "SPIN"),
        face("GameLayer/btn_stop", "GameLayer/str_stop_nor.png", "STOP"));
    spin->setTouchBeginIndex(1, 0);
    spin->setPosition(c.x - 250, c.y + 120);
    // The menu is kept in a member because spinPressed() asks it whether the button was held.
    spinMenu_ = CCLongTouchMenu::create({spin});
    spinMenu_->setPosition(0, 0);
    panel->addChild(spinMenu_);
    engine::Node* spinNote = caption("tap, or hold for a second", gallery::kTextFont);
    spinNote->setPosition(c.x - 250, c.y + 20);
    panel->addChild(spinNote);

    // A button that wobbles and reminds.
    engine::Menu* menu = menuAtOrigin();
    engine::MenuItem* wobble = button("LobbyLayer/bg_free_coins.png", "LobbyLayer/bg_free_coins_dow.png", "Free coins",
                                      [this] { say("Free coins!"); }, {260, 120});
    // Only this kind of item has the bounce and remind actions; any other is still added as an
    // ordinary button.
    if (auto* ext = dynamic_cast<CCMenuItemSpriteExt*>(wobble)) {
        ext->setRepeatBonuceAction(true);
        ext->setRepeatRemindAction(true);
        ext->runBounceAction();
        ext->runRemindAction();
    }
    wobble->setPosition(c.x + 250, c.y + 120);
    menu->addChild(wobble);
    panel->addChild(menu);

    // A drop-down list of machines.
    dropDown_ = CustomDropDownListBox::DropDownList::create(caption(kMachines[0], gallery::kTextFont), {260, 48});
    for (const char* machine : kMachines) dropDown_->addLabel(caption(machine, gallery::kTextFont));
    dropDown_->setSelectedIndex(0);
    dropDown_->setTarget(this, menu_selector(GalleryLayer::machineChosen));
    dropDown_->setPosition(c.x - 380, c.y - 90);
    engine::LayerColor* box = engine::LayerColor::create({20, 20, 40, 255}, 260, 48);
    box->setPosition(c.x - 380, c.y - 90);
    // Added before the drop-down list at the same depth, so it lies behind it as a background.
    panel->addChild(box);
    panel->addChild(dropDown_);

    // A row of an icon, a caption and a number.
    CCAnimateLabel* credits = CCAnimateLabel::create("", kGoldDigits, kGameTexture);
    credits->setLabelFormat(LabelFormatInteger);
    credits->updateLabelNumber(25000, false);
    CCGridNode* row = CCGridNode::create(14, picture("GameLayer/icon_gold.png", {35, 35}, {230, 180, 40, 255}),
                                         caption("Credits", gallery::kCaptionFont), credits, nullptr);
    row->setAnchorPoint({0.5f, 0.5f});
    row->setPosition(c.x + 250, c.y - 90);
    panel->addChild(row);
    return panel;
}

void GalleryLayer::spinPressed(engine::Ref* sender) {
    auto* toggle = static_cast<CCLongTouchItemToggle*>(sender);
    // Index 0 is the spin face and 1 the stop face. A press on "SPIN" arrives here with index 1,
    // so an index of 0 means that "STOP" was pressed.
    const bool stopping = toggle->getSelectedIndex() == 0;  // it already turned to its next face
    if (stopping) say("Stop");
    else say(spinMenu_->isLongTouchDone() ? "Auto spin (held)" : "Spin (tapped)");
}

void GalleryLayer::machineChosen(engine::Ref* sender) {
    // The cast relies on the drop-down list being the one sender given this selector.
    say("Machine: " + static_cast<CustomDropDownListBox::DropDownList*>(sender)->getString());
}

// --- effects -----------------------------------------------------------------------------------

engine::Node* GalleryLayer::buildEffectsPanel() {
    engine::Node* panel = engine::Node::create();
    const Point c = centre_;
    // Null when the bar's picture isn't loaded. The panel then goes without it, and
    // addExperience() does nothing.
    levelBar_ = LevelPromptNode::create();
    if (levelBar_) {
        levelBar_->setScale(1.4f);
        levelBar_->setPosition(c.x, c.y + 200);
        panel->addChild(levelBar_);
    }
    engine::Menu* menu = menuAtOrigin();
    const char* names[] = {"Experience", "Coin rain", "Fireworks", "Particles"};
    for (int i = 0; i < 4; ++i) {
        engine::MenuItem* item = button(kWideButton, kWideButtonDown, names[i], [this, i] {
            if (i == 0) addExperience();
            else if (i == 1) toggleCoinRain();
            else if (i == 2) toggleFireworks();
            else {
                // Steps through the types 1 to 11 and round again: 3 gives 4, and 11 gives 11 % 11
                // + 1 = 1. Each of these is in the particle table, so the file name asked for
                // below is never null.
                particleType_ = particleType_ % 11 + 1;
                if (engine::ParticleSystem* p = CCParticleUtil::createWithParticleType(ParticleType(particleType_))) {
                    p->setPosition(centre_.x, centre_.y - 20);
                    p->setAutoRemoveOnFinish(true);
                    // A negative duration marks an emitter that never ends, so removal on finish
                    // would never come; it is taken away after 3 s instead.
                    if (p->getDuration() < 0) p->runAction(engine::Sequence::create(engine::DelayTime::create(3),
                                                                                    engine::RemoveSelf::create()));
                    panelNode(PanelEffects)->addChild(p, kEffectsZ);
                }
                say(std::string("Particles: ") + CCParticleUtil::getPlistFile(ParticleType(particleType_))->getString());
            }
        });
        item->setPosition(c.x + (float(i) - 1.5f) * 240, c.y - 200);
        menu->addChild(item);
        // The stars start from this button, so addExperience() needs to find it again.
        if (i == 0) experienceButton_ = item;
    }
    panel->addChild(menu);
    return panel;
}

// Only launches the stars; the experience is added as they arrive, 14 for each of the nine, or 126
// for one press.
void GalleryLayer::addExperience() {
    if (!levelBar_ || !experienceButton_) return;
    // Both ends of the flight are taken in world space, since the button and the level bar's star
    // have different parents.
    const Point from = experienceButton_->convertToWorldSpaceAR({0, 0});
    FlyingStarsNode* stars = FlyingStarsNode::createNode(from, levelBar_->getStarWorldPosition(), 0, false);
    stars->setTarget(this, callfuncN_selector(GalleryLayer::starArrived));
    addChild(stars, kEffectsZ);
    playEffect(SoundEffectJewelFly);
}

// Adds one star's experience and carries any surplus into the next level. With 90 of 100 it
// becomes 104, so the level rises, 4 remain and the next level needs 120. The loop allows for
// several levels at once.
void GalleryLayer::starArrived(engine::Node*) {
    progress_.currentLevelExp += 14;
    while (progress_.currentLevelExp >= progress_.nextLevelMaxExp) {
        progress_.currentLevelExp -= progress_.nextLevelMaxExp;
        ++progress_.level;
        progress_.nextLevelMaxExp += 20;
    }
    // The bar isn't tested here because addExperience() launches no stars without it. Each arrival
    // sets a new target, and the fill goes on from where it is.
    levelBar_->updateLevel(true);
    say("Level " + std::to_string(progress_.level) + ", " + std::to_string(progress_.currentLevelExp) + " of " +
        std::to_string(progress_.nextLevelMaxExp));
}

void GalleryLayer::toggleCoinRain() {
    if (rain_) {
        rain_->stopParticle();
        // The old node lives on until its last coins have fallen and then removes itself.
        // Forgetting it now lets the next press start a new rain straight away.
        rain_ = nullptr;
        say("The rain stops");
        return;
    }
    rain_ = CoinsRainNode::create();
    rain_->addShadow();
    addChild(rain_, kEffectsZ);
    playEffect(SoundEffectCoinsEffect);
    say("Coin rain");
}

void GalleryLayer::toggleFireworks() {
    if (fireworks_) {
        fireworks_->stopParticle();
        // As with the rain, the stopped node removes itself later and is no longer this layer's
        // concern.
        fireworks_ = nullptr;
        say("Fireworks end");
        return;
    }
    // Negative arguments ask for the endless show, which runs until the next press.
    fireworks_ = FireWorkNode::createFireWork(-1, -1);
    addChild(fireworks_, kEffectsZ);
    say("Fireworks");
}

// --- the tour ----------------------------------------------------------------------------------

void GalleryLayer::startTour() {
    // Times count from the start of the tour, and the list must be in rising order because the
    // waits are worked out from neighbouring steps.
    struct Step {
        float at;  // seconds from the start
        std::function<void()> run;
    };
    // Makes a step that asks for a screenshot under the given name. The name is captured as a
    // pointer, which is enough for the string literals passed here.
    auto shot = [](const char* moment) { return [moment] { engine::requestScreenshot(moment); }; };
    const std::vector<Step> steps = {
        {0.3f, [this] { showPanel(PanelAlerts); openAlert(CCAlertAnimationTypePop); }},
        {1.6f, shot("gallery-alerts")},
        {1.8f, [this] {
             // The alert opened by the first step may still be up; it is a child of the gallery
             // and is found by its tag.
             if (auto* alert = dynamic_cast<CCAlertBase*>(getChildByTag(CCAlertBase::kAlertTag))) alert->dismiss(false);
             showPanel(PanelLabels);
             if (fancy_) fancy_->animateRainbow(1.0f);
         }},
        {3.6f, shot("gallery-labels")},
        {3.8f, [this] { showPanel(PanelLists); pages_->scrollToPage(1, true); }},
        {4.8f, shot("gallery-lists")},
        {5.0f, [this] { showPanel(PanelButtons); dropDown_->onOpen(); }},
        {5.8f, shot("gallery-buttons")},
        {6.0f, [this] {
             // Closes the list that the Buttons step opened before its panel is taken off.
             dropDown_->onClose();
             showPanel(PanelEffects);
             addExperience();
             toggleCoinRain();
             toggleFireworks();
         }},
        {7.2f, shot("gallery-effects")},
    };
    float last = 0;
    engine::Array* sequence = engine::Array::create();
    for (const Step& step : steps) {
        // Turns times into waits: steps at 0.3, 1.6 and 1.8 s give delays of 0.3, 1.3 and 0.2 s.
        sequence->addObject(engine::DelayTime::create(step.at - last));
        sequence->addObject(engine::CallFunc::create(step.run));
        last = step.at;
    }
    runAction(engine::Sequence::createWithArray(sequence));
}
