#pragma once
// The reel editor of the player's current machine: a pushed scene with one SymbolItem per reel
// and symbol type, counting that symbol's stops on that reel (a tall wild counts once). "生成"
// builds the five strips from the counts and opens the simulation screen on them; "PayTable"
// and "Bonus" open the two editors; "导出" writes the strips, the pay table and the bonus
// settings where the game reads them in editor mode; "Return" pops back to the game.
//
// A strip shorter than the cells a spin reads is refused: its counts turn red, no reel changes
// (all five are checked before any is replaced) and the old strips stay. Every write of the
// export is checked; a failure is said on screen and in the log.

#include <string>
#include <vector>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "ui/board/CCLayerBoard.h"

class SymbolItem;
class ResultAlert;
class PayTableEditorAlert;
class BonusEditorAlert;

class VisualEditorLayer : public CCLayerBoard {
public:
    static constexpr int kReels = 5;
    static constexpr int kSymbolTypes = 13;

    static engine::Scene* sceneWithSlotsIndex(int machineIndex);
    static VisualEditorLayer* createWithSlotsIndex(int machineIndex);
    ~VisualEditorLayer() override;
    bool initWithSlotsIndex(int machineIndex);
    bool load() override;
    bool createView() override;

    // "生成": builds the strips and shows the simulation screen; null when a strip is refused.
    ResultAlert* onResultCallback(engine::Ref* sender = nullptr);
    PayTableEditorAlert* onPayTable(engine::Ref* sender = nullptr);
    BonusEditorAlert* onBonus(engine::Ref* sender = nullptr);
    // "导出": true when every file was written.
    bool onExport(engine::Ref* sender = nullptr);
    void onReturn(engine::Ref* sender = nullptr);

    // Builds the five strips from the counts: false (the short reels red, nothing changed) when
    // one would be shorter than a spin's cells.
    bool buildStrips();
    // The stops a reel's counts give, tall wilds at their full height.
    [[nodiscard]] int stripLength(int reel) const;
    [[nodiscard]] static int shortestStrip();

    [[nodiscard]] int getMachineIndex() const { return machineIndex_; }
    [[nodiscard]] SymbolItem* itemAt(int reel, int symbolType) const;
    [[nodiscard]] engine::Array* getStrips() const { return strips_; }
    [[nodiscard]] const std::string& getMessage() const { return message_->getString(); }
    // The files the last export wrote (full paths).
    [[nodiscard]] const std::vector<std::string>& getExported() const { return exported_; }
    [[nodiscard]] engine::MenuItem* getButton(const std::string& caption) const;

private:
    VisualEditorLayer() = default;
    void say(const std::string& text, bool failure);

    int machineIndex_ = 0;
    engine::Dictionary* counts_[kReels] = {};            // retained, symbol type text -> count text
    std::vector<std::vector<SymbolItem*>> items_;         // per reel, types 1..13 (children)
    engine::Array* strips_ = nullptr;                     // retained, the strips last built
    engine::LabelTTF* message_ = nullptr;                 // child
    std::vector<std::pair<std::string, engine::MenuItem*>> buttons_;
    std::vector<std::string> exported_;
};
