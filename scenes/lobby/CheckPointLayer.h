#pragma once
// The level map the lobby scrolls: the machines along a path from left to right, and between
// two neighbours an arc of nine level circles, so that entry 10 k is machine k and entries
// 10 k + 1 .. 10 k + 9 are circles.

#include "engine/core/Array.h"
#include "engine/scene/Layer.h"
#include "scenes/lobby/CheckPointEnterNode.h"

class CheckPointLayer : public engine::Layer {
public:
    // Null when the configuration has no machine.
    static CheckPointLayer* createWithDelegate(CheckPointEnterNodeDelegate* delegate);
    ~CheckPointLayer() override;
    bool init() override;

    // The enter type a machine's node starts in: open in editor mode (except coming-soon
    // entries, which have no reels or art to open), coming soon past the playable machines,
    // locked below the unlock level, to be downloaded when the machine needs it, else open.
    static CPEnterNodeType enterTypeFor(int index, int playableCount, int level, int unlockLevel, bool needsDownload,
                                        bool editorMode);

    // The position of a machine's node; (0, 0) when there is none.
    [[nodiscard]] engine::Point getHeroPoint(int machine) const;
    // The machine nodes, in machine order.
    [[nodiscard]] engine::Array* getSlotsNodes() const { return machines_; }
    // Every entry (machines and circles) in map order.
    [[nodiscard]] engine::Array* getArrayForArrow() const { return entries_; }
    [[nodiscard]] CheckPointEnterNode* getEnterNode(int machine) const;

private:
    CheckPointLayer() = default;
    bool initNodeWithDelegate(CheckPointEnterNodeDelegate* delegate);

    engine::Array* machines_ = nullptr;  // retained
    engine::Array* entries_ = nullptr;   // retained
};
