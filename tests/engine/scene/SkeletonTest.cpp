// Skeletal animations on the fixture "Dummy": a body bone and a hat bone on it (listed child
// first). "Wave" (10 frames at 10 per second, once) moves the body 20 points right with a sine-in
// ease, doubles its width and fades it to 128, while the hat turns 90 degrees and switches its
// picture at frame 5. "Idle" (4 frames) loops.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/RecordingRenderer.h"
#include "engine/scene/Armature.h"
#include "engine/codec/JsonValue.h"
#include "tests/engine/scene/ResourceFixture.h"

using namespace engine;

namespace {

constexpr const char* kFile = "render/skeleton/Dummy.ExportJson";
constexpr float kFrame = 1.0f / 60;

// Loads the skeleton afresh for each test and collects movement events. The base tear-down empties
// the skeleton and frame caches, so a test may remove the file without affecting the next one.
class Skeletons : public slots::test::ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        // Must follow the base set-up, which sets the root that the path is resolved from. A
        // failed assertion here keeps the test body from running without data.
        ASSERT_TRUE(addArmatureFile(kFile));
    }
    // Only for use while the file is loaded: the manager returns null for a name it does not hold,
    // and this dereferences the result.
    const ArmatureData& dummy() { return *ArmatureDataManager::getInstance()->getArmatureData("Dummy"); }

    // Steps the armature in frames of 1/60 s, collecting its movement events.
    void run(Armature* a, float seconds) {
        for (float t = 0; t < seconds - 1e-6f; t += kFrame) a->update(kFrame);
    }
    // Appends to the fixture's single list, so a test that listens to several armatures in turn
    // has to clear it in between.
    void listen(Armature* a) {
        a->getAnimation()->setMovementEventCallFunc([this](Armature*, MovementEventType type, const std::string& id) {
            events.emplace_back(type, id);
        });
    }
    std::vector<std::pair<MovementEventType, std::string>> events;
};

TEST_F(Skeletons, ReadsBonesParentsFirstAnimationsAndTheFrameList) {
    const ArmatureData& data = dummy();
    ASSERT_EQ(data.bones.size(), 2u);
    // The file lists the hat first. The reader puts parents ahead of children, so a bone's parent
    // is already known when the bone is reached.
    EXPECT_EQ(data.bones[0].name, "body");
    EXPECT_EQ(data.bones[1].name, "hat");
    EXPECT_EQ(data.bones[1].parent, "body");
    EXPECT_EQ(data.bones[1].rest.y, 12);
    ASSERT_EQ(data.movements.size(), 2u);
    const MovementData* wave = data.movement("Wave");
    ASSERT_NE(wave, nullptr);
    // 10 frames at 10 per second.
    EXPECT_FLOAT_EQ(wave->duration, 1.0f);
    EXPECT_FALSE(wave->loop);
    EXPECT_EQ(wave->track("body")->keys.front().frame, 0);  // keys sorted by frame
    EXPECT_TRUE(data.movement("Idle")->loop);
    // Loading a skeleton also registers its pictures as sprite frames, with the armature's name as
    // a prefix.
    EXPECT_TRUE(SpriteFrameCache::getInstance()->hasSpriteFrame("Dummy/hat.png"));
}

