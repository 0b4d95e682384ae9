/*
 * Lays out the editing widgets for one bonus game from a private copy of its settings and carries
 * the typed values back. createView makes the copy and setBunos fills either colours_ or turns_,
 * whose positions mirror the settings' own numbering. isLegal reads those widgets into a second
 * copy and swaps it in on success; onReturn and onTest both start with it before handing the game
 * a further copy. cursor_ is the running layout height, and setBunos leaves it under the message
 * line, where onTest places its figures.
 */
#include "tools/screens/BonusEditorAlert.h"

#include <cstdlib>

#include "engine/core/Array.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Value.h"
#include "model/rules/BonusA.h"
#include "model/rules/BonusHandler.h"
#include "ui/menu/CustomDropDownListBox.h"

using CustomDropDownListBox::DropDownList;
using toolscreens::res;
using toolscreens::textLabel;

namespace {
constexpr int kTurns = 9;
constexpr int kChestCoins = 2;  // the chest kind whose count is coins
// Window points between the columns of game B's test grid: nine fit a landscape window.
constexpr float kGridPitch = 140;
// These are the settings' keys and also the order of a colour's boxes, so the index m means the
// same in setBunos and isLegal.
const char* const kFields[] = {"Count", "Reward", "Weight"};
// The order is part of the saved data: the selected index is written as the chest's Type, and
// kChestCoins must stay the index of the coins entry.
const char* const kChestKinds[] = {"结束", "翻倍", "金币"};

}  // namespace

BonusEditorAlert* BonusEditorAlert::create(int bonusIndex) { return buildToolAlert(new BonusEditorAlert(bonusIndex)); }

// Drops the one reference held on the current copy; config_ is null when the game had no settings
// for this bonus.
BonusEditorAlert::~BonusEditorAlert() {
    if (config_) config_->release();
}

bool BonusEditorAlert::createView() {
    // A repeated call must stop here, or it would add the widgets again and overwrite config_
    // without releasing it.
    if (getLayerCreated()) return true;
    ToolAlert::createView();
    // The copy: nothing typed here reaches the game until a whole check passes.
    engine::Dictionary* live = BonusHandler::getInstance()->getBonusCfg(bonusIndex_);
    config_ = live ? live->deepCopy() : nullptr;
    if (config_) config_->retain();
    setBunos(bonusIndex_);
    return true;
}

// Rows run downwards from the top edge. Labels and boxes are anchored at their top left corner, so
// cursor_ is the top of the current row.
void BonusEditorAlert::setBunos(int bonusIndex) {
    const engine::Size win = getWinSize();
    const float X = res(330), R = res(80), text = res(50);
    cursor_ = win.height - 10;
    auto label = [this](const std::string& s, const engine::Point& at, const engine::Color3B& color = toolscreens::kBlack) {
        engine::LabelTTF* made = textLabel(s, res(50), color);
        made->setAnchorPoint({0, 1});
        made->setPosition(at);
        addChild(made, 1);
        return made;
    };
    if (bonusIndex == 0 && config_) {
        for (int i = 0; i < 4; ++i) label(engine::stringf("Symbol %c", 'A' + i), {X + X * float(i), cursor_});
        cursor_ -= R;
        // Four rows exist before any box does, so a colour missing from the settings leaves an
        // empty row and the later colours keep their index.
        colours_.assign(4, {});
        for (int c = 1; c <= 4; ++c) {
            auto* entry = dynamic_cast<engine::Dictionary*>(config_->objectForKey(engine::stringf("%d", c)));
            if (!entry) continue;
            for (int m = 0; m < 3; ++m) {
                engine::EditBox* box = toolscreens::numberBox({res(300), res(70)}, engine::stringf("%d", toolscreens::intAt(entry, kFields[m])), this);
                box->setAnchorPoint({0, 1});
                // Boxes are placed by column without moving cursor_; the field labels below then
                // walk down the same three rows. Colour 3's Weight lands at three times X, two
                // rows down.
                box->setPosition(X + X * float(c - 1), cursor_ - R * float(m));
                addChild(box, 1);
                colours_[std::size_t(c - 1)].push_back(box);
            }
        }
        for (const char* field : kFields) {
            label(field, {0, cursor_});
            cursor_ -= R;
        }
    } else if (bonusIndex == 1 && config_) {
        turns_.assign(kTurns, {});
        for (int t = 1; t <= kTurns; ++t) {
            label(engine::stringf("%d", t), {0, cursor_});
            auto* chests = dynamic_cast<engine::Array*>(config_->objectForKey(engine::stringf("%d", t)));
            // A turn without an array gets no chests but keeps its row in turns_, so turn t stays
            // at index t - 1.
            for (std::size_t s = 0; chests && s < chests->count(); ++s) {
                auto* chest = dynamic_cast<engine::Dictionary*>(chests->objectAtIndex(s));
                DropDownList* list = DropDownList::create(textLabel("", text, toolscreens::kBlue), {res(300), res(70)});
                for (const char* kind : kChestKinds) list->addLabel(textLabel(kind, text));
                list->setSelectedIndex(toolscreens::intAt(chest, "Type"));
                list->setTarget(this, menu_selector(BonusEditorAlert::onDropMenu));
                list->setPosition(0.3f * X + X * float(s), cursor_ - R);
                // Turn 1 is drawn at 100 and turn 9 at 92, which also keeps the lists above the
                // boxes and labels at 1.
                addChild(list, 101 - t);  // an opened list covers the turns below it
                engine::EditBox* box = toolscreens::numberBox({res(300), res(70)}, engine::stringf("%d", toolscreens::intAt(chest, "Count")), this);
                box->setAnchorPoint({0, 1});
                box->setPosition(X + X * float(s), cursor_);
                box->setVisible(list->getSelectedIndex() == kChestCoins);
                addChild(box, 1);
                // Pushed in the settings' order, because isLegal writes entry s back to chest s of
                // the same turn.
                turns_[std::size_t(t - 1)].push_back({list, box});
            }
            cursor_ -= R;
        }
    }
    message_ = label("", {0, cursor_}, toolscreens::kRed);
    cursor_ -= R;
    addButton("Return", res(100), {win.width - 20, 20}, {1, 0}, [this] { onReturn(); });
    addButton("Test", res(100), {20, 20}, {0, 0}, [this] { onTest(); });
}

