#pragma once
// The help screen of the current machine, in pages: the pays of the nine ordinary symbols, the
// special symbols and the scatter awards, the pay lines 25 to a page, and the game rules. Arrows
// and swipes turn the pages; the title, the page dots and the arrows follow the page layer.
// Everything is read from the machine and the bet in force when the alert is built.

#include <vector>

#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "ui/board/CCAlertBase.h"
#include "ui/label/VnLabelBMFont.h"
#include "ui/scroll/VnScrollPageLayer.h"

class PayTableAlert : public CCAlertBase, public vantorel::VnScrollPageLayerDelegate {
public:
    static constexpr int kLinesPerPage = 25;

    // Null without a current machine.
    static PayTableAlert* create();
    // Pages for a machine of `lineCount` lines: pays, symbols, the line pages, the rules.
    [[nodiscard]] static int pageCountFor(int lineCount) { return (lineCount - 1) / kLinesPerPage + 4; }
    // The title key of a page.
    [[nodiscard]] static const char* titleKeyFor(int page, int pages);

    bool load() override;
    void unload() override;
    bool createView() override;
    void scrollPageLayerWillScrollToPage(vantorel::VnScrollPageLayer* layer, int page) override;

    void onCloseCallback(engine::Ref* sender);
    void onLeftCallback(engine::Ref* sender);
    void onRightCallback(engine::Ref* sender);

    [[nodiscard]] vantorel::VnScrollPageLayer* getPageLayer() const { return pageLayer_; }
    [[nodiscard]] vantorel::VnLabelBMFont* getTitle() const { return title_; }
    [[nodiscard]] const std::vector<engine::Sprite*>& getDots() const { return dots_; }
    [[nodiscard]] engine::MenuItem* getLeftArrow() const { return arrows_[0]; }
    [[nodiscard]] engine::MenuItem* getRightArrow() const { return arrows_[1]; }
    [[nodiscard]] engine::MenuItem* getCloseButton() const { return closeButton_; }
    // The page layers' pages, left to right.
    [[nodiscard]] const std::vector<engine::Node*>& getPages() const { return pages_; }
    // The note over the symbol cards on the first page.
    [[nodiscard]] vantorel::VnLabelBMFont* getPayNote() const { return note_; }

private:
    PayTableAlert() = default;
    void buildPayPage(engine::Node* page);
    void buildSymbolPage(engine::Node* page);
    void buildLinePage(engine::Node* page, int first, int lineCount);
    void buildRulesPage(engine::Node* page);
    // A pay row on a card: "n." in digits and the pay in the pay-table font.
    engine::Node* payRow(int symbols, int pay);

    vantorel::VnScrollPageLayer* pageLayer_ = nullptr;  // child (in the background)
    std::vector<engine::Sprite*> dots_;                 // children (in the background)
    vantorel::VnLabelBMFont* title_ = nullptr;          // child (in the background)
    engine::MenuItem* arrows_[2] = {nullptr, nullptr};  // left, right, in the arrows' menu
    engine::MenuItem* closeButton_ = nullptr;           // in the alert's menu
    std::vector<engine::Node*> pages_;                  // in the page layer
    vantorel::VnLabelBMFont* note_ = nullptr;           // on the first page
    int pageCount_ = 0;
};
