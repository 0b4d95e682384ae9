/*
 * Animates the letter sprites that the base label has laid out. Effects either go through
 * stagger(), which builds one action per letter and starts it after a delay, or loop over
 * letters() themselves. The actions run on after the call returns. Entrances that move letters
 * take the present position as the landing place, so the layout must be settled before one starts.
 * The sprite list is gathered afresh on each call and not kept.
 */
#include "ui/label/VnLabelBMFontAnimated.h"

#include <cmath>

#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/core/Array.h"
#include "engine/run/Director.h"
#include "kit/VnRandomHelper.h"

namespace vantorel {

using engine::FiniteTimeAction;
using engine::Point;
using engine::Sprite;

namespace {
constexpr float kFlyInSeconds = 1.0f;
constexpr float kSwellSeconds = 0.2f;
constexpr float kSwellScale = 1.5f;
constexpr float kRainbowStep = 0.2f;  // seconds per colour
constexpr float kFlyPastStagger = 0.7f;
constexpr float kPi = 3.14159265358979f;
}  // namespace

// The label is deleted by hand when set-up fails, as it joins the autorelease pool only on
// success. The caller has to retain it or add it to a parent.
VnLabelBMFontAnimated* VnLabelBMFontAnimated::create(const std::string& text, const std::string& fntFile, float width,
                                                     engine::TextHAlignment alignment) {
    auto* label = new VnLabelBMFontAnimated();
    if (!label->initWithString(text, fntFile, width, alignment, {})) {
        delete label;
        return nullptr;
    }
    return engine::autoreleased(label);
}

// Characters for which letterAt() gives null are left out, so positions here can differ from
// character indices: if the second of three has no sprite, index 1 is the third character. The
// single-letter methods count in this list.
std::vector<Sprite*> VnLabelBMFontAnimated::letters() const {
    std::vector<Sprite*> out;
    for (std::size_t i = 0; i < getDisplayedText().size(); ++i)
        if (Sprite* letter = letterAt(i)) out.push_back(letter);
    return out;
}

// --- single letters and all letters ------------------------------------------------------------

void VnLabelBMFontAnimated::setCharScale(int index, float scale) {
    auto all = letters();
    if (index >= 0 && std::size_t(index) < all.size()) all[index]->setScale(scale);
}

void VnLabelBMFontAnimated::setCharOpacity(int index, std::uint8_t opacity) {
    auto all = letters();
    if (index >= 0 && std::size_t(index) < all.size()) all[index]->setOpacity(opacity);
}

void VnLabelBMFontAnimated::setCharRotation(int index, float degrees) {
    auto all = letters();
    if (index >= 0 && std::size_t(index) < all.size()) all[index]->setRotation(degrees);
}

void VnLabelBMFontAnimated::setAllCharsScale(float scale) {
    for (Sprite* s : letters()) s->setScale(scale);
}

void VnLabelBMFontAnimated::setAllCharsOpacity(std::uint8_t opacity) {
    for (Sprite* s : letters()) s->setOpacity(opacity);
}

void VnLabelBMFontAnimated::setAllCharsRotation(float degrees) {
    for (Sprite* s : letters()) s->setRotation(degrees);
}

void VnLabelBMFontAnimated::offsetAllCharsPositionBy(const Point& offset) {
    for (Sprite* s : letters()) s->setPosition(s->getPosition() + offset);
}

void VnLabelBMFontAnimated::runActionOnSpriteAtIndex(int index, FiniteTimeAction* action) {
    auto all = letters();
    if (action && index >= 0 && std::size_t(index) < all.size()) all[index]->runAction(action);
}

// Letters stay where they are, without being taken to their end state, and a callback or removal
// still waiting in a sequence is dropped. Actions run on the label itself, as in animateInSpin(),
// go on.
void VnLabelBMFontAnimated::stopActionsOnAllSprites() {
    for (Sprite* s : letters()) s->stopAllActions();
}

// `make` is called for each letter straight away, before any delay has passed, so it may set the
// letter's starting state and capture the caller's locals by reference. Only the returned action
// waits.
void VnLabelBMFontAnimated::stagger(float total, bool reverse, bool requireTwo, const LetterActionMaker& make,
                                    bool removeAtEnd, const Callback& call) {
    auto all = letters();
    const std::size_t n = all.size();
    if (n == 0 || (requireTwo && n < 2)) return;
    // Five letters and a total of 1 s give steps of 0.25 s, so the last letter starts at 1 s. A
    // lone letter gets 0, which avoids dividing by n - 1 = 0.
    const float step = n > 1 ? total / float(n - 1) : 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        // Reversed with five letters, i = 4 gets order 0 and starts first, while i = 0 gets order
        // 4 and counts as last.
        const std::size_t order = reverse ? n - 1 - i : i;  // position in the start order
        const bool last = order == n - 1;
        FiniteTimeAction* action = make(all[i], i);
        if (!action) continue;
        all[i]->runAction(engine::Sequence::create(
            engine::DelayTime::create(step * float(order)), action,
            last && call ? engine::CallFunc::create(call) : nullptr,
            last && removeAtEnd ? engine::RemoveSelf::create() : nullptr));
    }
}

