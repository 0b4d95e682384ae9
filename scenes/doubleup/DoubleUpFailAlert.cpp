/*
 * Builds the loss screen and turns the player's answer into one flag, quit_, which decides how the
 * screen ends. The two button handlers settle the flag, and for a buy-back the money too, and then
 * dismiss; the delegate is told only in dismissActionDone. The price is never stored: it is worked
 * out from the profile's win count whenever it is needed, so that count has to stay untouched
 * while the screen is up.
 */
#include "scenes/doubleup/DoubleUpFailAlert.h"

#include <cstdio>
#include <string>

#include "config/LocalizedNames.h"
#include "config/VnLanguageHelper.h"
#include "config/VnLocalizedString.h"
#include "engine/scene/Sprite.h"
#include "model/data/DataSource.h"
#include "model/data/GameUser.h"
#include "scenes/doubleup/DoubleUpLayout.h"
#include "store/screens/StoreAlert.h"
#include "ui/label/VnLabelBMFont.h"
#include "ui/label/VnLabelSpriteFrame.h"
#include "ui/menu/CCGridNode.h"
#include "ui/menu/CCMenuItemSpriteExt.h"

namespace {
constexpr int kContentZ = 1;

// Returns a std::string of its own, so the text does not depend on how long the looked-up string
// object lives.
std::string localized(const char* key) {
    return vantorel::VnLocalizedString::sharedInstance()->getLocalizedString(key, "Text/GameText.plist")->getCString();
}
}  // namespace

DoubleUpFailAlert* DoubleUpFailAlert::create() {
    engine::NodeRGBA* background = createMirroredBackground(kBackground);
    if (!background) return nullptr;
    return buildAlert(new DoubleUpFailAlert(), background);
}

bool DoubleUpFailAlert::initWithBackgroundNode(engine::NodeRGBA* node) {
    return CCAlertBase::initWithBackgroundNode(node, true, 1.0f);
}

bool DoubleUpFailAlert::load() {
    loadTextureForKey(kAtlas);
    return true;
}

void DoubleUpFailAlert::unload() { unloadTextureForKey(kAtlas); }

// Rounds up in integer arithmetic by adding one less than the divisor: a win of 1500 gives 2999 /
// 1500 = 1 gem, while 1501 gives 3000 / 1500 = 2. No user, or a win of zero or less, costs 0.
int DoubleUpFailAlert::getGemsCount() {
    GameUser* user = GameUser::currentUser();
    const long long win = user ? user->getWinCount() : 0;
    if (win <= 0) return 0;
    return int((win + kCoinsPerGem - 1) / kCoinsPerGem);
}

