/*
 * Checks how the resolution helper turns a device frame into a resolution type, and what it then
 * derives from that type: design size, search folder, background scale and splash file name. The
 * frame lives in the shared ViewInfo singleton, so a test sets it through FrameGuard before
 * creating the helper, because creation already fits the current frame. After that the type
 * changes through a new list of supported resolutions or a direct call to fitResolution. The last
 * test needs neither helper nor frame and checks only the family bit sets.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/VnResolutionHelper.h"
#include "engine/core/Log.h"
#include "engine/core/ViewInfo.h"

using namespace vantorel;
using engine::Size;

namespace {

// Sets the device frame for one test (orientation follows it) and restores the old one.
class FrameGuard {
public:
    // The initializer reads the current frame before the body replaces it; reading it any later
    // would save the test's own frame.
    explicit FrameGuard(Size frame) : old_(engine::ViewInfo::getInstance()->getFrameSize()) {
        engine::ViewInfo::getInstance()->setFrameSize(frame);
    }
    ~FrameGuard() { engine::ViewInfo::getInstance()->setFrameSize(old_); }

private:
    Size old_;
};

// Keeps the order of the arguments, which matters because candidates equal in shape are settled by
// which comes first and whether a later one is closer.
engine::Array* resolutions(std::initializer_list<VnResolutionType> types) {
    auto* list = engine::Array::create();
    for (VnResolutionType t : types) list->addObject(VnResolution::create(t));
    return list;
}

}  // namespace

TEST(VnResolutionHelper, FitsTheDeviceFrameAmongTheAndroidResolutions) {
    struct Case {
        Size frame;
        VnResolutionType expected;
        const char* why;
    } cases[] = {
        {{480, 800}, kVnResolution480x800, "exact size"},
        {{720, 1280}, kVnResolution768x1366, "shapes of 480x854 and 768x1366 tie; the closer width wins"},
        {{1080, 1920}, kVnResolution768x1366, "same shape, larger frame"},
        {{1280, 768}, kVnResolution768x1280, "landscape frame matches the swapped size exactly"},
        {{800, 480}, kVnResolution480x800, "landscape exact"},
        {{1920, 1080}, kVnResolution768x1366, "landscape by shape"},
        {{600, 1024}, kVnResolution480x800, "480x800 and 768x1280 tie on shape; neither gap is smaller"},
        {{768, 1290}, kVnResolution768x1280, "nearly 768x1280"},
    };
    // The guard is rebuilt on each pass, so the helper sees only this case's frame and the
    // previous frame is back before the next one is set.
    for (const Case& c : cases) {
        FrameGuard frame(c.frame);
        VnResolutionHelper* helper = VnResolutionHelper::create();  // fits the device frame
        EXPECT_EQ(helper->getResolutionType(), c.expected) << c.frame.width << "x" << c.frame.height << ": " << c.why;
    }
}

TEST(VnResolutionHelper, ChoosesAmongItsOwnSupportedListInOrder) {
    FrameGuard frame({600, 1000});
    VnResolutionHelper* helper = VnResolutionHelper::create();

    // 768x1280 and 480x800 share the frame's shape: the smaller width gap replaces the first.
    helper->setSupportResolutions(resolutions({kVnResolution768x1280, kVnResolution480x800}));
    // The width gaps to 600 are 168 for 768 and 120 for 480, so the later entry wins although the
    // other came first.
    EXPECT_EQ(helper->getResolutionType(), kVnResolution480x800);

    helper->setSupportResolutions(resolutions({kVnResolution1536x2048}));
    // A list with one entry wins whatever its shape: 1536x2048 is 0.75 wide to high, the frame
    // 0.6.
    EXPECT_EQ(helper->getResolutionType(), kVnResolution1536x2048);
    EXPECT_TRUE(helper->isSupportResolutionType(kVnResolution1536x2048));
    EXPECT_FALSE(helper->isSupportResolutionType(kVnResolution480x800));

    helper->setSupportResolutions(nullptr);  // ignored
    EXPECT_EQ(helper->getSupportResolutions()->count(), 1u);

    helper->setSupportResolutions(engine::Array::create());  // nothing to fit: type kept
    EXPECT_EQ(helper->getResolutionType(), kVnResolution1536x2048);

    // A direct fit takes the type as given; 640x1136 was in none of the lists set above.
    helper->fitResolution(kVnResolution640x1136);
    EXPECT_EQ(helper->getResolutionType(), kVnResolution640x1136);
}

TEST(VnResolutionHelper, LogsTheFit) {
    std::string logged;
    // The sink captures the local string by reference, so the old sink must be back before this
    // test returns.
    engine::LogSink old = engine::setLogSink([&](engine::LogLevel, const std::string& line) { logged += line; });
    {
        FrameGuard frame({720, 1280});
        VnResolutionHelper::create();
    }
    engine::setLogSink(old);
#ifdef SLOTS_LOG_ENABLED
    // The line is expected only in builds with logging compiled in; in others the test just runs
    // the fit with a sink in place.
    EXPECT_NE(logged.find("frameSize:720x1280 --> fit resolution: 768x1366"), std::string::npos) << logged;
#endif
}

TEST(VnResolutionHelper, DesignSizeFoldersAndScalesFollowTheType) {
    FrameGuard frame({1366, 768});  // landscape device
    VnResolutionHelper* helper = VnResolutionHelper::create();
    // Design sizes are wider than high because the device frame is landscape, so 640x960 becomes
    // 960x640. One helper runs through all cases, so each fit must replace everything derived from
    // the type before. The unknown type 42 takes size, folder and scale from 480x800 but gets the
    // plain splash name, not the Android one.
    struct Case {
        VnResolutionType type;
        Size design;
        const char* folder;
        float backgroundScale;
        const char* splash;
    } cases[] = {
        {kVnResolution640x960, {960, 640}, "640x960", 1.0f, "Splash-ip4.png"},
        {kVnResolution750x1334, {1334, 750}, "750x1334", 1334.0f / 1136.0f, "Splash.png"},
        {kVnResolution480x800, {800, 480}, "480x800", 1.0f, "Splash-android.png"},
        {kVnResolution768x1280, {1280, 768}, "768x1280", 1.6f, "Splash-android.png"},
        {kVnResolution768x1366, {1366, 768}, "768x1366", 1366.0f / 854.0f, "Splash.png"},
        {kVnResolution1536x2048, {2048, 1536}, "1536x2048", 2.0f, "Splash.png"},
        {42, {800, 480}, "480x800", 1.0f, "Splash.png"},  // unknown types behave as 480x800
    };
    for (const Case& c : cases) {
        helper->fitResolution(c.type);
        EXPECT_EQ(helper->getDesignResolution(), c.design) << c.type;
        EXPECT_EQ(helper->getSearchPatch(), c.folder) << c.type;
        EXPECT_FLOAT_EQ(helper->getBackgroundContentScale(), c.backgroundScale) << c.type;
        EXPECT_EQ(helper->getFitResolutionFileName("Splash"), c.splash) << c.type;
    }

    // A custom folder belongs to one type only: 768x1366 now answers Phone-HD, while 768x1280
    // keeps its default name.
    helper->setSearchPath("Phone-HD", kVnResolution768x1366);
    helper->fitResolution(kVnResolution768x1366);
    EXPECT_EQ(helper->getSearchPatch(), "Phone-HD");
    helper->fitResolution(kVnResolution768x1280);
    EXPECT_EQ(helper->getSearchPatch(), "768x1280");
}

TEST(VnResolution, FamiliesAreBitSetsOverTheType) {
    EXPECT_TRUE(isResolutionTypeInFamily(kVnResolution750x1334, kVnResolutionFamilyPhone));
    EXPECT_TRUE(isResolutionTypeInFamily(kVnResolution480x854, kVnResolutionFamilyAndroid));
    EXPECT_TRUE(isResolutionTypeInFamily(kVnResolution1536x2048, kVnResolutionFamilyTablet));
    EXPECT_FALSE(isResolutionTypeInFamily(kVnResolution768x1024, kVnResolutionFamilyAndroid));
    // Types outside the range of a 32-bit set, such as -1 and 40, must be rejected, since shifting
    // a 32-bit value by such an amount is undefined in C++.
    EXPECT_FALSE(isResolutionTypeInFamily(-1, kVnResolutionFamilyAndroid));
    EXPECT_FALSE(isResolutionTypeInFamily(40, kVnResolutionFamilyAndroid));
}
