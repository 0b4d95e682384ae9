// Pictures: the .pvr.ccz container plain and enciphered, the published keystream vectors, damaged
// files rejected with a reason, PNG decoding and premultiplication, and the texture cache with
// the full decoder.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/render/TextureCache.h"
#include "engine/codec/ImageCodec.h"
#include "engine/render/TextureDecoders.h"
#include "tests/engine/scene/ResourceFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Enciphers the test files; tests that expect a failure open them with a different key or with
// none.
constexpr TextureKey kDefaultKey = {0x5a17c0de, 0x9b3e2f41, 0x1d6a8c73, 0xe42b905f};

// Builds a picture whose alpha alternates between 64 and 255, so both translucent and opaque
// pixels go through the codec.
Image checkerboard(int w, int h) {
    Image image;
    image.width = w;
    image.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The modulo keeps each colour below its alpha, as premultiplied pixels require. At
            // (1, 5) alpha is 64 and green is 65 % 64 = 1.
            const std::uint8_t a = (x + y) % 2 ? 255 : 64;
            image.rgba.insert(image.rgba.end(), {std::uint8_t(x * 7 % a), std::uint8_t(y * 13 % a), 0, a});
        }
    image.premultipliedAlpha = true;
    return image;
}

// Binary mode stops newline translation from altering the bytes. The stream closes on return, so
// the caller can read the file straight away.
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class Pictures : public slots::test::ResourceFixture {};

TEST(Keystream, MatchesThePublishedVectors) {
    struct Case {
        TextureKey key;
        std::vector<std::uint32_t> words;
    };
    const Case cases[] = {
        {kDefaultKey, {0x150235a3, 0x688cb8f9, 0x36080c8b, 0x193f77c7}},
        {{1, 2, 3, 4}, {0x594bd10f, 0x63cd8937, 0x7ecfb926, 0x0202795d}},
        {{0, 0, 0, 0}, {0x7eec4c34, 0x1abb6616}},  // the all-zero key takes the standard seed
    };
    // Asks for as many words as the case lists, so cases may differ in length.
    for (const Case& c : cases) EXPECT_EQ(image::keystreamWords(c.key, c.words.size()), c.words);

    // Bytes take each word least significant byte first.
    std::vector<std::uint8_t> bytes(8, 0);
    // Zero bytes go in so that the bare keystream comes out: the first word, 0x150235a3, appears
    // as a3, 35, 02, 15.
    image::applyKeystream(bytes.data(), bytes.size(), kDefaultKey);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0xa3, 0x35, 0x02, 0x15, 0xf9, 0xb8, 0x8c, 0x68}));
}

TEST(Ccz, OpensThePublishedPlainFile) {
    const std::vector<std::uint8_t> file = {0x43, 0x43, 0x5a, 0x21, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                            0x00, 0x00, 0x02, 0x78, 0x9c, 0xcb, 0xc8, 0x04, 0x00, 0x01, 0x3b, 0x00, 0xd2};
    auto payload = image::openCcz(file, nullptr);
    ASSERT_TRUE(payload);
    EXPECT_EQ(std::string(payload->begin(), payload->end()), "hi");
}

TEST(Ccz, RoundTripsPlainAndEnciphered) {
    const Image picture = checkerboard(5, 3);
    const std::vector<std::uint8_t> pvr = image::makePvr(picture);
    // The cast gives both entries the same pointer type; with a bare nullptr the type of the
    // braced list could not be deduced.
    for (const TextureKey* key : {static_cast<const TextureKey*>(nullptr), &kDefaultKey}) {
        const auto file = image::makeCcz(pvr, key);
        // The fourth byte of the file tells the two forms apart.
        EXPECT_EQ(file[3], key ? 'p' : '!');
        auto payload = image::openCcz(file, key);
        ASSERT_TRUE(payload);
        EXPECT_EQ(*payload, pvr);
    }
}

TEST(Ccz, AWrongOrMissingKeyFailsWithAReason) {
    const auto file = image::makeCcz(image::makePvr(checkerboard(4, 4)), &kDefaultKey);
    const TextureKey wrong = {1, 2, 3, 4};
    std::string error;
    EXPECT_FALSE(image::openCcz(file, &wrong, &error));
    // The message must name the key, so that a key problem can be told from a damaged file.
    EXPECT_NE(error.find("key"), std::string::npos) << error;
    // Cleared so that the second check cannot pass on the first message.
    error.clear();
    EXPECT_FALSE(image::openCcz(file, nullptr, &error));
    EXPECT_NE(error.find("key"), std::string::npos) << error;
}

