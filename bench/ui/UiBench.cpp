// Per-frame costs of the UI kit's busiest widgets: a number label counting (one tick and
// redraw; goal: well under 0.05 ms, a screen runs several at once), a bitmap-font paragraph
// wrapped and centred again (goal: under 0.2 ms, done when a text changes), and a table of 1,000
// rows scrolled one step with cell reuse (goal: under 0.05 ms a frame).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/BMFont.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SpriteFrame.h"
#include "ui/label/CCAnimateLabel.h"
#include "ui/label/VnLabelBMFont.h"
#include "ui/scroll/VnTableLayer.h"

namespace {

struct Fixtures {
    Fixtures() {
        engine::FileUtils::getInstance()->addResourceRoot(std::string(SLOTS_FIXTURES_DIR) + "/ui");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Digits.plist");
    }
};

void useFixtures() { static Fixtures fixtures; }

void BM_CountingLabelTick(benchmark::State& state) {
    useFixtures();
    engine::RefPtr<CCAnimateLabel> label = CCAnimateLabel::create("0", "Num/", "Digits.pvr.ccz");
    label->setDuration(1e9f);  // never ends while measured
    label->setAnimateType(AnimateTypeLinear);
    label->updateLabelNumber(0, 1e15, true);
    for (auto _ : state) {
        label->updateNumber(1.0f / 60);
        benchmark::DoNotOptimize(label->getString().size());
    }
}
BENCHMARK(BM_CountingLabelTick);

void BM_BitmapFontParagraphWrap(benchmark::State& state) {
    useFixtures();
    std::string text;
    for (int i = 0; i < 40; ++i) text += i % 3 ? "AB " : "WAiB ";
    engine::RefPtr<vantorel::VnLabelBMFont> label =
        vantorel::VnLabelBMFont::create(text, "Font/Test.fnt", 200, engine::TextHAlignment::Center);
    for (auto _ : state) {
        label->updateLabel();
        benchmark::DoNotOptimize(label->getContentSize().height);
    }
}
BENCHMARK(BM_BitmapFontParagraphWrap);

class ManyRows : public vantorel::VnTableLayerDataSource {
public:
    int tableLayerNumberOfRows(vantorel::VnTableLayer*) override { return 1000; }
    vantorel::VnTableLayerCell* tableLayerCellForRow(vantorel::VnTableLayer* table, int) override {
        vantorel::VnTableLayerCell* cell = table->dequeueReusableCellWithIdentifier("row");
        return cell ? cell : vantorel::VnTableLayerCell::create("row");
    }
};

void BM_TableScrollStep(benchmark::State& state) {
    ManyRows rows;
    engine::RefPtr<vantorel::VnTableLayer> table = vantorel::VnTableLayer::create({300, 600}, &rows);
    table->reloadData();
    const float top = table->getContentOffset().y;
    float y = top;
    for (auto _ : state) {
        y += 7;  // a finger's move in one frame
        if (y > 0) y = top;
        table->setContentOffset({0, y}, false);
        engine::AutoreleasePool::drainMain();
    }
}
BENCHMARK(BM_TableScrollStep);

}  // namespace