// A total of 0 makes each delay 0, and requireTwo is false so that a lone letter is animated too.
// The maker is tested because calling an empty std::function throws.
void VnLabelBMFontAnimated::runActionOnAllSprites(const ActionMaker& make, bool removeAtEnd, const Callback& call) {
    if (make) stagger(0, false, false, [&](Sprite*, std::size_t) { return make(); }, removeAtEnd, call);
}

void VnLabelBMFontAnimated::runActionOnAllSpritesSequentially(const ActionMaker& make, float total, bool removeAtEnd,
                                                              const Callback& call) {
    if (make) stagger(total, false, true, [&](Sprite*, std::size_t) { return make(); }, removeAtEnd, call);
}

void VnLabelBMFontAnimated::runActionOnAllSpritesSequentiallyReverse(const ActionMaker& make, float total,
                                                                     bool removeAtEnd, const Callback& call) {
    if (make) stagger(total, true, true, [&](Sprite*, std::size_t) { return make(); }, removeAtEnd, call);
}

// --- entrances ---------------------------------------------------------------------------------

void VnLabelBMFontAnimated::animateInTypewriter(float t, bool removeAtEnd, const Callback& call) {
    // Scale 0 hides the letters until their turn; the zero-length ScaleTo then shows each at once.
    // With t = 1 and 11 letters, one appears every 0.1 s.
    setAllCharsScale(0);
    runActionOnAllSpritesSequentially([] { return engine::ScaleTo::create(0, 1); }, t, removeAtEnd, call);
}

void VnLabelBMFontAnimated::flyIn(float t, const Point& from, bool bounce) {
    stagger(t, false, false,
            [&](Sprite* letter, std::size_t) -> FiniteTimeAction* {
                // The resting place must be read before the shift, since the move ends there. The
                // shift happens at once, so letters wait at the far end during their delay.
                const Point place = letter->getPosition();
                letter->setPosition(place + from);
                auto* move = engine::MoveTo::create(kFlyInSeconds, place);
                return bounce ? static_cast<FiniteTimeAction*>(engine::EaseBounceOut::create(move))
                              : engine::EaseExponentialOut::create(move);
            },
            false, {});
}

namespace {
// One visible screen in the label's own units.
engine::Size screenInLabelUnits(const engine::Node* label) {
    // Letter positions are scaled by the label, so 960 points at scale 2 are 480 units. A scale of
    // 0 counts as 1 to avoid dividing by zero. Scales of the label's parents are not considered.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float sx = label->getScaleX() != 0 ? label->getScaleX() : 1;
    const float sy = label->getScaleY() != 0 ? label->getScaleY() : 1;
    return {visible.width / sx, visible.height / sy};
}
}  // namespace