TEST(Ccz, DamagedFilesAreRejected) {
    const auto good = image::makeCcz(image::makePvr(checkerboard(4, 4)), nullptr);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Changes one byte in a copy of the good file, so each case has a single fault to be caught.
    auto with = [&](std::size_t at, std::uint8_t value) {
        auto b = good;
        b[at] = value;
        return b;
    };
    auto cut = [&](std::size_t length) { return std::vector<std::uint8_t>(good.begin(), good.begin() + length); };
    // The length field occupies bytes 12 to 15, most significant first. Changing byte 15 by one
    // shifts the length by one, while 0x7f in byte 12 claims more than two billion bytes.
    const Case cases[] = {
        {"empty", {}},
        {"header only", cut(16)},
        {"bad magic", with(2, 'X')},
        {"unknown compression", with(5, 1)},
        {"length one too small", with(15, std::uint8_t(good[15] - 1))},
        {"length one too large", with(15, std::uint8_t(good[15] + 1))},
        {"huge length", with(12, 0x7f)},
        {"stream cut short", cut(good.size() - 5)},
        {"stream bytes damaged", with(20, std::uint8_t(good[20] ^ 0x55))},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(image::decode(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(Pvr, HeadersThatAreNotOursAreRejected) {
    const auto good = image::makePvr(checkerboard(4, 4));
    auto with = [&](std::size_t at, std::uint8_t value) {
        auto b = good;
        b[at] = value;
        return b;
    };
    // Header numbers are stored least significant byte first. Offset 28 is the low byte of the
    // width, so 9 claims 9 * 4 = 36 pixels where 16 exist; offset 27 is the top byte of the
    // height.
    const std::vector<std::uint8_t> cases[] = {
        with(8, 'b'),                                             // not "rgba"
        with(15, 4),                                              // 4 bits per channel
        with(20, 1),                                              // not unsigned bytes
        with(28, 9),                                              // wider than the pixels there
        with(27, 0x7f),                                           // absurd height
        std::vector<std::uint8_t>(good.begin(), good.end() - 1),  // one byte short
    };
    for (const auto& bytes : cases) EXPECT_FALSE(image::decode(bytes));
}

TEST(Pvr, PremultipliedComesFromTheHeaderOrTheDeclaration) {
    Image straight = checkerboard(2, 2);
    straight.premultipliedAlpha = false;
    const auto pvr = image::makePvr(straight);
    // This setting is global and not part of the picture: the same bytes decode first as straight
    // and then as premultiplied.
    image::setPvrImagesHavePremultipliedAlpha(false);
    EXPECT_FALSE(image::decode(pvr)->premultipliedAlpha);
    image::setPvrImagesHavePremultipliedAlpha(true);
    EXPECT_TRUE(image::decode(pvr)->premultipliedAlpha);
    // Switched off again so that the last check depends on the header's flag alone, and so that
    // later tests do not inherit the setting.
    image::setPvrImagesHavePremultipliedAlpha(false);
    EXPECT_TRUE(image::decode(image::makePvr(checkerboard(2, 2)))->premultipliedAlpha);
}

TEST_F(Pictures, EncipheredAtlasesDecodeWithTheInstalledKeyOnly) {
    slots::test::TempDir dir;
    const Image picture = checkerboard(6, 4);
    writeFile(dir.file("atlas.pvr.ccz"), image::makeCcz(image::makePvr(picture), &kDefaultKey));
    auto bytes = *FileUtils::getInstance()->getDataFromFile(dir.file("atlas.pvr.ccz"));

    EXPECT_FALSE(image::decode(bytes));  // no key installed
    image::setTextureKey(kDefaultKey);
    auto decoded = image::decode(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->rgba, picture.rgba);
    // Reads the size from the same enciphered bytes but returns no pixels.
    auto header = image::decodeHeader(bytes);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 6);
    EXPECT_EQ(header->height, 4);
    EXPECT_TRUE(header->rgba.empty());

    image::installFullDecoder();
    // The calls above go directly to the codec; this one goes through the texture cache, and the
    // texture must hold real pixels, not just a size.
    Texture2D* texture = TextureCache::getInstance()->addImage(dir.file("atlas.pvr.ccz"));
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->getImage().hasPixels());

    image::setTextureKey({9, 9, 9, 9});
    // A second file name is needed because the cache already holds a texture for the first one.
    writeFile(dir.file("other.pvr.ccz"), image::makeCcz(image::makePvr(picture), &kDefaultKey));
    EXPECT_EQ(TextureCache::getInstance()->addImage(dir.file("other.pvr.ccz")), nullptr);
    EXPECT_TRUE(warned("other.pvr.ccz"));
}

TEST_F(Pictures, AnAsynchronousLoadThatCannotDecodeCallsBackWithNull) {
    slots::test::TempDir dir;
    writeFile(dir.file("locked.pvr.ccz"), image::makeCcz(image::makePvr(checkerboard(2, 2)), &kDefaultKey));
    image::installFullDecoder();  // and no key
    int calls = 0;
    // A non-null marker that is never dereferenced; it shows whether the callback really delivered
    // null.
    Texture2D* got = reinterpret_cast<Texture2D*>(1);
    // The callback writes to locals by reference, so it must have run before the test returns.
    TextureCache::getInstance()->addImageAsync(dir.file("locked.pvr.ccz"), [&](Texture2D* t) {
        ++calls;
        got = t;
    });
    // The callback is delivered through the main thread queue, so the test has to drain it while
    // it waits. The limit of 1000 rounds of 5 ms turns a load that never ends into a failure after
    // about five seconds.
    for (int i = 0; i < 1000 && TextureCache::getInstance()->pendingAsyncLoads() > 0; ++i) {
        MainThreadQueue::getInstance()->drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Picks up a callback queued after the loop's last drain but before the pending count was seen
    // at zero.
    MainThreadQueue::getInstance()->drain();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, nullptr);
}

TEST_F(Pictures, PngsArePremultipliedOnLoadAndHeadersGiveTheSize) {
    auto bytes = FileUtils::getInstance()->getDataFromFile("atlas.png");
    ASSERT_TRUE(bytes);
    auto picture = image::decode(*bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 64);
    EXPECT_EQ(picture->height, 32);
    EXPECT_TRUE(picture->premultipliedAlpha);
    // The yellow square is (250, 220, 40) at alpha 128.
    const std::uint8_t* yellow = &picture->rgba[(20 * 64 + 3) * 4];
    EXPECT_EQ(yellow[3], 128);
    // Each colour is scaled by 128 / 255: 250 gives 125.5, 220 gives 110.4 and 40 gives 20.1,
    // stored as 125, 110 and 20.
    EXPECT_EQ(yellow[0], 125);
    EXPECT_EQ(yellow[1], 110);
    EXPECT_EQ(yellow[2], 20);

    auto header = image::decodeHeader(*bytes);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 64);
    EXPECT_TRUE(header->rgba.empty());
    EXPECT_FALSE(image::decode(std::vector<std::uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}));
}

