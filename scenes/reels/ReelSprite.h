#pragma once
// One reel on screen: a column of symbol cells on a strip that runs down through the reel's
// window. A spin accelerates the strip, runs it at full speed, lets it reach the stop computed
// so the model's drawn symbols arrive in the window, overshoots by the bounce and springs back;
// on the tall-wild machine the column may then slide so a cut wild shows whole. Cells are kept
// in per-type pools and reused; the reel clips its drawing to its window.
//
// The reel's origin is the bottom middle of its window: cells stand centred on x = 0, cell n of
// the strip at y = (n - cells under the window) x cell height.
//
// Statuses per spin: 5 idle -> 1 starting -> 2 spinning -> 3 stopping -> 4 waiting for the
// wild fix -> 5.

#include <unordered_map>
#include <vector>

#include "engine/core/Array.h"
#include "engine/scene/Node.h"
#include "model/rules/Symbol.h"
#include "scenes/reels/ReelSpriteDelegate.h"
#include "scenes/reels/SymbolSprite.h"

enum ReelStatus : int {
    ReelStatusStarting = 1,
    ReelStatusSpinning = 2,
    ReelStatusStopping = 3,
    ReelStatusFixWild = 4,
    ReelStatusIdle = 5,
};

// How a machine's reels move: per-resolution numbers, points and seconds.
struct ReelMotion {
    float startSpeed = 0;    // points per second
    float acceleration = 0;  // points per second squared
    float deceleration = 0;  // points per second squared while stopping
    float bounce = 0;        // points past the stop, sprung back over 0.2 s

    // The numbers of a machine for the current resolution; a machine without numbers of its own
    // moves as machine 0 does (its reels would otherwise never stop).
    static ReelMotion forMachine(int machineIndex);
};

class ReelSprite : public engine::Node {
public:
    static constexpr int kStripZOrder = 10;
    static constexpr int kArrowZOrder = 1;
    static constexpr int kArrowCount = 6;
    static constexpr float kBounceSeconds = 0.2f;
    static constexpr float kFixPause = 0.4f;         // seconds before the wild slide
    static constexpr float kFixSecondsPerCell = 0.4f;

    static ReelSprite* create(int reelIndex, int rows);
    ~ReelSprite() override;
    bool initWithReel(int reelIndex, int rows);

    // The window's scissor, in and out.
    virtual void beforeDraw(engine::Renderer& renderer);
    virtual void afterDraw(engine::Renderer& renderer);
    [[nodiscard]] virtual ReelStatus getReelStatus() const { return reelStatus_; }
    virtual void setReelStatus(ReelStatus status) { reelStatus_ = status; }
    [[nodiscard]] virtual ReelSpriteDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(ReelSpriteDelegate* delegate) { delegate_ = delegate; }
    [[nodiscard]] virtual bool getStop() const { return stop_; }
    virtual void setStop(bool stop) { stop_ = stop; }
    [[nodiscard]] virtual bool isReadyFixWild() const { return readyFixWild_; }
    virtual void setReadyFixWild(bool ready) { readyFixWild_ = ready; }
    virtual void markReadyFixWild() { readyFixWild_ = true; }
    virtual void clearReadyFixWild() { readyFixWild_ = false; }

    // Starts a spin (from rest only); the flag is not used.
    void startSpinAction(bool unused);
    // Quick stop: the reel stops after as few cells as it can (once per spin).
    void stopSpinAction();
    // Called when every reel waits for the wild fix.
    void fixWild();
    // At rest with the spin's symbols; tells the delegate the reel stopped.
    void reset();
    // Every cell ends its win animation.
    void endLinesResult();
    // The visible cells, bottom row first (a new array).
    [[nodiscard]] engine::Array* getSymbolsSpriteArray() const;
    // The visible cell of a pay line on this reel, or null.
    [[nodiscard]] SymbolSprite* getSymbolSpriteOnLines(int line) const;
    // The strip's cells, bottom to top.
    [[nodiscard]] engine::Array* getAllSymbolsSprite() const { return symbols_; }
    // Cell i of the spin's symbols on this reel (hidden cells included), or null.
    [[nodiscard]] Symbol* getSpinSymbol(int i) const;
    // The stop sound (not for a quick-stopped reel other than the first).
    void playSpinEffect();

    void update(float dt) override;
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;

    // For tests and tools.
    [[nodiscard]] int getReelIndex() const { return reelIndex_; }
    [[nodiscard]] int getRows() const { return rows_; }
    [[nodiscard]] int getStopTarget() const { return stopTarget_; }
    [[nodiscard]] int getNextCellNumber() const { return nextCellNumber_; }
    [[nodiscard]] float getSpeed() const { return speed_; }
    [[nodiscard]] float getCellHeight() const { return cellHeight_; }
    [[nodiscard]] int getCellsUnder() const { return under_; }
    [[nodiscard]] engine::Node* getStrip() const { return strip_; }
    [[nodiscard]] const ReelMotion& getMotion() const { return motion_; }
    [[nodiscard]] bool isQuickStopped() const { return quickStopped_; }
    // The reel's window in world design points.
    [[nodiscard]] engine::Rect windowInWorld() const;
    // Idle cells waiting in the pools.
    [[nodiscard]] std::size_t pooledCellCount() const;

private:
    ReelSprite() = default;
    // Adds a cell on top of the strip: of `symbol`, or during a spin of the cell number's spin
    // symbol or a random one.
    void addSymbolSprite(Symbol* symbol);
    // Sends the cells that ran off the bottom back to their pools, adding one on top for each.
    void updateSymbolNodePosition();
    void setReelSpinCount(bool quick);
    void didStopSpinBeforeFixWild();
    [[nodiscard]] float stopPoint() const;
    // Moves the strip down by `distance`, never past the stop point; true when it got there.
    bool moveStrip(float distance);
    void arriveAtStop();
    [[nodiscard]] int randomDisplayType();

    ReelStatus reelStatus_ = ReelStatusIdle;
    ReelSpriteDelegate* delegate_ = nullptr;  // not retained
    bool stop_ = false;
    bool readyFixWild_ = false;
    engine::RefPtr<engine::Array> symbols_;  // SymbolSprite, bottom to top
    std::unordered_map<int, std::vector<engine::RefPtr<SymbolSprite>>> pools_;  // display type -> idle cells
    engine::Node* strip_ = nullptr;  // child
    bool clipPushed_ = false;         // a window clip is in force between beforeDraw and afterDraw
    int reelIndex_ = 0;
    int nextCellNumber_ = 0;  // number (and tag) of the next cell added on top
    int stopTarget_ = 0;      // cells the strip passes before it rests
    int rows_ = 0;
    float speed_ = 0;  // points per second
    ReelMotion motion_;
    float cellHeight_ = 0;
    bool clipActive_ = true;
    bool quickStopped_ = false;
    int tallCellsLeft_ = 0;  // lower cells still due under a random tall symbol
    int under_ = 1, above_ = 1, total_ = 0;
};