void VnLabelBMFontAnimated::animateInFlyInFromLeft(float t) { flyIn(t, {-screenInLabelUnits(this).width, 0}, false); }
void VnLabelBMFontAnimated::animateInFlyInFromRight(float t) { flyIn(t, {screenInLabelUnits(this).width, 0}, false); }
void VnLabelBMFontAnimated::animateInFlyInFromTop(float t) { flyIn(t, {0, screenInLabelUnits(this).height}, false); }
void VnLabelBMFontAnimated::animateInFlyInFromBottom(float t) {
    flyIn(t, {0, -screenInLabelUnits(this).height}, false);
}
void VnLabelBMFontAnimated::animateInDropFromTop(float t) { flyIn(t, {0, screenInLabelUnits(this).height}, true); }

void VnLabelBMFontAnimated::animateInSwell(float t) {
    setAllCharsScale(0);
    animateSwell(t);
}

void VnLabelBMFontAnimated::animateSwell(float t) {
    runActionOnAllSpritesSequentially(
        [] {
            return engine::Sequence::create(engine::ScaleTo::create(kSwellSeconds, kSwellScale),
                                            engine::ScaleTo::create(kSwellSeconds, 1));
        },
        t);
}

// Here t is the length of the movement, and the letters go together. The first letter stays put
// and gives the starting x; y is kept, so letters of a wrapped text slide along their own line.
void VnLabelBMFontAnimated::animateInRevealFromLeft(float t) {
    auto all = letters();
    if (all.empty()) return;
    const float firstX = all.front()->getPositionX();
    for (std::size_t i = 1; i < all.size(); ++i) {
        Sprite* letter = all[i];
        const Point place = letter->getPosition();
        letter->setOpacity(0);
        letter->setPositionX(firstX);
        letter->runAction(engine::Spawn::create(engine::EaseExponentialOut::create(engine::MoveTo::create(t, place)),
                                                engine::EaseExponentialOut::create(engine::FadeIn::create(t))));
    }
}

void VnLabelBMFontAnimated::animateJump(float t, float height, float duration) {
    runActionOnAllSpritesSequentially([=] { return engine::JumpBy::create(duration, {0, 0}, height, 1); }, t);
}

// The two moves are relative and opposite, so a letter pushed by 10 comes back by 10 and ends
// where it began.
void VnLabelBMFontAnimated::animateStretchElastic(float stretchTime, float returnTime, float strength) {
    const float quarter = getContentSize().width * 0.25f;
    for (Sprite* letter : letters()) {
        const float dx = letter->getPositionX() < quarter ? -strength : strength;
        letter->runAction(engine::Sequence::create(
            engine::MoveBy::create(stretchTime, {dx, 0}),
            engine::EaseElasticOut::create(engine::MoveBy::create(returnTime, {-dx, 0}))));
    }
}

// Letters spread from the middle to their places while the label turns. Each letter turns the
// other way by the same angle, 720 degrees for two turns, so the rotations cancel out at the end.
// In between they differ, because only the label's turn is eased.
void VnLabelBMFontAnimated::animateInSpin(float t, int turns) {
    const float centreX = getContentSize().width * 0.5f;
    for (Sprite* letter : letters()) {
        const Point place = letter->getPosition();
        letter->setOpacity(0);
        letter->setPositionX(centreX);
        letter->runAction(engine::Spawn::create(engine::FadeIn::create(t), engine::MoveTo::create(t, place),
                                                engine::RotateBy::create(t, -360.0f * float(turns))));
    }
    runAction(engine::EaseSineOut::create(engine::RotateBy::create(t, 360.0f * float(turns))));
}