TEST_F(Pictures, JpegsDecodeOpaque) {
    auto bytes = FileUtils::getInstance()->getDataFromFile("halves.jpg");
    ASSERT_TRUE(bytes);
    auto picture = image::decode(*bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 16);
    EXPECT_EQ(picture->height, 8);
    // Starts at the first alpha byte and steps one pixel at a time; JPEG has no alpha, so each
    // must be filled in as 255.
    for (std::size_t i = 3; i < picture->rgba.size(); i += 4) ASSERT_EQ(picture->rgba[i], 255);
    // Row 4, columns 2 and 13 of 16, well inside each half, where the colours do not blend. The
    // tolerance of 12 allows for lossy compression.
    const std::uint8_t* left = &picture->rgba[(4 * 16 + 2) * 4];
    const std::uint8_t* right = &picture->rgba[(4 * 16 + 13) * 4];
    EXPECT_NEAR(left[0], 200, 12);   // red on the left
    EXPECT_NEAR(right[2], 190, 12);  // blue on the right
    EXPECT_EQ(image::decodeHeader(*bytes)->width, 16);
}

TEST(Png, WritesWhatItReadsBack) {
    slots::test::TempDir dir;
    Image picture = checkerboard(7, 5);
    // PNG stores straight alpha, so the same bytes are declared straight before writing.
    picture.premultipliedAlpha = false;
    ASSERT_TRUE(image::writePng(dir.file("out.png"), picture));
    auto back = image::decode(*FileUtils::getInstance()->getDataFromFile(dir.file("out.png")));
    ASSERT_TRUE(back);
    // Decoding premultiplies, which has to be undone before comparing with the straight original.
    image::unpremultiply(*back);
    ASSERT_EQ(back->rgba.size(), picture.rgba.size());
    // At alpha 64 one premultiplied step is worth about 255 / 64 = 4 straight steps, hence the
    // tolerance of 4.
    for (std::size_t i = 0; i < picture.rgba.size(); ++i)
        EXPECT_NEAR(back->rgba[i], picture.rgba[i], 4) << "byte " << i;  // premultiplying rounds
}

}  // namespace
