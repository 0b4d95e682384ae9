#pragma once
// The gallery's scene layer: a tab bar (a radio menu) on the left and one panel of widgets at a
// time beside it, with a status line that says what the last widget reported.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/board/CCAlertBaseDelegate.h"
#include "ui/board/CCLayerBoard.h"
#include "ui/effect/LevelProgress.h"
#include "ui/label/CCAnimateLabelDelegate.h"
#include "ui/scroll/VnScrollPageLayer.h"
#include "ui/scroll/VnTableLayer.h"

#include "ui/effect/CoinsRainNode.h"
#include "ui/effect/FireWorkNode.h"

class CCAnimateLabel;
class CCLongTouchMenu;
class CCRadioMenu;
class LevelPromptNode;
namespace CustomDropDownListBox {
class DropDownList;
}
namespace vantorel {
class VnLabelBMFontAnimated;
}

class GalleryLayer : public CCLayerBoard,
                     public CCAlertBaseDelegate,
                     public CCAnimateLabelDelegate,
                     public vantorel::VnTableLayerDataSource,
                     public vantorel::VnTableLayerDelegate,
                     public vantorel::VnScrollPageLayerDelegate {
public:
    enum Panel { PanelAlerts = 0, PanelLabels, PanelLists, PanelButtons, PanelEffects, PanelCount };

    // `tour`: the gallery opens each panel in turn by itself and marks screenshot moments.
    static GalleryLayer* create(bool tour);
    ~GalleryLayer() override;

    bool load() override;
    void unload() override;
    bool createView() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;

    void showPanel(int panel);
    [[nodiscard]] int getPanel() const { return current_; }
    [[nodiscard]] const std::string& getStatus() const { return statusText_; }
    // Opens a sample alert of the animation type.
    void openAlert(int type);
    // Sends stars from the experience button to the level bar; each brings experience.
    void addExperience();
    void toggleCoinRain();
    void toggleFireworks();

    void alertDidShow(CCAlertBase* alert) override;
    void alertDidDismiss(CCAlertBase* alert) override;
    void animatedLabelDidUpdated(CCAnimateLabel* label) override;
    int tableLayerNumberOfRows(vantorel::VnTableLayer* table) override;
    vantorel::VnTableLayerCell* tableLayerCellForRow(vantorel::VnTableLayer* table, int row) override;
    void tableLayerDidSelectedRow(vantorel::VnTableLayer* table, int row) override;
    void scrollPageLayerDidScrollToPage(vantorel::VnScrollPageLayer* layer, int page) override;

    // The widgets, for the gallery's own test.
    [[nodiscard]] engine::Node* panelNode(int panel) const;
    [[nodiscard]] CCRadioMenu* getTabs() const { return tabs_; }
    [[nodiscard]] vantorel::VnScrollPageLayer* getPages() const { return pages_; }
    [[nodiscard]] vantorel::VnTableLayer* getTable() const { return table_; }
    [[nodiscard]] CustomDropDownListBox::DropDownList* getDropDown() const { return dropDown_; }
    [[nodiscard]] LevelPromptNode* getLevelBar() const { return levelBar_; }
    [[nodiscard]] CCLongTouchMenu* getSpinMenu() const { return spinMenu_; }

private:
    GalleryLayer() = default;
    void say(const std::string& text);
    void buildTabs();
    engine::Node* buildAlertsPanel();
    engine::Node* buildLabelsPanel();
    engine::Node* buildListsPanel();
    engine::Node* buildButtonsPanel();
    engine::Node* buildEffectsPanel();
    void startTour();
    void restartCount(float);
    void starArrived(engine::Node* star);
    void spinPressed(engine::Ref* sender);
    void machineChosen(engine::Ref* sender);
    void updatePageDots();

    bool tour_ = false;
    engine::Point centre_;  // middle of the panel area
    std::vector<engine::RefPtr<engine::Node>> panels_;
    int current_ = -1;
    CCRadioMenu* tabs_ = nullptr;
    engine::Node* status_ = nullptr;
    std::string statusText_;
    CCAnimateLabel* coins_ = nullptr;
    bool coinsUp_ = true;
    vantorel::VnLabelBMFontAnimated* fancy_ = nullptr;
    vantorel::VnScrollPageLayer* pages_ = nullptr;
    std::vector<engine::Node*> pageDots_;
    vantorel::VnTableLayer* table_ = nullptr;
    CCLongTouchMenu* spinMenu_ = nullptr;
    CustomDropDownListBox::DropDownList* dropDown_ = nullptr;
    LevelPromptNode* levelBar_ = nullptr;
    engine::Node* experienceButton_ = nullptr;
    engine::RefPtr<CoinsRainNode> rain_;     // while it rains
    engine::RefPtr<FireWorkNode> fireworks_;  // while the show runs
    int particleType_ = 0;
    LevelProgress progress_{3, 20, 100};
};
