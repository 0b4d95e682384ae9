/*
 * Builds small node trees by hand and checks ordering, parenting, coordinate conversion, lifecycle
 * calls and colour cascading. The plain tests need no director: they arrange nodes and read the
 * result at once. Conversion cases share one parameterised body that maps a point out to world
 * space and back. Lifecycle tests run on a director fixture, where recorder nodes append their
 * names and steps to one shared log, and hooks on those nodes change the tree while it is being
 * walked. The expected logs and counts then show that a step is neither lost nor repeated.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/NodeRGBA.h"
#include "tests/engine/run/DirectorFixture.h"
#include "tests/engine/run/LifecycleLog.h"

using namespace engine;

namespace {

using Recorder = slots::test::LifecycleLog<Node>;

// The conversions go through trigonometry in floats, so a quarter turn is not exact; a thousandth
// of a point absorbs that.
void expectNear(const Point& actual, const Point& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

}  // namespace

TEST(NodeTree, ChildrenDrawInZOrderThenArrivalAndReorderMovesToTheEndOfItsLevel) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    parent->addChild(d, -1);
    // Sorted by z: d at -1, b at 0, then a and c, which tie at 1 and keep the order in which they
    // were added.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, b, a, c}));
    parent->reorderChild(a, 1);  // same z: now the latest arrival of level 1
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, b, c, a}));
    // The change is made on the child, yet the parent's list must follow: d goes from first to
    // last, since 5 is above the 1 shared by c and a.
    d->setZOrder(5);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, c, a, d}));
}

// Both bad calls are refused quietly and leave the tree as it was. The first parent stays, because
// a node in two child lists would be walked twice, and a cycle would make a walk over the tree
// endless.
TEST(NodeTree, RefusesASecondParentAndCycles) {
    Node* root = Node::create();
    Node* child = Node::create();
    Node* other = Node::create();
    root->addChild(child);
    other->addChild(child);
    EXPECT_EQ(child->getParent(), root);
    child->addChild(root);
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(child->getChildrenCount(), 0u);
}

TEST(NodeTree, TagsFindAndRemoveChildren) {
    Node* root = Node::create();
    Node* child = Node::create();
    root->addChild(child, 0, 79190);
    EXPECT_EQ(root->getChildByTag(79190), child);
    // Asking for the "no tag" value must find nothing, even though the root does have a child.
    EXPECT_EQ(root->getChildByTag(kNodeTagInvalid), nullptr);
    root->removeChildByTag(79190);
    EXPECT_EQ(root->getChildByTag(79190), nullptr);
}

// One row of the conversion test. The name ends up in the test's own name, and arrange runs when
// the child is already attached to the parent and has its size, so it only sets what the row is
// about.
struct ConversionCase {
    const char* name;
    std::function<void(Node* parent, Node* child)> arrange;
    Point local;   // a point in the child's space
    Point world;   // where it lands
};

class NodeConversion : public ::testing::TestWithParam<ConversionCase> {};

// Checks the transform and its inverse with the same pair of points, so a row must use an
// invertible arrangement; a scale of 0, for instance, has no way back.
TEST_P(NodeConversion, MapsBetweenNodeAndWorldBothWays) {
    const ConversionCase& c = GetParam();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // With this size an anchor of (0.5, 0.5) is the local point (50, 25), which the expected
    // values below rely on.
    child->setContentSize({100, 50});
    c.arrange(parent, child);
    expectNear(child->convertToWorldSpace(c.local), c.world);
    expectNear(child->convertToNodeSpace(c.world), c.local);
}

// Two rows need a little arithmetic. A skew of 45 degrees shifts x by y, so (0, 10) lands on (10,
// 10). The 60 degree turn halves horizontal distances from the node's middle at x = 50, since cos
// 60 is 0.5: x = 0 goes to 50 - 25 = 25, and y stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeConversion,
    ::testing::Values(
        ConversionCase{"offset", [](Node*, Node* n) { n->setPosition(10, 20); }, {0, 0}, {10, 20}},
        ConversionCase{"centred anchor",
                       [](Node*, Node* n) {
                           // The position says where the anchor goes, so the middle of the node,
                           // (50, 25), lands on (100, 100).
                           n->setAnchorPoint({0.5f, 0.5f});
                           n->setPosition(100, 100);
                       },
                       {50, 25}, {100, 100}},
        ConversionCase{"anchor ignored for position",
                       [](Node*, Node* n) {
                           n->setAnchorPoint({0.5f, 0.5f});
                           // The position now places the corner (0, 0) instead of the anchor,
                           // although the anchor is still set to the middle.
                           n->ignoreAnchorPointForPosition(true);
                           n->setPosition(100, 100);
                       },
                       {0, 0}, {100, 100}},
        ConversionCase{"scaled about the anchor",
                       [](Node*, Node* n) {
                           n->setAnchorPoint({0.5f, 0.5f});
                           n->setPosition(100, 100);
                           // The corner (100, 50) lies (50, 25) from the anchor. Scaled by 2 and 3
                           // that is (100, 75), and added to the position it gives (200, 175).
                           n->setScale(2, 3);
                       },
                       {100, 50}, {200, 175}},
        ConversionCase{"rotated clockwise",
                       [](Node*, Node* n) {
                           n->setPosition(100, 100);
                           // Positive angles turn clockwise with y pointing up, so a point 10 to
                           // the right ends up 10 below the position: (100, 90).
                           n->setRotation(90);
                       },
                       {10, 0}, {100, 90}},
        ConversionCase{"mirrored",
                       [](Node*, Node* n) {
                           n->setAnchorPoint({0.5f, 0.5f});
                           // The position stays at the origin, so the anchor lands on (0, 0). The
                           // left edge, 50 to the left of the anchor, flips to 50 on its right.
                           n->setScaleX(-1);
                       },
                       {0, 25}, {50, 0}},
        ConversionCase{"skewed along x",
                       [](Node*, Node* n) { n->setSkewX(45); },
                       {0, 10}, {10, 10}},
        ConversionCase{"inside a scaled, moved parent",
                       [](Node* p, Node* n) {
                           // The parent's scale also applies to the child's position: (20 + 10) *
                           // 0.5 = 15 on both axes, then the parent's offset gives (315, 415).
                           p->setPosition(300, 400);
                           p->setScale(0.5f);
                           n->setPosition(20, 20);
                       },
                       {10, 10}, {315, 415}},
        ConversionCase{"turned 60 degrees about the vertical axis",
                       [](Node*, Node* n) { n->setCameraTurn(60, 0); },
                       {0, 10}, {25, 10}}),
    [](const auto& info) {
        // GoogleTest wants unique test names without spaces or punctuation, so other characters
        // become underscores. Two rows whose names differ only in punctuation would clash.
        std::string n = info.param.name;
        // The cast in the loop matters because isalnum is undefined for negative values, which a
        // plain char may hold.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(NodeTransform, FollowsChangesOfEveryAncestor) {
    Node* grand = Node::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    grand->addChild(parent);
    parent->addChild(child);
    child->setPosition(1, 1);
    // This first conversion is needed: it gives the nodes a chance to store a transform, which the
    // ancestor changes below must then make stale.
    expectNear(child->convertToWorldSpace({0, 0}), {1, 1});
    grand->setPosition(100, 0);
    parent->setScale(2);
    // The parent's scale turns (1, 1) into (2, 2), and the grandparent then adds 100 to x.
    expectNear(child->convertToWorldSpace({0, 0}), {102, 2});
}

TEST(NodeTransform, BoundingBoxOfARotatedNodeCoversItsCorners) {
    Node* n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(200, 200);
    n->setRotation(90);
    // The quarter turn swaps the sides: 50 wide and 100 high around (200, 200), so x runs from 175
    // to 225 and y from 150 to 250.
    Rect box = n->boundingBox();
    EXPECT_NEAR(box.getMinX(), 175, 1e-3);
    EXPECT_NEAR(box.getMaxX(), 225, 1e-3);
    EXPECT_NEAR(box.getMinY(), 150, 1e-3);
    EXPECT_NEAR(box.getMaxY(), 250, 1e-3);
}

class NodeLifecycle : public slots::test::DirectorFixture {
protected:
    // Outlives the test body: the fixture's tear-down still calls the recorders.
    std::vector<std::string> log;
};

// The scene is already running, so adding and removing take effect within the call and no frame is
// needed. One step goes through the whole subtree, parent before child, before the next step
// begins.
TEST_F(NodeLifecycle, AddingToAndRemovingFromTheStageCallsEachStepOnceInOrder) {
    Scene* scene = runScene();
    Recorder* parent = Recorder::create(&log, "parent");
    parent->addChild(Recorder::create(&log, "child"));
    scene->addChild(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"parent.onEnter", "child.onEnter", "parent.didFinish",
                                             "child.didFinish"}));
    log.clear();
    parent->removeFromParentAndCleanup(true);
    EXPECT_EQ(log, (std::vector<std::string>{"parent.didStart", "child.didStart", "parent.onExit", "child.onExit",
                                             "parent.cleanup", "child.cleanup"}));
}

TEST_F(NodeLifecycle, ChildrenMayRemoveThemselvesOrASiblingDuringOnExit) {
    Scene* scene = runScene();
    Node* parent = Node::create();
    Recorder* a = Recorder::create(&log, "a");
    Recorder* b = Recorder::create(&log, "b");
    Recorder* c = Recorder::create(&log, "c");
    parent->addChild(a);
    parent->addChild(b);
    parent->addChild(c);
    scene->addChild(parent);
    // Both hooks change the parent's child list while the parent is walking it to pass on the
    // exit: a takes itself out, and b takes out c, which the walk has not reached yet.
    a->onExitHook = [](Recorder* self) { self->removeFromParentAndCleanup(true); };
    b->onExitHook = [c](Recorder*) { c->removeFromParentAndCleanup(true); };
    // Drops the entries from entering, so that only the removal is examined.
    log.clear();
    scene->removeChild(parent, true);
    // c left during b's exit: it got its own exit then, and no second one from the parent's walk.
    int cExits = 0;
    for (const auto& entry : log) cExits += entry == "c.onExit";
    EXPECT_EQ(cExits, 1);
    // a and c were detached by the hooks; b stays a child of the parent even though the parent
    // itself has left the scene.
    EXPECT_EQ(parent->getChildren(), std::vector<Node*>{b});
    EXPECT_EQ(log.back(), "b.cleanup");
}

TEST_F(NodeLifecycle, RemovingAllChildrenWhileOneRemovesAnother) {
    Scene* scene = runScene();
    Recorder* a = Recorder::create(&log, "a");
    Recorder* b = Recorder::create(&log, "b");
    scene->addChild(a);
    scene->addChild(b);
    // b is removed from inside a's exit, while removeAllChildren still has b to deal with. It must
    // get its exit from one of the two, not from both.
    a->onExitHook = [b](Recorder*) { b->removeFromParentAndCleanup(true); };
    scene->removeAllChildren();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    int bExits = 0;
    for (const auto& entry : log) bExits += entry == "b.onExit";
    EXPECT_EQ(bExits, 1);
}

TEST_F(NodeLifecycle, AChildAddedByASiblingsOnEnterIsEnteredOnce) {
    Scene* scene = Scene::create();
    Recorder* first = Recorder::create(&log, "first");
    scene->addChild(first);
    // The hook has to be in place before the scene runs, because first enters only then. The new
    // child could be entered both by addChild and by the scene's walk over its children; the count
    // below allows one.
    first->onEnterHook = [this, scene](Recorder*) { scene->addChild(Recorder::create(&log, "late")); };
    director->runWithScene(scene);
    frames(1);
    int lateEnters = 0;
    for (const auto& entry : log) lateEnters += entry == "late.onEnter";
    EXPECT_EQ(lateEnters, 1);
    EXPECT_EQ(scene->getChildrenCount(), 2u);
}

TEST(NodeColor, CascadeIsOffByDefaultAndPassesDisplayedValuesWhenOn) {
    NodeRGBA* parent = NodeRGBA::create();
    NodeRGBA* child = NodeRGBA::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor({255, 0, 0});
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::white());

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    child->setOpacity(128);
    EXPECT_EQ(child->getOpacity(), 128);
    // The displayed value is the child's own times the parent's: 128 * 128 / 255 is about 64. The
    // child's own opacity stays 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));

    // A child added later picks the values up; taken out, it shows its own again.
    NodeRGBA* late = NodeRGBA::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
    late->removeFromParent();
    EXPECT_EQ(late->getDisplayedOpacity(), 255);

    // Switching the cascade off must refresh the children at once; the child goes back from 64 to
    // its own 128.
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST(NodeColor, CascadeReachesGrandchildrenThroughCascadingNodesOnly) {
    NodeRGBA* top = NodeRGBA::create();
    NodeRGBA* middle = NodeRGBA::create();
    NodeRGBA* leaf = NodeRGBA::create();
    top->addChild(middle);
    middle->addChild(leaf);
    top->setCascadeOpacityEnabled(true);
    top->setOpacity(100);
    EXPECT_EQ(middle->getDisplayedOpacity(), 100);
    // The top node's cascade reaches only its direct child here. The middle node does not pass
    // values on, so the leaf keeps 255.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 255);
    middle->setCascadeOpacityEnabled(true);
    // What is passed on is the middle node's displayed 100, not its own opacity of 255.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 100);
}
