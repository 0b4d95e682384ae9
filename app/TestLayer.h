#pragma once
// The designers' first screen (shown only when a launch flag asks for it): the language, the
// resolution and editor mode, then the splash.

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"

namespace slots::app {

class TestLayer : public engine::Layer {
public:
    static constexpr const char* kTextTable = "Text/TestText.plist";
    static constexpr float kFadeSeconds = 0.5f;

    static engine::Scene* scene(bool showLanguage, bool showResolution);
    static TestLayer* create(bool showLanguage, bool showResolution);
    using engine::Layer::init;  // the plain one stays reachable (clang warns when it is hidden)
    bool init(bool showLanguage, bool showResolution);
    void onEnter() override;
    void createLayerForTest();

    void switchLanguage(engine::Ref* sender);
    void switchResolution(engine::Ref* sender) {}
    void switchEditerMode(engine::Ref* sender);
    void enterSplash(engine::Ref* sender);

    // Whether the screen was built (false: it goes on to the splash at its first frame).
    [[nodiscard]] bool isShown() const { return shown_; }
    [[nodiscard]] engine::MenuItemToggle* getLanguageToggle() const { return languageToggle_; }
    [[nodiscard]] engine::MenuItemToggle* getResolutionToggle() const { return resolutionToggle_; }
    [[nodiscard]] engine::MenuItemToggle* getEditorToggle() const { return editorToggle_; }
    [[nodiscard]] engine::MenuItem* getEnterItem() const { return enterItem_; }

private:
    TestLayer() = default;

    bool showLanguage_ = false;
    bool showResolution_ = false;
    bool shown_ = false;
    bool entering_ = false;
    engine::MenuItemToggle* languageToggle_ = nullptr;
    engine::MenuItemToggle* resolutionToggle_ = nullptr;  // null when the choice is not shown
    engine::MenuItemToggle* editorToggle_ = nullptr;
    engine::MenuItem* enterItem_ = nullptr;
};

}  // namespace slots::app