// Colours count from 1 and fields from 0, so colourBox(2, 0) is colours_[1][0]. Null comes back
// for a number out of range and for a colour whose settings were missing.
engine::EditBox* BonusEditorAlert::colourBox(int colour, int field) const {
    if (colour < 1 || colour > int(colours_.size())) return nullptr;
    const auto& row = colours_[std::size_t(colour - 1)];
    return field >= 0 && field < int(row.size()) ? row[std::size_t(field)] : nullptr;
}

DropDownList* BonusEditorAlert::chestList(int turn, int chest) const {
    if (turn < 1 || turn > int(turns_.size()) || chest < 0 || chest >= int(turns_[std::size_t(turn - 1)].size())) return nullptr;
    return turns_[std::size_t(turn - 1)][std::size_t(chest)].list;
}

engine::EditBox* BonusEditorAlert::chestBox(int turn, int chest) const {
    if (turn < 1 || turn > int(turns_.size()) || chest < 0 || chest >= int(turns_[std::size_t(turn - 1)].size())) return nullptr;
    return turns_[std::size_t(turn - 1)][std::size_t(chest)].box;
}

// The sender is matched against the stored lists to find its box. Hiding a box leaves its text
// alone, so switching back to coins shows the earlier count.
void BonusEditorAlert::onDropMenu(engine::Ref* sender) {
    for (auto& turn : turns_)
        for (Chest& chest : turn)
            if (chest.list == sender) chest.box->setVisible(chest.list->getSelectedIndex() == kChestCoins);
}

bool BonusEditorAlert::isLegal() {
    // Without settings, or for a bonus other than the two games, there is nothing to check, and
    // callers must still expect a null config_ after a pass.
    if (!config_ || (bonusIndex_ != 0 && bonusIndex_ != 1)) return true;
    engine::Dictionary* checked = config_->deepCopy();
    bool ok = true;
    if (bonusIndex_ == 0) {
        int total = 0;
        for (std::size_t c = 0; c < colours_.size(); ++c) {
            auto* entry = dynamic_cast<engine::Dictionary*>(checked->objectForKey(engine::stringf("%zu", c + 1)));
            for (std::size_t m = 0; entry && m < colours_[c].size(); ++m) {
                int value = 0;
                // A failed box doesn't end the loop, so the remaining boxes are still read in the
                // same pass. An unreadable Count adds nothing to the total.
                if (!toolscreens::readBox(colours_[c][m], &value)) {
                    ok = false;
                    continue;
                }
                entry->setObject(engine::String::createWithFormat("%d", value), kFields[m]);
                // Reward and Weight need only be readable; the sum and the minimum concern Count.
                // Counts of 5, 5, 5 and 4 make 19 and are refused, while four fives reach 20.
                if (m != 0) continue;
                total += value;
                // A colour must hold the diamonds that end the game on it, or a game planned
                // to end there could never be filled.
                if (value < BonusA::getEndDiamondCount(int(c + 1))) {
                    colours_[c][m]->setFontColor(toolscreens::kRed);
                    ok = false;
                }
            }
        }
        // The game fills every jar from these counts, so they must cover the 20 jars; the
        // shipped settings hold 21.
        if (total < kJarCount) ok = false;
        message_->setString(ok ? "" : kGameAMessage);
    } else {
        for (std::size_t t = 0; t < turns_.size(); ++t) {
            auto* chests = dynamic_cast<engine::Array*>(checked->objectForKey(engine::stringf("%zu", t + 1)));
            for (std::size_t s = 0; chests && s < turns_[t].size(); ++s) {
                auto* chest = dynamic_cast<engine::Dictionary*>(chests->objectAtIndex(s));
                if (!chest) continue;
                // Written before the count is checked, which is harmless: after a failure the
                // whole checked copy is dropped.
                chest->setObject(engine::String::createWithFormat("%d", turns_[t][s].list->getSelectedIndex()), "Type");
                int value = 0;
                // A hidden box is checked too: its text is kept in the settings.
                if (!toolscreens::readBox(turns_[t][s].box, &value)) {
                    ok = false;
                    continue;
                }
                chest->setObject(engine::String::createWithFormat("%d", value), "Count");
            }
        }
        message_->setString(ok ? "" : kGameBMessage);
    }
    if (ok) {
        // The new copy is retained to outlive this call, and the old one gives up its reference. A
        // pointer taken earlier from getConfiguration may be dead after a passing check.
        checked->retain();
        config_->release();
        config_ = checked;
    }
    return ok;
}

