#pragma once
// The simulation screen of the current machine: a number of spins is typed, "test" adds a run
// of that many simulated spins to the machine's totals and "retest" starts them again, and the
// figures are listed exactly as the designers' tools print them. The runs go through the
// machine's own draw and evaluation with win control kept out, so the figures are the
// machine's own; the screen says so. The details view lists each symbol's return from the pay
// table and the strips. Leaving the screen clears the machine's totals.

#include <string>

#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "tools/screens/EditorParts.h"

class Slots;

// Spins a run takes when the box holds no usable number.
inline constexpr int kResultAlertDefaultSpins = 10000;

class ResultAlert : public toolscreens::ToolAlert, public engine::EditBoxDelegate {
public:
    static ResultAlert* create();

    bool createView() override;
    void onExit() override;

    // "test" (reset false) and "retest" (reset true): runs the typed number of spins. False,
    // with the box red and a message, when the typed digits do not fit an int.
    bool onTest(bool reset);
    // Lists every paying symbol's return per run length under "SYMBOL ... TOTAL".
    void showDetails();
    // Leaves the screen ("Return").
    void onReturn();

    // The spins a typed text asks for: a whole positive number, else the default; 0 when the
    // digits do not fit an int (refused).
    static int spinsFromText(const std::string& text);

    [[nodiscard]] engine::EditBox* getSpinsBox() const { return spinsBox_; }
    [[nodiscard]] const std::string& getResultText() const { return resultText_; }
    [[nodiscard]] const std::string& getDetailsText() const { return detailsText_; }
    [[nodiscard]] const std::string& getMessage() const { return message_->getString(); }
    [[nodiscard]] engine::MenuItem* getTestButton() const { return testButton_; }
    [[nodiscard]] engine::MenuItem* getRetestButton() const { return retestButton_; }

    // The line the screen shows about win control.
    static const char* winControlNotice();

private:
    ResultAlert() = default;
    [[nodiscard]] static Slots* machine();

    engine::EditBox* spinsBox_ = nullptr;    // child
    engine::LabelTTF* message_ = nullptr;    // child, red
    engine::LabelTTF* results_ = nullptr;    // child
    engine::Node* details_ = nullptr;        // child, the table's labels
    engine::MenuItem* testButton_ = nullptr;
    engine::MenuItem* retestButton_ = nullptr;
    std::string resultText_;
    std::string detailsText_;
};