bool DoubleUpFailAlert::createView() {
    // A repeated call stops here, so the buttons and labels are not added twice.
    if (getLayerCreated()) return true;
    if (!CCAlertBase::createView()) return false;
    setAnimationType(CCAlertAnimationTypePop);
    setTouchPriority(kAlertMenuTouchPriority);
    const engine::Size size = getBackgroundNode()->getContentSize();
    const float cx = size.width / 2;

    CCMenuItemSpriteExt* close = CCMenuItemSpriteExt::createWithFrameNames(
        "common/btn_close_nor.png", "common/btn_close_dow.png", {}, this, menu_selector(DoubleUpFailAlert::onClose));
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName("DoubleUpFailAlert/btn_nor.png");
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName("DoubleUpFailAlert/btn_dow.png");
    if (!close || !normal || !pressed) return false;
    close->setPosition(doubleup_layout::failClose());
    getMenu()->addChild(close);
    close_ = close;

    CCMenuItemSpriteExt* tryAgain =
        CCMenuItemSpriteExt::create(normal, pressed, this, menu_selector(DoubleUpFailAlert::onTryAgain));
    engine::Sprite* caption =
        engine::Sprite::createWithSpriteFrameName(vantorel::getLocalizedTextureName("DoubleUpFailAlert/str_try", 0));
    engine::Sprite* gem = engine::Sprite::createWithSpriteFrameName("DoubleUpFailAlert/icon_diamond.png");
    // The digits are drawn once, when the view is built; onTryAgain works the price out again at
    // the moment of the press.
    vantorel::VnLabelSpriteFrame* price = vantorel::VnLabelSpriteFrame::create(
        std::to_string(getGemsCount()), "DoubleUpFailAlert/NumDiamond/", "GameLayer/DoubleUpFailAlert.pvr.ccz");
    if (CCGridNode* row = CCGridNode::create(0, caption, gem, price)) {
        const engine::Size face = tryAgain->getContentSize();
        // Anchoring the row by its middle keeps caption, gem and price centred on the button
        // however many digits the price has.
        row->setAnchorPoint({0.5f, 0.5f});
        row->setPosition(face.width / 2, face.height / 2);
        tryAgain->addChild(row);
    }
    tryAgain->setPosition(cx, doubleup_layout::failTryAgainY());
    getMenu()->addChild(tryAgain);
    tryAgain_ = tryAgain;

    if (vantorel::VnLabelBMFont* title = vantorel::VnLabelBMFont::create(
            localized("Title.YouLost"), "Font/Title.fnt", -1, engine::TextHAlignment::Left, {-4, 0})) {
        if (vantorel::VnLanguageHelper::getCurrentLanguage() == vantorel::VnLanguageTypeEnglish) {
            title->setLetterKerning(1);
            title->setSpaceWidth(35);
        } else {
            title->setLetterKerning(5);
        }
        title->setPosition(cx, doubleup_layout::failTitleY());
        addChild(title, kContentZ);
    }
    char message[512];
    // The translated text is itself the format string and gets a single int, so a translation may
    // hold one integer conversion such as %d and no other. Text beyond 511 bytes is cut.
    std::snprintf(message, sizeof message, localized("DoubleUpLayer.Fail").c_str(), getGemsCount());
    if (vantorel::VnLabelBMFont* text = vantorel::VnLabelBMFont::create(
            message, "Font/Prompt.fnt", doubleup_layout::failMessageWidth(), engine::TextHAlignment::Center)) {
        text->setPosition(cx, doubleup_layout::failMessageY());
        addChild(text, kContentZ);
    }
    return true;
}

void DoubleUpFailAlert::keyBackClicked() { onClose(nullptr); }

void DoubleUpFailAlert::onClose(engine::Ref*) {
    // Once the screen is being dismissed the choice stands: a late tap or back key must not set
    // quit_ again after a paid buy-back, because that would zero the win and report a give-up.
    if (isDidDismiss()) return;
    playEffect(SoundEffectButton);
    quit_ = true;
    dismiss(true);
}

void DoubleUpFailAlert::onTryAgain(engine::Ref*) {
    playEffect(SoundEffectButton);
    // A second tap during the dismissal stops here, before it could charge the gems again.
    if (isDidDismiss()) return;
    GameUser* user = GameUser::currentUser();
    if (!user) return;
    quit_ = false;
    const int gems = getGemsCount();
    // Only a return of exactly 1 counts as paid. On any other result quit_ goes back to true, so
    // closing the screen afterwards is still a give-up.
    if (user->costProduct(gems, kIAPProductTypeGems) != 1) {
        // Not enough gems: the store opens here and the loss screen stays for the next try.
        quit_ = true;
        if (StoreAlert* store = StoreAlert::create(StoreAlertTabTypeGems)) {
            store->setLastKeypadDelegate(this);
            store->showInNode(this, true);
        }
        return;
    }
    // The gem cost is recorded only once it is paid, for the next draw's report.
    user->setDiamondCostCountInDoubleUp(gems);
    user->chargeProduct(user->getWinCount(), kIAPProductTypeCoins);
    // Saved after both the gem cost and the returned coins, so the save covers the whole exchange
    // and not half of it.
    DataSource::saveDataSource();
    dismiss(true);
}

// Runs in a fixed order: a give-up zeroes the win, the base finishes, and the delegate hears last.
// alertFailAndQuit therefore comes after the win is cleared, while a buy-back leaves the count as
// it was. The delegate is copied to a local first, so the call does not rely on the member after
// the base has finished.
void DoubleUpFailAlert::dismissActionDone() {
    engine::RefPtr<DoubleUpFailAlert> keep(this);  // the base removes it from its host
    DoubleUpFailDelegate* delegate = failDelegate_;
    if (quit_) {
        if (GameUser* user = GameUser::currentUser()) user->setWinCount(0);
        CCAlertBase::dismissActionDone();
        if (delegate) delegate->alertFailAndQuit(this);
    } else {
        CCAlertBase::dismissActionDone();
        if (delegate) delegate->alertFailButContinue(this);
    }
}
