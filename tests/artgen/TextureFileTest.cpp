/*
 * Holds the texture encoder to fixed words and bytes, then to readers that must accept or refuse
 * its output. The cipher, the plain container, the refusals of decodeCcz and the PVR header are
 * tested in turn. The last test hands an enciphered file to readPvrCcz, which carries its own copy
 * of the cipher, so a change made to the encoder's cipher alone fails there.
 */
#include <gtest/gtest.h>

#include "artgen/TextureFile.h"
#include "tests/artgen/TreeReaders.h"

namespace {

using artgen::TextureKey;

TextureKey key(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    TextureKey k;
    k.words = {a, b, c, d};
    return k;
}

// The vectors of docs/formats.md: a reader written from the document must agree with these.
TEST(ArtTextureFile, KeystreamMatchesTheDocumentedVectors) {
    struct Case {
        TextureKey key;
        std::vector<std::uint32_t> words;
    } cases[] = {
        {key(0x5a17c0de, 0x9b3e2f41, 0x1d6a8c73, 0xe42b905f), {0x150235a3, 0x688cb8f9, 0x36080c8b, 0x193f77c7}},
        {key(1, 2, 3, 4), {0x594bd10f, 0x63cd8937, 0x7ecfb926, 0x0202795d}},
        {key(0, 0, 0, 0), {0x7eec4c34, 0x1abb6616}},
    };
    for (const Case& c : cases) EXPECT_EQ(artgen::keystreamWords(c.key, c.words.size()), c.words);
    // Enciphering zero bytes leaves the bare keystream, which shows the byte order: the word
    // 0x150235a3 comes out as a3 35 02 15, least significant byte first.
    std::vector<std::uint8_t> bytes(8, 0);
    artgen::applyKeystream(bytes.data(), bytes.size(), cases[0].key);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0xa3, 0x35, 0x02, 0x15, 0xf9, 0xb8, 0x8c, 0x68}));
}

TEST(ArtTextureFile, PlainContainerMatchesTheDocumentedBytes) {
    // Two payload bytes give the length field 0, 0, 0, 2, most significant byte first. The exact
    // match also pins the zlib output, so another compression setting fails here even if the file
    // still inflates.
    std::vector<std::uint8_t> file = artgen::encodeCcz({'h', 'i'}, nullptr);
    EXPECT_EQ(file, (std::vector<std::uint8_t>{0x43, 0x43, 0x5a, 0x21, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 2, 0x78, 0x9c,
                                               0xcb, 0xc8, 0x04, 0x00, 0x01, 0x3b, 0x00, 0xd2}));
}

TEST(ArtTextureFile, ContainersRoundTripAndRefuseWhatIsWrong) {
    std::vector<std::uint8_t> payload(5000);
    // The i / 13 term keeps the bytes from repeating every 256: byte 0 is 0, but byte 256 is 19.
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = std::uint8_t(i * 7 + i / 13);
    // The two keys differ by one in the last word, so a cipher that ignored that word would fail
    // the wrong-key case.
    const TextureKey k = key(11, 22, 33, 44), other = key(11, 22, 33, 45);
    std::vector<std::uint8_t> plain = artgen::encodeCcz(payload, nullptr), sealed = artgen::encodeCcz(payload, &k);
    EXPECT_EQ(std::string(sealed.begin(), sealed.begin() + 4), "CCZp");
    // Only the stream is enciphered: the header after the magic is the same.
    EXPECT_TRUE(std::equal(plain.begin() + 4, plain.begin() + 16, sealed.begin() + 4));

    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        const TextureKey* key;
        bool ok;
    } cases[] = {
        {"plain", plain, nullptr, true},
        {"plain, a key given anyway", plain, &k, true},
        {"enciphered, right key", sealed, &k, true},
        {"enciphered, no key", sealed, nullptr, false},
        {"enciphered, wrong key", sealed, &other, false},
        {"truncated header", std::vector<std::uint8_t>(plain.begin(), plain.begin() + 10), nullptr, false},
        {"truncated stream", std::vector<std::uint8_t>(plain.begin(), plain.end() - 20), nullptr, false},
        {"other magic", [&] { auto f = plain; f[3] = '?'; return f; }(), nullptr, false},
        {"other compression", [&] { auto f = plain; f[5] = 1; return f; }(), nullptr, false},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> out;
        std::string error;
        EXPECT_EQ(artgen::decodeCcz(c.file, c.key, out, error), c.ok) << c.what << ": " << error;
        if (c.ok) {
            EXPECT_EQ(out, payload) << c.what;
        } else {
            // A refusal has to give its reason too, not just return false.
            EXPECT_FALSE(error.empty()) << c.what;
        }
    }
}

TEST(ArtTextureFile, PvrHeaderIsWhatTheDocumentSays) {
    artgen::Pixels px;
    px.width = 3;
    px.height = 2;
    px.rgba.assign(3 * 2 * 4, 0x80);
    std::vector<std::uint8_t> pvr = artgen::encodePvr(px);
    // 52 bytes of header, then 3 * 2 pixels of 4 bytes each.
    ASSERT_EQ(pvr.size(), 52u + 24u);
    const TextureKey k = key(5, 6, 7, 8);
    slots::test::art::PvrInfo info;
    std::string error;
    ASSERT_TRUE(slots::test::art::readPvrCcz(artgen::encodeCcz(pvr, &k), k.words, info, error)) << error;
    EXPECT_EQ(info.width, 3);
    EXPECT_EQ(info.height, 2);
    EXPECT_EQ(info.flags, 0x02u);
    // The flags above are 0x02 with premultiplied left at its default. Clearing it must bring
    // their low byte, at offset 4, down to 0.
    px.premultiplied = false;
    EXPECT_EQ(artgen::encodePvr(px)[4], 0u);
}

}  // namespace
