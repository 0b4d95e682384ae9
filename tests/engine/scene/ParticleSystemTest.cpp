// Particle systems: the fixture file (40 particles, 0.5 s at 40 per second, life 1 s, up at
// 100 points per second under gravity -50) and hand-made settings for the single behaviours.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

#include "engine/core/Dictionary.h"
#include "engine/core/Value.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/engine/scene/ResourceFixture.h"

using namespace engine;

namespace {

// Fixed step for the tests, so that the number of updates does not depend on real time.
constexpr float kFrame = 1.0f / 60;

// Settings of one particle that lives 1 s, emitted at once, no variance, no texture.
Dictionary* settings(std::initializer_list<std::pair<const char*, const char*>> overrides) {
    Dictionary* d = Dictionary::create();
    // The first pair is spelled out because the list's element type is deduced from it. At 1000
    // per second a 1/60 s step asks for about 16 births, so the single slot is filled by the first
    // update.
    for (auto [k, v] : {std::pair<const char*, const char*>{"maxParticles", "1"},
                        {"particleLifespan", "1"},
                        {"emissionRate", "1000"},
                        {"duration", "-1"},
                        {"startParticleSize", "10"},
                        {"finishParticleSize", "10"},
                        {"startColorAlpha", "1"},
                        {"finishColorAlpha", "1"}})
        d->setObject(String::create(v), k);
    // Runs after the defaults, so a setting given by the caller replaces the default under the
    // same key.
    for (auto [k, v] : overrides) d->setObject(String::create(v), k);
    return d;
}

// Steps the node directly, without a director. The small margin keeps rounding in the summed time
// from adding a step: 0.1 s is meant to be 6 updates, not 7.
void run(Node* node, float seconds) {
    for (float t = 0; t < seconds - 1e-6f; t += kFrame) node->update(kFrame);
}

class Particles : public slots::test::ResourceFixture {
protected:
    // The base set-up comes first because it points file lookups at the fixtures. The fixed seed
    // makes systems with variances behave the same on each run.
    void SetUp() override {
        ResourceFixture::SetUp();
        ParticleSystem::seedRandom(1);
    }
};

TEST_F(Particles, ReadsTheFixtureFileWithItsTextureBesideIt) {
    ParticleSystem* p = ParticleSystem::create("render/burst.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTotalParticles(), 40u);
    EXPECT_FLOAT_EQ(p->getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 40);
    EXPECT_EQ(p->getEmitterMode(), ParticleEmitterMode::Gravity);
    EXPECT_EQ(p->getPosVar(), Point(10, 0));
    ASSERT_NE(p->getTexture(), nullptr);
    // Checks only for the path inside the name, so the test does not depend on what stands before
    // it, such as the fixtures folder.
    EXPECT_NE(p->getTexture()->getName().find("render/spark.png"), std::string::npos);
    EXPECT_EQ(p->getBlendFunc(), BlendFunc::premultiplied());
}

TEST_F(Particles, EmitsAtItsRateStopsAfterItsDurationAndRemovesItselfWhenTheLastDies) {
    Node* parent = Node::create();
    ParticleSystem* p = ParticleSystem::create("render/burst.plist");
    ASSERT_NE(p, nullptr);
    p->setAutoRemoveOnFinish(true);
    parent->addChild(p);

    run(p, 0.25f);
    // 0.25 s at 40 per second makes 10. The margin of 1 allows for a birth falling on either side
    // of a frame.
    EXPECT_NEAR(double(p->getParticleCount()), 10, 1);
    // Now at 0.55 s, past the 0.5 s duration, so emission is over.
    run(p, 0.3f);
    EXPECT_FALSE(p->isActive());
    // With a life of 1 s none has died yet, so the living count is also the number emitted: 0.5 s
    // * 40 = 20, well under the limit of 40.
    const unsigned emitted = p->getParticleCount();
    EXPECT_NEAR(double(emitted), 20, 1);
    run(p, 0.8f);  // 1.35 s: the first ones are gone, the last still live
    EXPECT_LT(p->getParticleCount(), emitted);
    EXPECT_GT(p->getParticleCount(), 0u);
    EXPECT_EQ(p->getParent(), parent);
    // Now at 1.6 s. The last particle was born at about 0.5 s and died at about 1.5 s, which
    // finishes the system and makes it leave its parent.
    run(p, 0.25f);
    EXPECT_TRUE(p->isFinished());
    EXPECT_EQ(p->getParent(), nullptr);
}

TEST_F(Particles, StoppingEndsEmissionAndLetsTheLivingPlayOut) {
    ParticleSystem* p = ParticleSystem::createWithDictionary(settings({{"maxParticles", "5"}}), "");
    // 0.1 s at 1000 per second asks for 100 births, but the maximum of 5 caps them.
    run(p, 0.1f);
    EXPECT_EQ(p->getParticleCount(), 5u);
    p->stopSystem();
    run(p, 0.5f);
    EXPECT_EQ(p->getParticleCount(), 5u);
    // Stopped is not finished: at 0.6 s the five still have part of their 1 s life left.
    EXPECT_FALSE(p->isFinished());
    run(p, 0.6f);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_TRUE(p->isFinished());
    // A finished system can be used again; the reset starts emission afresh, so the five slots
    // fill up once more.
    p->resetSystem();
    run(p, 0.1f);
    EXPECT_EQ(p->getParticleCount(), 5u);
}

TEST_F(Particles, ColourAndSizeRunFromBirthToDeath) {
    ParticleSystem* p = ParticleSystem::createWithDictionary(
        settings({{"startColorRed", "1"}, {"startColorGreen", "0"}, {"finishColorGreen", "1"},
                  {"finishColorAlpha", "0"}, {"startParticleSize", "8"}, {"finishParticleSize", "2"}}),
        "");
    run(p, 0.5f);  // born in the first frame, then half its life
    auto v = p->particles();
    ASSERT_EQ(v.size(), 1u);
    // Green runs from 0 to 1 and alpha from 1 to 0, so both are near 0.5 at mid-life. One frame
    // changes them by about 0.017, which the tolerance covers.
    EXPECT_NEAR(v[0].color.g, 0.5f, 0.02f);
    EXPECT_NEAR(v[0].color.a, 0.5f, 0.02f);
    // Half way from 8 to 2.
    EXPECT_NEAR(v[0].size, 5, 0.1f);
}

TEST_F(Particles, GravityBendsTheFlightAndRadialEmittersCircle) {
    ParticleSystem* up = ParticleSystem::createWithDictionary(
        settings({{"angle", "90"}, {"speed", "100"}, {"gravityy", "-50"}, {"particleLifespan", "2"}}), "");
    // The life is raised to 2 s so that the particle looked at is still the first one; with the
    // default of 1 s it would be at its end here.
    run(up, 1.0f);
    // y = 100 t - 25 t^2 at t = 1, within the step's error.
    EXPECT_NEAR(up->particles()[0].position.y, 75, 1.5f);
    EXPECT_NEAR(up->particles()[0].position.x, 0, 1e-3f);

    ParticleSystem* circle = ParticleSystem::createWithDictionary(
        settings({{"emitterType", "1"}, {"maxRadius", "100"}, {"minRadius", "0"}, {"angle", "0"},
                  {"rotatePerSecond", "90"}}),
        "");
    // The radius shrinks from 100 to 0 over the 1 s life while the angle grows from 0 by 90
    // degrees per second, so half a second gives radius 50 at 45 degrees.
    run(circle, 0.5f);
    const Point pos = circle->particles()[0].position;
    EXPECT_NEAR(std::hypot(pos.x, pos.y), 50, 1.5f);              // half way to the end radius
    EXPECT_NEAR(std::atan2(pos.y, pos.x) * 180 / M_PI, 45, 1.5f);  // a quarter turn per second
}

// Free particles stay put in the world, relative ones in the parent's space, and grouped ones
// travel with the emitter. Positions are read in the emitter's space, so a particle left behind by
// a move of 50 to the right shows up at -50.
TEST_F(Particles, ThePositionTypeSaysWhatParticlesFollow) {
    struct Case {
        ParticlePositionType type;
        bool moveParent;  // else the emitter itself moves
        float expectedX;  // where the particle is drawn in the emitter's space afterwards
    };
    const Case cases[] = {
        {ParticlePositionType::Free, false, -50},     {ParticlePositionType::Free, true, -50},
        {ParticlePositionType::Relative, false, -50}, {ParticlePositionType::Relative, true, 0},
        {ParticlePositionType::Grouped, false, 0},    {ParticlePositionType::Grouped, true, 0},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        ParticleSystem* p = ParticleSystem::createWithDictionary(settings({}), "");
        p->setPositionType(c.type);
        parent->addChild(p);
        // The particle must be born before the move, otherwise there would be nothing to leave
        // behind. With no speed or gravity set, a later change of x comes from the move alone.
        p->update(kFrame);
        ASSERT_EQ(p->getParticleCount(), 1u);
        if (c.moveParent) parent->setPosition(50, 0);
        else p->setPosition(50, 0);
        // Two frames are far less than the 1 s life, so this is still the same particle, now
        // placed after the move.
        p->update(kFrame);
        EXPECT_NEAR(p->particles()[0].position.x, c.expectedX, 1e-3f)
            << int(c.type) << (c.moveParent ? " parent" : " emitter");
    }
}

TEST_F(Particles, BirthPositionsSpreadWithinTheVarianceAndRepeatWithTheSeed) {
    auto positions = [] {
        // Reseeding inside the lambda lets both calls draw the same numbers, whatever was drawn
        // before.
        ParticleSystem::seedRandom(42);
        ParticleSystem* p = ParticleSystem::createWithDictionary(
            settings({{"maxParticles", "50"}, {"emissionRate", "100000"}, {"sourcePositionVariancex", "10"}, {"sourcePositionVariancey", "4"}}), "");
        // A rate of 100000 asks for over 1600 births in one frame, so all 50 appear in this update
        // and still stand at their birth positions.
        p->update(kFrame);
        std::vector<Point> out;
        for (const auto& v : p->particles()) out.push_back(v.position);
        return out;
    };
    const auto first = positions();
    ASSERT_EQ(first.size(), 50u);
    float minX = 0, maxX = 0;
    for (const Point& pt : first) {
        EXPECT_LE(std::fabs(pt.x), 10.0f);
        EXPECT_LE(std::fabs(pt.y), 4.0f);
        minX = std::min(minX, pt.x);
        maxX = std::max(maxX, pt.x);
    }
    // A variance of 10 allows x from -10 to 10, a spread of at most 20; more than half of that is
    // expected from 50 particles.
    EXPECT_GT(maxX - minX, 10);  // really spread, not all at the source
    // Exact equality is meant: the same seed must give the same points, in the same order.
    EXPECT_EQ(positions(), first);
}

TEST_F(Particles, DrawsOneQuadPerParticleWithItsTextureOrTheOverride) {
    ParticleSystem* p = ParticleSystem::create("render/burst.plist");
    ASSERT_NE(p, nullptr);
    run(p, 0.2f);
    RecordingRenderer renderer;
    renderer.beginFrame();
    p->visit(renderer, AffineTransform::identity());
    auto quads = renderer.quads();
    EXPECT_EQ(quads.size(), p->getParticleCount());
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads[0].textureName, p->getTexture()->getName());

    Texture2D* other = TextureCache::getInstance()->addImage("render/atlas.png");
    p->setTexture(other);
    // Starts a new recording, so the first quad below comes from the second visit and carries the
    // replaced texture.
    renderer.beginFrame();
    p->visit(renderer, AffineTransform::identity());
    EXPECT_EQ(renderer.quads()[0].textureName, other->getName());
}

TEST_F(Particles, AParticleTextureNotBesideTheFileComesFromTheSearchPaths) {
    // Nothing is found under "elsewhere/", so the name is looked up in the fixture's search path
    // "render".
    ParticleSystem* p = ParticleSystem::createWithDictionary(settings({{"textureFileName", "spark.png"}}), "elsewhere/");
    ASSERT_NE(p->getTexture(), nullptr);
}

TEST_F(Particles, SettingsThatAreNoParticleFileOrAreDamagedAreHandled) {
    Dictionary* notParticles = Dictionary::create();
    notParticles->setObject(String::create("hello"), "frames");
    // A dictionary without particle settings gives null and a warning rather than a system full of
    // defaults.
    EXPECT_EQ(ParticleSystem::createWithDictionary(notParticles, ""), nullptr);
    EXPECT_TRUE(warned("not a particle file"));
    EXPECT_EQ(ParticleSystem::create("render/absent.plist"), nullptr);

    // Absurd and non-finite numbers are bounded or replaced, never obeyed.
    ParticleSystem* p = ParticleSystem::createWithDictionary(
        settings({{"maxParticles", "1e12"}, {"particleLifespan", "nan"}, {"emissionRate", "inf"}, {"speed", "-inf"}}), "");
    ASSERT_NE(p, nullptr);
    EXPECT_LE(p->getTotalParticles(), 10000u);
    // Emits and moves particles with the bad numbers, since a NaN or infinity would only reach the
    // positions through these steps.
    run(p, 0.1f);
    for (const auto& v : p->particles()) EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
}

}  // namespace
