// Frame costs of the scene graph: visiting and updating a 10,000-node tree (goal: at most 2 ms
// a frame) and stepping 1,000 running actions (goal: at most 0.5 ms).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/action/ActionManager.h"
#include "engine/action/ActionEase.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/ResourceLog.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/run/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Counts what it is given, as a backend would have to look at every command.
class CountingRenderer : public Renderer {
public:
    void drawQuad(const QuadCommand& q) override {
        ++quads;
        sum += q.corners[3].x;
    }
    void drawTriangles(const TrianglesCommand&) override {}
    void drawPrimitive(const PrimitiveCommand&) override {}
    std::size_t quads = 0;
    float sum = 0;

protected:
    void applyClip(const std::optional<Rect>&) override {}
};

// A sprite with a per-frame update that moves it a little, as reels and effects do.
class Mover : public Sprite {
public:
    static Mover* create(Texture2D* texture) {
        auto* m = new Mover();
        m->initWithTexture(texture, {0, 0, 16, 16}, false);
        return autoreleased(m);
    }
    void update(float dt) override { setPositionY(getPositionY() + dt); }
};

void BM_VisitAndUpdate10000Nodes(benchmark::State& state) {
    Director* director = Director::getInstance();
    CountingRenderer renderer;
    director->setRenderer(&renderer);
    Texture2D* texture = TextureCache::getInstance()->registerTexture("bench", {256, 256});
    Scene* scene = Scene::create();
    // 100 layers of 99 sprites: 10,000 nodes with the scene and layers.
    for (int i = 0; i < 100; ++i) {
        Layer* layer = Layer::create();
        scene->addChild(layer, i % 7);
        for (int j = 0; j < 99; ++j) {
            Mover* m = Mover::create(texture);
            m->setPosition(float(j * 7), float(i * 12));
            m->setRotation(float(j));
            m->scheduleUpdate();
            layer->addChild(m, j % 3);
        }
    }
    director->runWithScene(scene);
    director->step(1.0f / 60);
    for (auto _ : state) {
        director->step(1.0f / 60);
        benchmark::DoNotOptimize(renderer.sum);
    }
    state.counters["quads_per_frame"] = double(renderer.quads) / double(state.iterations() + 1);
    director->purge();
    director->setRenderer(nullptr);
    TextureCache::getInstance()->removeAllTextures();
}
BENCHMARK(BM_VisitAndUpdate10000Nodes)->Unit(benchmark::kMillisecond);

void BM_Step1000Actions(benchmark::State& state) {
    ActionManager manager;
    std::vector<Node*> nodes;
    for (int i = 0; i < 1000; ++i) {
        Node* n = Node::create();
        n->retain();
        nodes.push_back(n);
        // A mix of what screens run: eased moves, scale pulses, fades inside sequences.
        Action* a;
        switch (i % 3) {
            case 0: a = RepeatForever::create(Sequence::create(EaseSineOut::create(MoveBy::create(0.5f, {10, 0})),
                                                                MoveBy::create(0.5f, {-10, 0}), nullptr)); break;
            case 1: a = RepeatForever::create(Sequence::create(ScaleTo::create(0.25f, 1.1f), ScaleTo::create(0.25f, 1),
                                                                nullptr)); break;
            default: a = RepeatForever::create(RotateBy::create(1, 360)); break;
        }
        manager.addAction(a, n, false);
    }
    AutoreleasePool::drainMain();
    for (auto _ : state) manager.update(1.0f / 60);
    manager.removeAllActions();
    for (Node* n : nodes) n->release();
}
BENCHMARK(BM_Step1000Actions)->Unit(benchmark::kMicrosecond);

// An edited list naming 100,000 machines misses as many files at launch: the resource log must
// record each in constant time (goal: well under 1 s for all of them).
void BM_ResourceLog100000Misses(benchmark::State& state) {
    std::vector<std::string> names;
    for (int i = 0; i < 100000; ++i) names.push_back("GameConfig/Slots_" + std::to_string(i) + "/Slots.plist");
    engine::LogSink previous = engine::setLogSink([](engine::LogLevel, const std::string&) {});
    auto* log = engine::ResourceLog::getInstance();
    for (auto _ : state) {
        log->clear();
        for (const std::string& name : names) log->reportMissing(engine::ResourceLog::Kind::File, name);
    }
    log->clear();
    engine::setLogSink(previous);
}
BENCHMARK(BM_ResourceLog100000Misses)->Unit(benchmark::kMillisecond);

}  // namespace
