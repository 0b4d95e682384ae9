/*
 * Checks how NotificationCenter matches observers by name and sender, and what happens when the
 * list of observers changes during a delivery. The center is shared, so the fixture removes its
 * three targets after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/NotificationCenter.h"
#include "engine/core/Value.h"

using engine::NotificationCenter;

namespace {

class NotificationCenterTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The handlers capture test locals by reference; one left registered would use dead
        // variables at the next post.
        for (int* t : {&a_, &b_, &c_}) nc_->removeAllObservers(t);
    }
    NotificationCenter* nc_ = NotificationCenter::getInstance();
    int a_ = 0, b_ = 0, c_ = 0;  // their addresses serve as targets
};

TEST_F(NotificationCenterTest, DeliversByNameAndSender) {
    auto* sender = engine::String::create("me");
    auto* other = engine::String::create("other");
    int plain = 0, filtered = 0;
    nc_->addObserver(&a_, [&](engine::Ref*) { ++plain; }, "evt");
    nc_->addObserver(&b_, [&](engine::Ref*) { ++filtered; }, "evt", sender);
    nc_->addObserver(&a_, [&](engine::Ref*) { plain += 100; }, "evt");  // duplicate ignored
    nc_->postNotification("evt", sender);
    nc_->postNotification("evt", other);
    nc_->postNotification("unrelated");
    // Both "evt" posts reach the unfiltered observer, giving 2; had the duplicate registration
    // also run, the sum would be 202. The filtered one sees only the post from its own sender.
    EXPECT_EQ(plain, 2);
    EXPECT_EQ(filtered, 1);
}

TEST_F(NotificationCenterTest, ObserverMayRemoveItselfAndOthersWhileDelivered) {
    std::vector<char> order;
    nc_->addObserver(&a_, [&](engine::Ref*) {
        order.push_back('a');
        nc_->removeObserver(&a_, "evt");
        nc_->removeAllObservers(&b_);
        nc_->addObserver(&c_, [&](engine::Ref*) { order.push_back('c'); }, "evt");
    }, "evt");
    nc_->addObserver(&b_, [&](engine::Ref*) { order.push_back('b'); }, "evt");
    nc_->postNotification("evt");
    EXPECT_EQ(order, (std::vector<char>{'a'}));  // b removed before its turn, c waits
    nc_->postNotification("evt");
    EXPECT_EQ(order, (std::vector<char>{'a', 'c'}));
    EXPECT_FALSE(nc_->isObserving(&a_, "evt"));
}

}  // namespace