TEST_F(Skeletons, TracksTweenWithTheEarlierKeysEasingAndSwitchPicturesAtKeys) {
    const ArmatureData& data = dummy();
    const MovementData* wave = data.movement("Wave");
    const BoneData& body = data.bones[0];
    const BoneData& hat = data.bones[1];
    // Sine-in is 1 - cos(t * pi / 2). At t = 0.5 that is about 0.293, so at frame 5 the body has
    // moved about 5.86 of its 20 points, not 10.
    const float sineIn5 = 1 - std::cos(float(M_PI) / 4);  // sine-in at half way
    struct Case {
        const BoneData* bone;
        float frame;
        float x, y, scaleX, rotation, opacity;
        int display;
    };
    const Case cases[] = {
        {&body, 0, 0, 0, 1, 0, 255, 0},
        {&body, 5, 20 * sineIn5, 0, 1 + sineIn5, 0, 255 - 127 * sineIn5, 0},
        {&body, 10, 20, 0, 2, 0, 128, 0},
        {&body, 99, 20, 0, 2, 0, 128, 0},  // after the last key the last key holds
        {&hat, -1, 0, 12, 1, 0, 255, 0},   // before the first, the first
        {&hat, 2.5f, 0, 12, 1, 22.5f, 255, 0},
        {&hat, 5, 0, 12, 1, 45, 255, 1},
        {&hat, 7.5f, 0, 12, 1, 67.5f, 255, 1},
    };
    for (const Case& c : cases) {
        // The pose depends only on the bone, the track and the frame, so single moments can be
        // checked without playing anything. The hat turns evenly: 90 * 2.5 / 10 = 22.5 degrees.
        // Its picture does not blend but changes on reaching the key at frame 5.
        const BonePose p = poseAt(*c.bone, wave->track(c.bone->name), c.frame);
        const std::string at = c.bone->name + " @" + std::to_string(c.frame);
        EXPECT_NEAR(p.x, c.x, 1e-3f) << at;
        EXPECT_NEAR(p.y, c.y, 1e-3f) << at;
        EXPECT_NEAR(p.scaleX, c.scaleX, 1e-3f) << at;
        EXPECT_NEAR(p.rotation, c.rotation, 1e-3f) << at;
        // Opacity runs up to 255 rather than a few units, so its tolerance is wider.
        EXPECT_NEAR(p.opacity, c.opacity, 1e-2f) << at;
        EXPECT_EQ(p.display, c.display) << at;
    }
    EXPECT_EQ(poseAt(hat, nullptr, 3).rotation, 0);  // no track: the rest pose
}

TEST_F(Skeletons, PlayingOnceReportsCompletionOnceAndHoldsTheLastPose) {
    Armature* a = Armature::create("Dummy");
    ASSERT_NE(a, nullptr);
    listen(a);
    a->getAnimation()->play("Wave");
    run(a, 0.55f);
    // 0.55 s at 10 frames per second. This is past the key at frame 5, so the hat already shows
    // its second picture.
    EXPECT_NEAR(a->getAnimation()->getCurrentFrame(), 5.5f, 0.01f);
    EXPECT_EQ(a->getBoneDisplay("hat"), "Dummy/body.png");
    // Goes on to 1.55 s, well past the end at 1 s. The extra updates must neither report
    // completion again nor move the pose.
    run(a, 1.0f);
    EXPECT_TRUE(a->getAnimation()->isComplete());
    EXPECT_FALSE(a->getAnimation()->isPlaying());
    EXPECT_NEAR(a->getBonePose("hat")->rotation, 90, 1e-3f);
    using E = MovementEventType;
    EXPECT_EQ(events, (std::vector<std::pair<E, std::string>>{{E::Start, "Wave"}, {E::Complete, "Wave"}}));
}

// The last argument of play decides: -1 keeps the file's setting, 0 plays once and 1 loops. Going
// round reports LoopComplete, while Complete is kept for a movement that really ends.
TEST_F(Skeletons, LoopingFollowsTheFileUnlessThePlayerSaysOtherwise) {
    struct Case {
        const char* movement;
        int loop;
        int loopCompletes;
        bool complete;
    };
    const Case cases[] = {
        {"Idle", -1, 2, false},  // the file loops: 0.9 s is two loops of 0.4 s
        {"Idle", 0, 0, true},    // told to play once
        {"Wave", 1, 0, false},   // told to loop a 1 s movement: not yet round
        {"Wave", -1, 0, false},
    };
    for (const Case& c : cases) {
        Armature* a = Armature::create("Dummy");
        // The list is shared by the cases, and old events would be counted again.
        events.clear();
        listen(a);
        a->getAnimation()->play(c.movement, -1, c.loop);
        // Long enough for Idle to go round at 0.4 s and 0.8 s, but short of Wave's end at 1 s, so
        // Wave reports neither event whichever way it is told to play.
        run(a, 0.9f);
        int loops = 0;
        bool complete = false;
        for (const auto& [type, id] : events) {
            loops += type == MovementEventType::LoopComplete;
            complete = complete || type == MovementEventType::Complete;
        }
        EXPECT_EQ(loops, c.loopCompletes) << c.movement << " " << c.loop;
        EXPECT_EQ(complete, c.complete) << c.movement << " " << c.loop;
    }
}