// The label fades in during the first quarter of t while the letters spiral inwards. `removeAtEnd`
// here removes the whole label, whereas in stagger() it removes a single letter.
void VnLabelBMFontAnimated::animateInVortex(float t, int turns, bool removeAtEnd, bool ghosts) {
    setOpacity(0);
    runAction(engine::FadeIn::create(t / 4));
    const Point centre(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    auto all = letters();
    for (std::size_t i = 0; i < all.size(); ++i) {
        Sprite* letter = all[i];
        const Point place = letter->getPosition();
        // Rounds vary by letter; a random tenth of a second (0 to 0.9) staggers the starts.
        const int rounds = std::max(1, turns + int(i % 3));
        const float delay = float(VnRandomHelper::randomIntBetween(0, 10)) / 10.0f;
        const float radius = std::max(getContentSize().width, 1.0f) * 0.5f;
        // Builds new actions on each call, as the letter and its ghosts need their own. After the
        // delay the legs add up to t: two rounds give 8 quarter turns plus the final leg, so t =
        // 1.8 makes each 0.2 s.
        auto path = [&](float extraDelay) {
            engine::Array* legs = engine::Array::create();
            legs->addObject(engine::DelayTime::create(delay + extraDelay));
            const int quarters = rounds * 4;
            const float leg = t / float(quarters + 1);
            for (int q = 1; q <= quarters; ++q) {
                // With 8 quarters the radius falls from 8/9 to 1/9 of its full size, and the leg
                // to the letter's place follows from there.
                const float shrink = 1.0f - float(q) / float(quarters + 1);
                const float angle = float(q) * kPi / 2;
                const Point p(centre.x + std::cos(angle) * radius * shrink, centre.y + std::sin(angle) * radius * shrink);
                legs->addObject(engine::EaseSineInOut::create(engine::MoveTo::create(leg, p)));
            }
            legs->addObject(engine::EaseSineInOut::create(engine::MoveTo::create(leg, place)));
            return engine::Sequence::createWithArray(legs);
        };
        letter->setPosition(centre + Point(radius, 0));
        letter->runAction(path(0));
        if (!ghosts || !letter->getTexture()) continue;
        // Ghosts follow the same path 0.05, 0.1 and 0.15 s behind the letter, below it in z-order,
        // at opacities 127, 85 and 63.
        for (int g = 1; g <= 3; ++g) {
            Sprite* ghost = Sprite::createWithTexture(letter->getTexture(), letter->getTextureRect());
            if (!ghost) continue;
            ghost->setPosition(letter->getPosition());
            ghost->setOpacity(std::uint8_t(255 / (g + 1)));
            getLettersNode()->addChild(ghost, -g);
            ghost->runAction(engine::Sequence::create(
                path(0.05f * float(g)), engine::FadeOut::create(0.2f), engine::RemoveSelf::create()));
        }
    }
    if (removeAtEnd) runAction(engine::Sequence::create(engine::DelayTime::create(3 * t), engine::RemoveSelf::create()));
}

// The last letter leads, since the letters travel to the right. One letter takes 0.6 + 0.3 + 0.2 +
// 0.2 + 0.6 = 1.9 s, so two or more take 2.6 s with the stagger. Each removes itself, so stagger()
// is not asked to; the label node stays.
void VnLabelBMFontAnimated::flyPastAndRemove() {
    const float width = screenInLabelUnits(this).width;
    stagger(kFlyPastStagger, true, false,
            [&](Sprite* letter, std::size_t) -> FiniteTimeAction* {
                const Point place = letter->getPosition();
                letter->setPosition(place - Point(width, 0));
                return engine::Sequence::create(
                    engine::EaseExponentialOut::create(engine::MoveTo::create(0.6f, place)),
                    engine::DelayTime::create(0.3f), engine::ScaleTo::create(kSwellSeconds, kSwellScale),
                    engine::ScaleTo::create(kSwellSeconds, 1),
                    engine::EaseExponentialIn::create(engine::MoveBy::create(0.6f, {width, 0})),
                    engine::RemoveSelf::create());
            },
            false, {});
}

// Eight tints of 0.2 s take 1.6 s per letter. The last is white, so an earlier tint of the letter
// is not restored.
void VnLabelBMFontAnimated::animateRainbow(float t) {
    runActionOnAllSpritesSequentially(
        [] {
            return engine::Sequence::create(
                engine::TintTo::create(kRainbowStep, 255, 0, 0), engine::TintTo::create(kRainbowStep, 255, 153, 51),
                engine::TintTo::create(kRainbowStep, 255, 255, 0), engine::TintTo::create(kRainbowStep, 0, 255, 0),
                engine::TintTo::create(kRainbowStep, 0, 0, 255), engine::TintTo::create(kRainbowStep, 102, 0, 204),
                engine::TintTo::create(kRainbowStep, 255, 51, 255), engine::TintTo::create(kRainbowStep, 255, 255, 255));
        },
        t);
}

}  // namespace vantorel
