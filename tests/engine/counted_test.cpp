// Ownership: the release pool, holders and the live-node counter.
#include <gtest/gtest.h>

#include "engine/core/counted.h"
#include "engine/engine.h"
#include "engine/nodes/node.h"
#include "stage_fixture.h"
#include "tests/drive/driver.h"

using namespace engine;
using testing_support::quietOptions;

namespace {

struct Tracked : Counted {
    explicit Tracked(int* alive, Tracked* next = nullptr) : alive_(alive), next_(next) { ++*alive_; }
    ~Tracked() override {
        --*alive_;
        // Handing an object to the pool while the pool drains must still release it this frame.
        if (next_) next_->releaseLater();
    }
    int* alive_;
    Tracked* next_;
};

TEST(Counted, PoolReleasesWhatNobodyHoldsAtTheEndOfTheFrame) {
    Context context(quietOptions());
    int alive = 0;
    auto* dropped = makeLater<Tracked>(&alive);
    auto* kept = makeLater<Tracked>(&alive);
    Held<Tracked> owner(kept);
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(context.stage.pool().size(), 2u);
    (void)dropped;

    context.stage.frame();
    EXPECT_EQ(alive, 1) << "only the held object survives the drain";
    EXPECT_EQ(kept->owners(), 1);
    EXPECT_EQ(context.stage.pool().size(), 0u);
    owner = Held<Tracked>();
    EXPECT_EQ(alive, 0);
}

TEST(Counted, ObjectsHandedOverDuringTheDrainGoInTheSameDrain) {
    Context context(quietOptions());
    int alive = 0;
    auto* second = new Tracked(&alive);          // its one owner goes to the pool from the first
    makeLater<Tracked>(&alive, second);
    context.stage.frame();
    EXPECT_EQ(alive, 0);
}

TEST(Counted, HeldCopiesAndMovesCountOwners) {
    Context context(quietOptions());
    int alive = 0;
    auto* object = new Tracked(&alive);
    {
        Held<Tracked> a(object);
        Held<Tracked> b = a;
        EXPECT_EQ(object->owners(), 3);
        Held<Tracked> c = std::move(b);
        EXPECT_EQ(object->owners(), 3);
        EXPECT_FALSE(b);
    }
    EXPECT_EQ(object->owners(), 1);
    object->release();
    EXPECT_EQ(alive, 0);
}

TEST(Counted, LiveCountFollowsATreeReleasedWithItsParent) {
    Context context(quietOptions());
    long before = Node::liveCount();
    Node* parent = Node::make();
    for (int i = 0; i < 3; ++i) parent->add(Node::make());
    parent->children()[0]->add(Node::make());
    EXPECT_EQ(Node::liveCount(), before + 5);
    context.stage.frame();   // nobody holds the parent: it goes, and its children with it
    EXPECT_EQ(Node::liveCount(), before);
}

}  // namespace