TEST_F(Skeletons, ChildBonesMoveWithTheirParentsAndDrawInZOrderCentredOnTheBone) {
    Armature* a = Armature::create("Dummy");
    a->setPosition(100, 100);
    a->getAnimation()->play("Wave");
    // Past the end of Wave, so the final pose is held and the numbers below are exact.
    run(a, 1.1f);
    // The body is 20 right and twice as wide; the hat sits 12 above it.
    const Point hat = a->boneToArmature("hat").apply({0, 0});
    // Measured in the armature's own space, so its position of (100, 100) does not appear. The hat
    // has no x offset for the body's doubled width to stretch, and the height is not scaled, so it
    // stays at 12.
    EXPECT_NEAR(hat.x, 20, 1e-3f);
    EXPECT_NEAR(hat.y, 12, 1e-3f);

    RecordingRenderer renderer;
    renderer.beginFrame();
    a->visit(renderer, AffineTransform::identity());
    auto quads = renderer.quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].frameName, "Dummy/body.png");  // z 1 before z 2
    EXPECT_EQ(quads[0].opacity, 128);
    const Rect body = quads[0].bounds();
    // The quads include the armature's position: 100 + 20 for the body, and 100 + 12 for the hat's
    // middle below.
    EXPECT_NEAR(body.getMidX(), 120, 1e-3f);
    // The scale of 2 has doubled a picture that is 16 wide.
    EXPECT_NEAR(body.size.width, 32, 1e-3f);
    EXPECT_EQ(quads[1].frameName, "Dummy/body.png");  // the hat's second picture
    EXPECT_NEAR(quads[1].bounds().getMidY(), 112, 1e-3f);
}

TEST_F(Skeletons, ACallbackMayRemoveTheArmature) {
    Node* parent = Node::create();
    Armature* a = Armature::create("Dummy");
    parent->addChild(a);
    a->getAnimation()->setMovementEventCallFunc([](Armature* armature, MovementEventType type, const std::string&) {
        if (type == MovementEventType::Complete) armature->removeFromParentAndCleanup(true);
    });
    a->getAnimation()->play("Idle", -1, 0);
    // Played once, Idle completes at 0.4 s, so the callback detaches the armature in the middle of
    // its own update. The stepping then goes on to 0.5 s with an armature that no longer has a
    // parent.
    run(a, 0.5f);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(Skeletons, AnUnknownMovementEndsAtOnceWithALogLine) {
    Armature* a = Armature::create("Dummy");
    listen(a);
    a->getAnimation()->play("Nope");
    // One frame is enough: an unknown name still reports Complete, so code waiting for the end of
    // a movement is not left hanging.
    a->update(kFrame);
    EXPECT_TRUE(warned("Nope"));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].first, MovementEventType::Complete);
}

TEST_F(Skeletons, RemovingTheFileKeepsArmaturesOnScreenWhole) {
    Armature* a = Armature::create("Dummy");
    // Keeps the armature alive through the test by its own reference, given back by the release
    // further down.
    a->retain();
    ArmatureDataManager::getInstance()->removeArmatureFileInfo(kFile);
    EXPECT_EQ(ArmatureDataManager::getInstance()->getArmatureData("Dummy"), nullptr);
    EXPECT_FALSE(SpriteFrameCache::getInstance()->hasSpriteFrame("Dummy/body.png"));
    EXPECT_EQ(Armature::create("Dummy"), nullptr);
    // The manager and the frame cache have let go of the skeleton, yet this armature can still
    // start a movement and draw both bones. It therefore cannot depend on looking its data or
    // pictures up by name again.
    a->getAnimation()->play("Wave");
    run(a, 0.2f);
    RecordingRenderer renderer;
    renderer.beginFrame();
    a->visit(renderer, AffineTransform::identity());
    EXPECT_EQ(renderer.quads().size(), 2u);
    a->release();
    EXPECT_FALSE(ArmatureDataManager::getInstance()->addArmatureFileInfo("render/skeleton/Absent.ExportJson"));
}