// A refused check returns false and leaves the alert open with its message showing.
bool BonusEditorAlert::onReturn() {
    if (!isLegal()) return false;
    // The game keeps what it is given: hand it a copy, so later edits here stay ours.
    if (config_) BonusHandler::getInstance()->alertBonusCfg(bonusIndex_, config_->deepCopy());
    if (!isDidDismiss()) dismiss(false);
    return true;
}

// The label is kept so the next test can remove it, and the text is stored at the same index for
// getResultTexts.
void BonusEditorAlert::addResult(const std::string& text, const engine::Point& at) {
    engine::LabelTTF* label = textLabel(text, res(50));
    label->setAnchorPoint({0, 1});
    label->setPosition(at);
    addChild(label, 1);
    results_.push_back(label);
    resultTexts_.push_back(text);
}

bool BonusEditorAlert::onTest() {
    if (!isLegal()) return false;
    // Reached only after a passing check, so a refused one leaves the previous test's figures on
    // screen.
    for (engine::Node* label : results_) label->removeFromParentAndCleanup(true);
    results_.clear();
    resultTexts_.clear();
    if (!config_) return true;
    BonusHandler* handler = BonusHandler::getInstance();
    // doTest receives just the index, so the edited settings have to be handed over before it
    // runs.
    handler->alertBonusCfg(bonusIndex_, config_->deepCopy());
    engine::Dictionary* test = handler->doTest(bonusIndex_);
    if (!test) return true;
    const float R = res(80);
    // A figure absent from the test's answer reads as 0.
    auto number = [test](const char* key) {
        const engine::String* s = test->stringForKey(key);
        return s ? std::strtod(s->getCString(), nullptr) : 0.0;
    };
    if (bonusIndex_ == 0) {
        // Game A's figures are narrowed to float first, so the last of the eight printed decimals
        // may be rounding noise; game B's print the full double.
        addResult(engine::stringf("中奖收益期望: %0.8f", double(float(number("expect")))), {0, cursor_ - R});
        addResult(engine::stringf("验证收益期望: %0.8f", double(float(number("test")))), {0, cursor_ - 2 * R});
    } else {
        const char* rows[] = {"EndTurnExpect", "CountSum", "ExpectCountAfterEndEachTurn"};
        for (int row = 0; row < 3; ++row) {
            auto* values = dynamic_cast<engine::Array*>(test->objectForKey(rows[row]));
            // At most nine columns are shown, the last starting at 1120 points.
            for (std::size_t k = 0; values && k < values->count() && k < 9; ++k) {
                auto* s = dynamic_cast<engine::String*>(values->objectAtIndex(k));
                // An entry that isn't a string still adds an empty label, so the texts after it
                // keep their place. The three arrays take the rows at 0, 1 and 2 times R, which is
                // why the single figures start at 3.
                addResult(s ? s->getCString() : "", {kGridPitch * float(k), cursor_ - R * float(row)});
            }
        }
        addResult(engine::stringf("期望: %0.8f", number("expect")), {0, cursor_ - 3 * R});
        addResult(engine::stringf("平均结束轮数期望: %0.8f", number("endTurnCountExpect")), {0, cursor_ - 4 * R});
        addResult(engine::stringf("验证期望: %0.8f", number("test")), {0, cursor_ - 5 * R});
        addResult(engine::stringf("平均结束轮数: %0.8f", number("endTurnCountTest")), {0, cursor_ - 6 * R});
    }
    return true;
}
