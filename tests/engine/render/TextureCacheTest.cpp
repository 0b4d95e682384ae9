/*
 * Checks the texture cache with fixture files and made-up names: direct loads, shared entries,
 * reference counts, purging, and asynchronous loads. Asynchronous answers travel through the
 * main-thread queue, so a test has to drain that queue before it looks at what its callbacks
 * collected. The cache, the file utilities and the queue are shared singletons, so the fixture
 * puts search roots, decoder and threading mode back after each test and empties the cache.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

class Textures : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before the fixtures folder is added, so that TearDown can put back exactly the
        // earlier list.
        roots_ = FileUtils::getInstance()->getResourceRoots();
        FileUtils::getInstance()->addResourceRoot(SLOTS_FIXTURES_DIR);
    }
    void TearDown() override {
        // The cache outlives the test. A decoder or threading mode left behind would change how
        // the next test loads, and leftover textures would spoil its counts.
        cache->setDecoder(nullptr);
        cache->setLoadsOnWorkerThread(true);
        cache->removeAllTextures();
        FileUtils::getInstance()->setResourceRoots(roots_);
    }
    // Drains the main-thread queue until every asynchronous load has reported (the worker
    // thread is given up to ten seconds, far more than it needs).
    void drainUntilLoaded() {
        for (int i = 0; i < 1000 && cache->pendingAsyncLoads() > 0; ++i) {
            MainThreadQueue::getInstance()->drain();
            if (cache->pendingAsyncLoads() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Needed even when the loop never ran: a cached or missing file is answered without a
        // pending load, so the count is already zero while the answer still waits in the queue.
        MainThreadQueue::getInstance()->drain();
    }
    TextureCache* cache = TextureCache::getInstance();
    std::vector<std::string> roots_;
};

}  // namespace

TEST_F(Textures, PngSizesComeFromTheHeaderAndNamesAreCachedOnce) {
    Texture2D* t = cache->addImage("engine/badge.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 6);
    EXPECT_EQ(t->getPixelsHigh(), 4);
    EXPECT_NE(t->getId(), 0u);
    EXPECT_EQ(cache->addImage("engine/badge.png"), t);
    EXPECT_EQ(cache->count(), 1u);
    EXPECT_EQ(cache->addImage("engine/absent.png"), nullptr);
    EXPECT_EQ(cache->addImage("engine/atlas.plist"), nullptr);  // not a picture
}

TEST_F(Textures, RemovingANameDropsOnlyTheCachesReference) {
    Texture2D* t = cache->registerTexture("reel_strip", {32, 512});
    t->retain();
    // A reference still waiting in the pool would add to the count. Once it is gone, the cache and
    // this test hold one each, and the removal leaves 1.
    AutoreleasePool::drainMain();
    cache->removeTextureForKey("reel_strip");
    EXPECT_EQ(cache->textureForKey("reel_strip"), nullptr);
    EXPECT_EQ(t->getReferenceCount(), 1u);
    EXPECT_EQ(t->getPixelsHigh(), 512);
    t->release();
}

TEST_F(Textures, UnusedTexturesCanBePurged) {
    Texture2D* kept = cache->registerTexture("kept", {1, 1});
    cache->registerTexture("dropped", {1, 1});
    kept->retain();
    // Purging goes by who still holds a texture, so references left in the pool must go first or
    // "dropped" could pass for one in use.
    AutoreleasePool::drainMain();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->textureForKey("kept"), kept);
    EXPECT_EQ(cache->textureForKey("dropped"), nullptr);
    kept->release();
}

TEST_F(Textures, AsynchronousLoadsFinishOnTheMainThreadAndShareOneTexture) {
    std::vector<Texture2D*> got;
    const auto mainThread = std::this_thread::get_id();
    bool onMain = true;
    // The second request comes before the first has been answered, and both must get the same
    // texture. The callbacks write to locals by reference, so the test has to wait for them before
    // it returns.
    for (int i = 0; i < 2; ++i)
        cache->addImageAsync("engine/atlas.png", [&](Texture2D* t) {
            onMain = onMain && std::this_thread::get_id() == mainThread;
            got.push_back(t);
        });
    EXPECT_TRUE(got.empty());  // nothing before the queue is drained
    drainUntilLoaded();
    ASSERT_EQ(got.size(), 2u);
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_TRUE(onMain);
    EXPECT_EQ(got[0]->getPixelsWide(), 64);
    EXPECT_EQ(cache->textureForKey("engine/atlas.png"), got[0]);

    // Cached already: still answered through the queue.
    bool again = false;
    cache->addImageAsync("engine/atlas.png", [&](Texture2D* t) { again = t == got[0]; });
    drainUntilLoaded();
    EXPECT_TRUE(again);
}

TEST_F(Textures, WithoutAWorkerThreadAsynchronousLoadsStillAnswerAtTheNextDrain) {
    // With the worker off, the load itself runs inside drain(), so one call settles everything and
    // no waiting loop is needed.
    cache->setLoadsOnWorkerThread(false);
    std::vector<Texture2D*> got;
    int nulls = 0;
    for (int i = 0; i < 2; ++i) cache->addImageAsync("engine/atlas.png", [&](Texture2D* t) { got.push_back(t); });
    cache->addImageAsync("engine/absent.png", [&](Texture2D* t) { nulls += t == nullptr; });
    cache->addImageAsync("engine/headless_atlas.pvr.ccz", [&](Texture2D* t) { nulls += t == nullptr; });
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(cache->pendingAsyncLoads(), 2u);  // the missing file is answered without a load
    // The three jobs are the shared atlas load, the failing load of the headless file and the
    // ready answer for the absent one. The shared load calls both of its callbacks, hence two
    // entries in got.
    EXPECT_EQ(MainThreadQueue::getInstance()->drain(), 3u);  // one load each, one answer
    ASSERT_EQ(got.size(), 2u);
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(got[0]->getPixelsWide(), 64);
    EXPECT_EQ(nulls, 2);
    EXPECT_EQ(cache->pendingAsyncLoads(), 0u);
}

TEST_F(Textures, AsynchronousLoadOfAMissingOrBrokenFileReportsNull) {
    int nulls = 0;
    cache->addImageAsync("engine/absent.png", [&](Texture2D* t) { nulls += t == nullptr; });
    cache->addImageAsync("engine/headless_atlas.pvr.ccz", [&](Texture2D* t) { nulls += t == nullptr; });
    drainUntilLoaded();
    EXPECT_EQ(nulls, 2);
    // A failed load leaves no entry behind, not even an empty one.
    EXPECT_EQ(cache->count(), 0u);
}

TEST_F(Textures, AnInstalledDecoderSuppliesPixels) {
    cache->setDecoder([](const std::string&, const std::vector<std::uint8_t>& bytes) -> std::optional<Image> {
        auto image = readPngSize(bytes);
        // The size read from the header sets the buffer length, 6 x 4 x 4 = 96 bytes for the
        // badge. If no size can be read, the empty result is handed on as it is.
        if (image) image->rgba.assign(std::size_t(image->width) * image->height * 4, 0xff);
        return image;
    });
    Texture2D* t = cache->addImage("engine/badge.png");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->getImage().hasPixels());
}
