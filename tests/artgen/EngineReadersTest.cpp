// Everything artgen wrote must load with the engine's own readers: textures and atlases through
// the image codec and the sprite-frame cache, fonts, particle files and skeletons through theirs.
// (TreeTest checks the same tree against the manifest with small independent readers.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "engine/core/Dictionary.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Plist.h"
#include "engine/core/WorldReset.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Armature.h"
#include "engine/scene/BMFont.h"
#include "engine/codec/ImageCodec.h"
#include "engine/render/TextureDecoders.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteFrame.h"
#include "tests/support/LeakCheck.h"

namespace fs = std::filesystem;

namespace {

// The length is compared first because the subtraction is unsigned and would wrap for a string
// shorter than the tail.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A file that cannot be opened gives an empty vector, which then fails the decode or size checks
// of the caller.
std::vector<std::uint8_t> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sets up the process-wide image decoding state the readers depend on, before any file is touched.
// TearDown resets the world and then removes the decoder and the key, so that later tests in the
// same process don't inherit them.
class EngineReadsArt : public ::testing::Test {
protected:
    void SetUp() override {
        slots::test::allowLeaksInThisTest();  // the caches keep what they loaded
        engine::image::installFullDecoder();
        engine::image::setPvrImagesHavePremultipliedAlpha(true);
        // The key is needed only when the build encrypts its textures; it has to be in place
        // before the first one is decoded.
        if (buildsettings::kTextureEncryptionEnabled)
            engine::image::setTextureKey({buildsettings::kTextureKey1, buildsettings::kTextureKey2,
                                          buildsettings::kTextureKey3, buildsettings::kTextureKey4});
    }
    void TearDown() override {
        engine::resetWorld();
        engine::TextureCache::getInstance()->setDecoder(nullptr);
        engine::image::clearTextureKey();
    }
};

// Walks the whole resource tree and picks a reader by file ending. Assertions that guard a pointer
// or a buffer stop the walk at the first bad file, while the expectations let it go on; the trace
// names the file either way.
TEST_F(EngineReadsArt, EveryGeneratedFileLoads) {
    const std::string root = buildsettings::kResourceDir;
    // Stops here with a clear message when nothing was generated; the directory iterator would
    // throw on a missing root.
    ASSERT_TRUE(fs::exists(root + "/768x1280")) << "no generated art in " << root;
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string path = entry.path().string();
        // Drops the root and the slash after it: with root "/art", "/art/768x1280/a.png" becomes
        // "768x1280/a.png". The root must therefore not end in a slash.
        const std::string rel = path.substr(root.size() + 1);
        // Leaves out the EncryptConfig folder and hidden files and folders. The test of the first
        // character is needed for those directly under the root, which have no slash before the
        // dot.
        if (rel.rfind("EncryptConfig/", 0) == 0 || rel.find("/.") != std::string::npos || rel[0] == '.') continue;
        SCOPED_TRACE(rel);
        if (endsWith(path, ".pvr.ccz") || endsWith(path, ".png") || endsWith(path, ".jpg")) {
            std::string error;
            auto image = engine::image::decode(bytesOf(path), &error);
            ASSERT_TRUE(image) << error;
            EXPECT_GT(image->width, 0);
            EXPECT_GT(image->height, 0);
        } else if (endsWith(path, ".fnt")) {
            EXPECT_NE(engine::BMFontConfiguration::create(path), nullptr);
        } else if (endsWith(path, ".ExportJson")) {
            EXPECT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(path));
        } else if (endsWith(path, ".plist")) {
            auto* dict = engine::plist::readDictionaryFromFile(path);
            ASSERT_NE(dict, nullptr);
            // A plist with a "frames" key is loaded as an atlas, one under Particle/ as a particle
            // system that must also have its texture; others only have to parse as a dictionary.
            if (dict->objectForKey("frames")) {
                EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path));
            } else if (rel.find("Particle/") != std::string::npos) {
                engine::ParticleSystem* particles = engine::ParticleSystem::create(path);
                ASSERT_NE(particles, nullptr);
                EXPECT_NE(particles->getTexture(), nullptr);
            }
        } else if (endsWith(path, ".wav")) {
            auto b = bytesOf(path);
            // 44 bytes is the size of the plain WAV header; it also keeps the reads at 0 and 8
            // inside the buffer.
            ASSERT_GE(b.size(), 44u);
            EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
            EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 12), "WAVE");
        } else if (endsWith(path, ".mp3")) {
            auto b = bytesOf(path);
            ASSERT_GE(b.size(), 4u);
            bool id3 = b[0] == 'I' && b[1] == 'D' && b[2] == '3';
            // An MPEG frame opens with eleven set bits: 0xFF, then the top three of the next byte.
            // 0xFB & 0xE0 is 0xE0, so FF FB passes.
            bool sync = b[0] == 0xFF && (b[1] & 0xE0) == 0xE0;
            EXPECT_TRUE(id3 || sync);
        } else {
            // Endings without a reader here are not counted as checked.
            continue;
        }
        ++checked;
    }
    // Keeps a nearly empty tree from passing merely because there was little to fail.
    EXPECT_GT(checked, 200);
}

}  // namespace
