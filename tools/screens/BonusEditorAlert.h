#pragma once
// The bonus editor of a machine's bonus game: game A (index 0) by colour, its jar count,
// reward and weight; game B (index 1) by turn, each chest's kind (end, double, coins) and its
// coins. It edits a copy of the live settings: "Test" and "Return" take the copy over only
// when every box passes (game A: each colour holds at least the diamonds that end the game
// on it, and the counts cover the 20 jars), so a refused check changes nothing the game
// or an export would use. "Test" then shows the game's expected and simulated figures.

#include <string>
#include <vector>

#include "engine/core/Dictionary.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "tools/screens/EditorParts.h"

namespace CustomDropDownListBox {
class DropDownList;
}

class BonusEditorAlert : public toolscreens::ToolAlert, public engine::EditBoxDelegate {
public:
    // Game A's jars: the four counts must add up to this at least.
    static constexpr int kJarCount = 20;
    static constexpr const char* kGameAMessage = "不是数字，或者低于最小值，或者总数不为20";
    static constexpr const char* kGameBMessage = "非法的输入";

    static BonusEditorAlert* create(int bonusIndex);
    ~BonusEditorAlert() override;

    bool createView() override;
    // Checks every box against the copy; takes the checked values over only when all pass.
    bool isLegal();
    // Shows a chest's coins box exactly when its list says coins.
    void onDropMenu(engine::Ref* list);
    // Applies the settings to the game and closes, when they pass.
    bool onReturn();
    // Applies the settings and shows the game's figures, when they pass.
    bool onTest();

    [[nodiscard]] int getBonusIndex() const { return bonusIndex_; }
    // The edited copy (what the last passing check took over).
    [[nodiscard]] engine::Dictionary* getConfiguration() const { return config_; }
    [[nodiscard]] const std::string& getMessage() const { return message_->getString(); }
    // Game A: the box of colour 1..4, field 0 Count, 1 Reward, 2 Weight.
    [[nodiscard]] engine::EditBox* colourBox(int colour, int field) const;
    // Game B: a chest's list and coins box, turn 1..9, chest from 0.
    [[nodiscard]] CustomDropDownListBox::DropDownList* chestList(int turn, int chest) const;
    [[nodiscard]] engine::EditBox* chestBox(int turn, int chest) const;
    [[nodiscard]] const std::vector<std::string>& getResultTexts() const { return resultTexts_; }

private:
    explicit BonusEditorAlert(int bonusIndex) : bonusIndex_(bonusIndex) {}
    void setBunos(int bonusIndex);
    void addResult(const std::string& text, const engine::Point& at);

    struct Chest {
        CustomDropDownListBox::DropDownList* list = nullptr;  // child
        engine::EditBox* box = nullptr;                       // child
    };
    int bonusIndex_;
    engine::Dictionary* config_ = nullptr;  // retained, the edited copy
    std::vector<std::vector<engine::EditBox*>> colours_;  // game A, per colour Count, Reward, Weight
    std::vector<std::vector<Chest>> turns_;               // game B, per turn
    engine::LabelTTF* message_ = nullptr;                 // child
    std::vector<engine::Node*> results_;                  // children, the last test's labels
    std::vector<std::string> resultTexts_;
    float cursor_ = 0;
};
