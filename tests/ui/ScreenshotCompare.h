#pragma once
// Comparing a drawn picture with its expected one, for the offscreen GL tests. Pictures are
// compared block by block (8 x 8 pixels averaged), so particles, text rasterising and small art
// changes do not fail the comparison while a missing or misplaced widget does: a block whose
// mean is off by more than kBlockTolerance in a channel differs, and at most kDifferentShare of
// the blocks may differ. The picture drawn goes to <build>/test-output/<folder>/ for people to
// look at; SLOTS_UPDATE_SCREENSHOTS=1 makes it the new expected picture
// (tests/fixtures/<folder>/<moment>.png).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/codec/ImageCodec.h"

namespace slots::test {

inline constexpr int kScreenshotBlock = 8;
inline constexpr int kScreenshotBlockTolerance = 28;
inline constexpr double kScreenshotDifferentShare = 0.08;

// Three channel means per block, row by row.
inline std::vector<int> screenshotBlockMeans(const engine::Image& image) {
    std::vector<int> rgb;
    const int columns = image.width / kScreenshotBlock, rows = image.height / kScreenshotBlock;
    for (int by = 0; by < rows; ++by)
        for (int bx = 0; bx < columns; ++bx)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int y = by * kScreenshotBlock; y < (by + 1) * kScreenshotBlock; ++y)
                    for (int x = bx * kScreenshotBlock; x < (bx + 1) * kScreenshotBlock; ++x)
                        sum += image.rgba[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4 + std::size_t(c)];
                rgb.push_back(sum / (kScreenshotBlock * kScreenshotBlock));
            }
    return rgb;
}

// Expects `picture` within tolerance of tests/fixtures/<folder>/<moment>.png (and not mostly
// dark), or writes it there on update.
inline void expectLikeExpectedPicture(const std::string& folder, const std::string& moment, const engine::Image& picture) {
    const std::string outDir = std::string(SLOTS_BINARY_DIR) + "/test-output/" + folder;
    engine::FileUtils::createDirectory(outDir);
    ASSERT_TRUE(engine::image::writePng(outDir + "/" + moment + ".png", picture));
    const std::string expectedDir = std::string(SLOTS_FIXTURES_DIR) + "/" + folder;
    const std::string expectedPath = expectedDir + "/" + moment + ".png";
    if (const char* update = std::getenv("SLOTS_UPDATE_SCREENSHOTS"); update && *update == '1') {
        engine::FileUtils::createDirectory(expectedDir);
        ASSERT_TRUE(engine::image::writePng(expectedPath, picture));
        return;
    }
    auto bytes = engine::FileUtils::getInstance()->getDataFromFile(expectedPath);
    ASSERT_TRUE(bytes) << "no expected picture; look at " << outDir << "/" << moment << ".png";
    auto expected = engine::image::decode(*bytes);
    ASSERT_TRUE(expected);
    ASSERT_EQ(expected->width, picture.width);
    ASSERT_EQ(expected->height, picture.height);
    const std::vector<int> actual = screenshotBlockMeans(picture), wanted = screenshotBlockMeans(*expected);
    std::size_t different = 0, lit = 0;
    for (std::size_t b = 0; b < actual.size(); b += 3) {
        bool off = false;
        for (std::size_t c = 0; c < 3; ++c) off |= std::abs(actual[b + c] - wanted[b + c]) > kScreenshotBlockTolerance;
        different += off;
        lit += actual[b] + actual[b + 1] + actual[b + 2] > 90;
    }
    const std::size_t blocks = actual.size() / 3;
    EXPECT_LE(double(different) / double(blocks), kScreenshotDifferentShare) << moment;
    EXPECT_GT(double(lit) / double(blocks), 0.1) << moment << " is mostly dark";
}

}  // namespace slots::test
