/*
 * Lays out the level bar on its background picture and keeps it in step with the player's level.
 * Each update reads the progress through the installed reader and works out the target ratio, then
 * either shows it at once or schedules a step for each frame. The steps keep no state of their
 * own: they read the bar's percentage and the level label's text, and write both back. A new
 * update can therefore take over from a fill that is still running.
 */
#include "ui/effect/LevelPromptNode.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "config/LocalizedNames.h"
#include "config/VnResNumber.h"
#include "config/VnResPoint.h"
#include "engine/scene/SpriteFrame.h"

using vantorel::kVnResolution1536x2048;
using vantorel::kVnResolutionBaseDesign;

namespace {

constexpr const char* kBackgroundFrame = "LevelPrompt/bg_level.png";
constexpr const char* kBarFrame = "LevelPrompt/bar_level.png";
constexpr const char* kStarFrame = "LevelPrompt/icon_star.png";
constexpr const char* kTexture = "Common/LevelPrompt.pvr.ccz";
constexpr const char* kProgressKey = "LevelPromptNode.progress";
constexpr int kBarZ = 1, kStarZ = 2, kLevelZ = 3, kPercentZ = 10;

// A local static is built on first use, so the reader can be installed or asked for even while
// other globals are being set up.
LevelProgressReader& reader() {
    static LevelProgressReader installed;
    return installed;
}

engine::Sprite* frameSprite(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->hasSpriteFrame(name) ? engine::Sprite::createWithSpriteFrameName(name)
                                                                         : nullptr;
}

// The fraction is cut off, not rounded: 0.999 gives "99%", and "100%" needs a ratio of 1.
std::string percentText(float ratio) {
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", int(ratio * 100));
    return text;
}

}  // namespace

void LevelPromptNode::setLevelProgressReader(LevelProgressReader r) { reader() = std::move(r); }

LevelProgress LevelPromptNode::readLevelProgress() { return reader() ? reader()() : LevelProgress{}; }

LevelPromptNode* LevelPromptNode::create() {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (!frames->hasSpriteFrame(kBackgroundFrame)) return nullptr;
    auto* node = new LevelPromptNode();
    // The background must be set first, because init() places the children by the content size it
    // gives.
    if (!node->initWithSpriteFrame(frames->spriteFrameByName(kBackgroundFrame)) || !node->init()) {
        delete node;
        return nullptr;
    }
    return engine::autoreleased(node);
}

bool LevelPromptNode::init() {
    const engine::Size size = getContentSize();
    const float w = size.width;

    levelLabel_ = CCAnimateLabel::create("0", "LevelPrompt/LevelNum/", kTexture);
    levelLabel_->setLabelFormat(LabelFormatInteger);
    levelLabel_->setCharacterOffset(engine::Point(-2, 0));
    addChild(levelLabel_, kLevelZ);

    // The caption is centred on the bar whatever the resolution; only its height is laid out
    // per resolution.
    levelCaption_ = frameSprite(vantorel::getLocalizedTextureName("LevelPrompt/str_level_lv", ".png"));
    if (levelCaption_) {
        const float y = vantorel::VnResNumber::create({{kVnResolution1536x2048, 180.0f}, {kVnResolutionBaseDesign, 180.0f}})
                            ->floatValue();
        levelCaption_->setPosition(w / 2, y);
        addChild(levelCaption_);
    }

    engine::Sprite* bar = frameSprite(kBarFrame);
    // An empty sprite stands in for a missing picture, so the bar exists for the code that uses it
    // unchecked.
    progressBar_ = engine::ProgressTimer::create(bar ? bar : engine::Sprite::create());
    progressBar_->setType(engine::ProgressTimerType::Bar);
    progressBar_->setAnchorPoint({0.5f, 0.5f});
    // Together with the change rate of 1 across and 0 up, this makes the bar grow from its left
    // edge at full height.
    progressBar_->setMidpoint({0, 0});
    progressBar_->setBarChangeRate({1, 0});
    const engine::Point barAt =
        vantorel::VnResPoint::create({{kVnResolution1536x2048, {187, 43}}, {kVnResolutionBaseDesign, {177, 41}}})->getPoint();
    progressBar_->setPosition(barAt);
    addChild(progressBar_, kBarZ);

    percentLabel_ = CCAnimateLabel::create("", "LevelPrompt/LevelPercentNum/", kTexture);
    const engine::Point percentOffset = vantorel::VnResPoint::create({{kVnResolution1536x2048, {0, -3}}})->getPoint();
    percentLabel_->setPosition(barAt + percentOffset);
    addChild(percentLabel_, kPercentZ);

    star_ = frameSprite(kStarFrame);
    // The star marks where flying stars head, so it needs a position even without a picture.
    if (!star_) star_ = engine::Sprite::create();
    star_->setPosition(
        vantorel::VnResPoint::create({{kVnResolution1536x2048, {40, 43}}, {kVnResolutionBaseDesign, {40, 43}}})->getPoint());
    addChild(star_, kStarZ);

    // Replaces the placeholder texts with the player's real numbers before the bar is first seen.
    updateLevel(false);
    return true;
}

bool LevelPromptNode::isFilling() const { return isScheduled(kProgressKey); }

void LevelPromptNode::showRatio(float ratio) {
    progressBar_->setPercentage(ratio * 100);
    percentLabel_->setString(percentText(ratio));
}

void LevelPromptNode::updateLevel(bool animated) {
    const LevelProgress progress = readLevelProgress();
    level_ = progress.level;
    // In floating point: whole-number division would give 0 for every part-filled level. A level
    // that needs no experience cannot occur; it shows an empty bar rather than dividing by 0.
    targetRatio_ = progress.nextLevelMaxExp > 0 ? float(progress.currentLevelExp) / float(progress.nextLevelMaxExp) : 0.0f;
    const engine::Size size = getContentSize();
    levelLabel_->setPosition(size.width / 2, size.height / 2);
    if (!animated) {
        unschedule(kProgressKey);
        levelLabel_->setString(std::to_string(level_));
        showRatio(targetRatio_);
        return;
    }
    unschedule(kProgressKey);
    // The fill goes on from wherever the bar stands now. Dropping the old schedule first leaves
    // one step per frame, so the speed doesn't change when updates follow each other quickly.
    schedule([this](float dt) { progressStep(dt); }, kProgressKey);
}

void LevelPromptNode::progressStep(float dt) {
    // The bar fills at 100 % per second.
    float p = progressBar_->getPercentage() / 100 + dt;
    // The label's text is the level reached so far in the animation, while level_ is the one to
    // reach.
    const int shown = std::atoi(levelLabel_->getString().c_str());
    if (shown < level_) {
        // With level 3 shown, level 4 to reach, the bar at 0.95 and a dt of 0.1, p is 1.05: the
        // label turns to 4 and the bar goes on from 0.05.
        if (p > 1) {  // one level per whole fill
            p -= 1;
            levelLabel_->setString(std::to_string(shown + 1));
        }
    } else if (p >= targetRatio_) {
        // The exact target is shown rather than p, which usually overshoots it by part of a step.
        // A target below the current bar on the same level is also reached here, in a single step.
        showRatio(targetRatio_);
        unschedule(kProgressKey);
        return;
    }
    showRatio(p);
}

engine::Point LevelPromptNode::getStarWorldPosition() const { return convertToWorldSpace(star_->getPosition()); }