TEST(SkeletonFiles, FilesThatAreNoSkeletonAreRejected) {
    const char* cases[] = {
        "",
        "not json",
        "[1, 2]",
        R"({"format": "something-else", "armatures": [{"name": "A"}]})",
        R"({"format": "vantorel-skeleton"})",
        R"({"format": "vantorel-skeleton", "armatures": []})",
        R"({"armatures": [{"bones": []}]})",  // the only armature has no name
        R"({"armatures": [{"name": "A", "bones": [)",
    };
    // A different format name is refused, but a missing one is not: the text in the next test has
    // none and is read. Each rejection must also explain itself through the error text.
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(parseSkeletonJson(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(SkeletonFiles, DamagedPartsAreLeftOutOrRepaired) {
    const char* text = R"({"armatures": [{"name": "A", "bones": [
        {"name": "a", "parent": "b"}, {"name": "b", "parent": "a"},
        {"name": "orphan", "parent": "nobody"}, {"name": "a"}, {"parent": "x"}]}],
      "animations": [
        {"name": "M", "armature": "A", "duration": 5, "frameRate": 0, "tracks": [
          {"bone": "ghost", "keys": [{"frame": 0}]},
          {"bone": "a", "keys": [{"frame": 1e300, "x": "text"}]}]},
        {"name": "N", "armature": "Z"}]})";
    auto parsed = parseSkeletonJson(text);
    // Damage inside an armature costs only the damaged parts; the file as a whole is still
    // accepted.
    ASSERT_TRUE(parsed);
    const ArmatureData& a = parsed->front();
    ASSERT_EQ(a.bones.size(), 3u);  // the duplicate and the nameless bone are left out
    int roots = 0;
    for (const BoneData& b : a.bones) roots += b.parent.empty();
    // a and b name each other as parent, so one of the links has to be cut, which makes a root.
    // The orphan, whose parent does not exist, is the second.
    EXPECT_GE(roots, 2);  // the loop is broken and the orphan stands on its own
    // N belongs to an armature that the text does not contain, so only M is kept.
    ASSERT_EQ(a.movements.size(), 1u);
    // A rate of 0 would mean dividing by zero when frames are turned into time; 30 takes its
    // place.
    EXPECT_FLOAT_EQ(a.movements[0].frameRate, 30);
    // The track for "ghost" is dropped, as there is no such bone.
    ASSERT_EQ(a.movements[0].tracks.size(), 1u);
    // 1e300 is beyond the range of a float and would turn into infinity if simply converted.
    EXPECT_TRUE(std::isfinite(a.movements[0].tracks[0].keys[0].frame));
    // Text where a number belongs reads as 0.
    EXPECT_EQ(a.movements[0].tracks[0].keys[0].pose.x, 0);
}

TEST(Json, ReadsValuesEscapesAndRejectsBrokenText) {
    auto doc = JsonValue::parse(R"( {"n": -1.5e2, "s": "a\"\\\n\u4e2d\ud83c\udfb0", "t": true, "z": null,
                                     "list": [1, [], {}], "o": {"k": false}} )");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->numberAt("n"), -150);
    // The escapes come out as UTF-8. The last two form a surrogate pair and must be joined into
    // one four-byte character, not written as two separate ones.
    EXPECT_EQ(doc->stringAt("s"), "a\"\\\n\xe4\xb8\xad\xf0\x9f\x8e\xb0");
    EXPECT_TRUE(doc->boolAt("t"));
    // A null is a value that is present: find returns it, unlike a key that is absent.
    EXPECT_TRUE(doc->find("z")->isNull());
    EXPECT_EQ(doc->find("list")->items().size(), 3u);
    // The fallback is true, so a false can only have come from the text.
    EXPECT_FALSE(doc->find("o")->boolAt("k", true));
    EXPECT_EQ(doc->numberAt("missing", 7), 7);
    EXPECT_EQ(doc->find("s")->number(3), 3);  // wrong type: the fallback

    // Correctly balanced, yet refused: nesting has a limit below 100 levels, which keeps hostile
    // or broken text from using up the stack in a recursive reader.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // Among these are text after a complete value ("1 2"), trailing commas, a leading zero, a raw
    // tab inside a string and a number too large for a double (1e999).
    const std::string cases[] = {"",      "{",          "[1,]",  "{\"a\" 1}", "\"open", "\"tab\there\"",
                                 "tru",   "1 2",        "-",     "1e",       "01.",    "{\"a\":1,}",
                                 deep,    "\"\\uZZZZ\"", "1e999"};
    for (const std::string& text : cases) {
        std::string error;
        EXPECT_FALSE(JsonValue::parse(text, &error)) << text;
        // The message must say where the text broke, not only that it did.
        EXPECT_NE(error.find("offset"), std::string::npos) << text;
    }
}

}  // namespace
