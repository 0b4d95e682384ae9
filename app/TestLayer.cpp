/*
 * Offers the launch choices in one vertical menu and carries them over to the splash. init builds
 * the menu only when there is something to choose; otherwise onEnter schedules enterSplash, so
 * both routes leave through the same method. The language and the editor setting change as soon as
 * their toggles do. The resolution is read from its toggle only in enterSplash, which narrows the
 * shared helper's list and refits the engine before the splash is built.
 */
#include "app/TestLayer.h"

#include <string>
#include <vector>

#include "app/FitResolution.h"
#include "app/SplashLayer.h"
#include "config/AppSetting.h"
#include "config/VnLanguageHelper.h"
#include "config/VnLocalizedString.h"
#include "config/VnResNumber.h"
#include "config/VnResolution.h"
#include "config/VnResolutionHelper.h"
#include "engine/core/Array.h"
#include "engine/core/StringFormat.h"
#include "engine/run/Director.h"
#include "engine/run/Transition.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "model/data/DataSource.h"
#include "model/data/GameUser.h"

namespace slots::app {

namespace {
constexpr const char* kFont = "Arial";
constexpr float kTitleSize = 50;
constexpr float kTitleBelowTop = 50;
constexpr const char* kEnterKey = "TestLayer.enterSplash";

std::string text(const char* key) {
    return vantorel::VnLocalizedString::sharedInstance()->getLocalizedString(key, TestLayer::kTextTable)->getString();
}

float itemFontSize() {
    return vantorel::VnResNumber::create({{vantorel::kVnResolution1536x2048, 120.0f},
                                          {vantorel::kVnResolutionBaseDesign, 100.0f}})
        ->floatValue();
}

// These items carry no callback because they serve as the faces of a toggle, and the toggle
// reports the tap. The enter item needs a target of its own and is therefore built separately.
engine::MenuItem* labelItem(const std::string& caption) {
    return engine::MenuItemLabel::create(engine::LabelTTF::create(caption, kFont, itemFontSize()));
}

// A missing list counts as zero, so the resolution flag alone does not bring the screen up then.
std::size_t supportedCount() {
    engine::Array* list = vantorel::VnResolutionHelper::sharedResolutionHelper()->getSupportResolutions();
    return list ? list->count() : 0;
}
}  // namespace

engine::Scene* TestLayer::scene(bool showLanguage, bool showResolution) {
    engine::Scene* scene = engine::Scene::create();
    if (TestLayer* layer = create(showLanguage, showResolution)) scene->addChild(layer);
    return scene;
}

TestLayer* TestLayer::create(bool showLanguage, bool showResolution) {
    auto* layer = new TestLayer();
    if (!layer->init(showLanguage, showResolution)) {
        delete layer;
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool TestLayer::init(bool showLanguage, bool showResolution) {
    if (!engine::Layer::init()) return false;
    showLanguage_ = showLanguage;
    showResolution_ = showResolution;
    // The resolution flag counts only when there are at least two resolutions to choose from,
    // while the language flag is enough by itself. With the resolution flag alone and one
    // supported resolution, shown_ stays false and onEnter moves on to the splash.
    if ((showResolution && supportedCount() > 1) || showLanguage) {
        createLayerForTest();
        shown_ = true;
    }
    return true;
}

void TestLayer::onEnter() {
    engine::Layer::onEnter();
    // Nothing to choose: on to the splash at the first frame. Replacing the scene from init
    // would happen before the director runs this one, and this scene would stay.
    if (!shown_) scheduleOnce([this](float) { enterSplash(nullptr); }, kEnterKey, 0);
}

void TestLayer::createLayerForTest() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::LabelTTF* title = engine::LabelTTF::create(text("ChooseTestLanguageAndResolution"), kFont, kTitleSize);
    title->setPosition(win.width / 2, win.height - kTitleBelowTop);
    addChild(title);

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(win.width / 2, win.height / 2);
    addChild(menu);
    if (showLanguage_) {
        // The order of these faces must match switchLanguage, which reads index 0 as English, 1 as
        // Chinese and takes the rest as traditional Chinese.
        languageToggle_ = engine::MenuItemToggle::create(
            this, menu_selector(TestLayer::switchLanguage),
            {labelItem(text("ChooseEnglish")), labelItem(text("ChooseChinese")), labelItem(text("ChooseChinese-hant"))});
        menu->addChild(languageToggle_);
    }
    if (showResolution_) {
        std::vector<engine::MenuItem*> entries;
        engine::Array* list = vantorel::VnResolutionHelper::sharedResolutionHelper()->getSupportResolutions();
        const std::string caption = text("Resolution");
        // Entries are added in the list's own order, so a toggle index is also an index into the
        // supported resolutions; enterSplash relies on this.
        for (std::size_t i = 0; list && i < list->count(); ++i) {
            auto* resolution = static_cast<vantorel::VnResolution*>(list->objectAtIndex(i));
            const std::string folder = vantorel::defaultFolderOfResolutionType(resolution->getResolutionType());
            entries.push_back(labelItem(caption + ":" + folder));
        }
        // The automatic entry comes last, at an index equal to the list's count. With three
        // resolutions it is index 3, which fails the "less than count" test in enterSplash and
        // leaves the helper's list alone. It also keeps entries from being empty, so front() below
        // is valid even without a list.
        entries.push_back(labelItem(text("ResolutionAuto")));
        resolutionToggle_ = engine::MenuItemToggle::create(entries.front());
        for (std::size_t i = 1; i < entries.size(); ++i) resolutionToggle_->addSubItem(entries[i]);
        // The callback has an empty body; the chosen index stays in the toggle until enterSplash
        // reads it.
        resolutionToggle_->setTarget(this, menu_selector(TestLayer::switchResolution));
        // Starts on the automatic entry, so a toggle nobody touches changes nothing.
        resolutionToggle_->setSelectedIndex(unsigned(entries.size() - 1));
        menu->addChild(resolutionToggle_);
    }
    editorToggle_ = engine::MenuItemToggle::create(this, menu_selector(TestLayer::switchEditerMode),
                                                   {labelItem(text("EditerModeOff")), labelItem(text("EditerModeOn"))});
    menu->addChild(editorToggle_);
    enterItem_ = engine::MenuItemLabel::create(engine::LabelTTF::create(text("EnterGame"), kFont, itemFontSize()), this,
                                               menu_selector(TestLayer::enterSplash));
    menu->addChild(enterItem_);
    // Comes after the last addChild, because it places the items the menu holds at that moment.
    menu->alignItemsVertically();
}

void TestLayer::switchLanguage(engine::Ref* sender) {
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(sender);
    // A sender that is not a toggle is read as entry 0 and so selects English.
    const unsigned entry = toggle ? toggle->getSelectedIndex() : 0;
    vantorel::VnLanguageHelper::setCurrentLanguage(entry == 0   ? vantorel::VnLanguageTypeEnglish
                                                   : entry == 1 ? vantorel::VnLanguageTypeChinese
                                                                : vantorel::VnLanguageTypeTraditionalChinese);
}

// Index 1 is the "on" face, in the order createLayerForTest gives; a sender that is not a toggle
// switches the mode off.
void TestLayer::switchEditerMode(engine::Ref* sender) {
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(sender);
    if (AppSetting* setting = AppSetting::currentAppSetting())
        setting->setIsEditerModeOn(toggle && toggle->getSelectedIndex() == 1);
}

void TestLayer::enterSplash(engine::Ref*) {
    // A second tap while the fade is running must not build another splash, so only the first call
    // gets past this point.
    if (entering_) return;
    entering_ = true;
    AppSetting* setting = AppSetting::currentAppSetting();
    // The setting is asked, not the toggle, because this method also runs when no menu was built
    // and editorToggle_ is null.
    if (setting && setting->getIsEditerModeOn()) {
        if (GameUser* user = DataSource::sharedDataSource()->getGameUser()) user->setTestData();
    }
    vantorel::VnResolutionHelper* helper = vantorel::VnResolutionHelper::sharedResolutionHelper();
    engine::Array* list = helper->getSupportResolutions();
    // Skipped when the resolution choice was not shown, when there is no list, and when the
    // automatic entry is selected.
    if (resolutionToggle_ && list && resolutionToggle_->getSelectedIndex() < list->count()) {
        engine::Array* only = engine::Array::create();
        only->addObject(list->objectAtIndex(resolutionToggle_->getSelectedIndex()));
        helper->setSupportResolutions(only);
        // Has to follow the narrowed list, since the director and the search paths keep their old
        // values until they are set again. It also has to precede SplashLayer::scene(), which
        // looks up its picture and reads the window size while it is being built.
        fitResolution();
    }
    engine::Scene* splash = SplashLayer::scene();
    engine::Scene* fade = engine::TransitionFade::create(kFadeSeconds, splash);
    engine::Director::getInstance()->replaceScene(fade ? fade : splash);
}

}  // namespace slots::app
