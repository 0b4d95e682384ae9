#pragma once
// A bitmap-font label with letter-wise effects: per-letter scale, opacity and rotation, actions
// run on every letter (together or staggered) and a set of ready-made entrances and flourishes.
// Actions cannot be copied, so callers hand over a maker that builds one action per letter.

#include <functional>
#include <vector>

#include "engine/action/Action.h"
#include "ui/label/VnLabelBMFont.h"

namespace vantorel {

class VnLabelBMFontAnimated : public VnLabelBMFont {
public:
    using ActionMaker = std::function<engine::FiniteTimeAction*()>;
    using Callback = std::function<void()>;

    static VnLabelBMFontAnimated* create(const std::string& text, const std::string& fntFile, float width = -1,
                                         engine::TextHAlignment alignment = engine::TextHAlignment::Left);

    // One letter (ignored when the index is out of range), or every letter.
    void setCharScale(int index, float scale);
    void setCharOpacity(int index, std::uint8_t opacity);
    void setCharRotation(int index, float degrees);
    void setAllCharsScale(float scale);
    void setAllCharsOpacity(std::uint8_t opacity);
    void setAllCharsRotation(float degrees);
    void offsetAllCharsPositionBy(const engine::Point& offset);

    void runActionOnSpriteAtIndex(int index, engine::FiniteTimeAction* action);
    // A new action on every letter at once; the last letter's is followed by `call` and, when
    // asked, that letter's removal.
    void runActionOnAllSprites(const ActionMaker& make, bool removeAtEnd = false, const Callback& call = {});
    // Letter i starts total / (n - 1) x i seconds after the first (nothing for fewer than two
    // letters); the last letter carries the call and the removal.
    void runActionOnAllSpritesSequentially(const ActionMaker& make, float total, bool removeAtEnd = false,
                                           const Callback& call = {});
    // The same from the last letter to the first, which then carries the call and the removal.
    void runActionOnAllSpritesSequentiallyReverse(const ActionMaker& make, float total, bool removeAtEnd = false,
                                                  const Callback& call = {});
    void stopActionsOnAllSprites();

    // Entrances and flourishes; `t` is the stagger in seconds from the first letter to the last.
    void animateInTypewriter(float t, bool removeAtEnd = false, const Callback& call = {});
    void animateInFlyInFromLeft(float t);
    void animateInFlyInFromRight(float t);
    void animateInFlyInFromTop(float t);
    void animateInFlyInFromBottom(float t);
    void animateInDropFromTop(float t);
    void animateInSwell(float t);
    void animateSwell(float t);
    void animateInRevealFromLeft(float t);
    void animateJump(float t, float height, float duration);
    void animateStretchElastic(float stretchTime, float returnTime, float strength);
    void animateInSpin(float t, int turns);
    void animateInVortex(float t, int turns, bool removeAtEnd = false, bool ghosts = false);
    void flyPastAndRemove();
    void animateRainbow(float t);

    // The letters drawn now, in text order.
    [[nodiscard]] std::vector<engine::Sprite*> letters() const;

private:
    using LetterActionMaker = std::function<engine::FiniteTimeAction*(engine::Sprite* letter, std::size_t index)>;
    VnLabelBMFontAnimated() = default;
    // Runs a made action on each letter after its stagger delay (total / (n - 1) x position,
    // counted from the last letter when reversed); the letter that starts last carries `call`
    // and its own removal.
    void stagger(float total, bool reverse, bool requireTwo, const LetterActionMaker& make, bool removeAtEnd,
                 const Callback& call);
    void flyIn(float t, const engine::Point& from, bool bounce);
};

}  // namespace vantorel
