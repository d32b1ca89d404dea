// The callback registry screens fill before asking for ads.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/nodes/node.h"
#include "platform/ndk_helper.h"

namespace {

// Drives NDKHelper::selectorList through adding, removing by group and removing by index, and
// reads it back as "group/name" texts. The list outlives each test, so the fixture empties it
// before and after, the second time ahead of releasing the target its entries point to. Order
// matters for removal by index, which fills the gap with the last entry, and is left open for
// removal by group.
struct Target : engine::Node {
    void callback(engine::Node*, void*) {}
};
const auto selector = static_cast<NDKCallbackNode::Selector>(&Target::callback);

std::vector<std::string> entries() {
    std::vector<std::string> out;
    for (const auto& entry : NDKHelper::selectorList) out.push_back(entry.getGroup() + "/" + entry.getName());
    return out;
}

class Registry : public ::testing::Test {
protected:
    void SetUp() override { NDKHelper::selectorList.clear(); }
    void TearDown() override {
        NDKHelper::selectorList.clear();
        target->release();
    }
    engine::Context context;
    Target* target = new Target();   // the registry neither holds nor calls it
};

}  // namespace

TEST_F(Registry, RegisteringAGroupTwiceLeavesOneEntry) {
    // The first pass removes from an empty list, which must do no harm. The second drops the first
    // pass's entry before adding its own.
    for (int i = 0; i < 2; ++i) {
        NDKHelper::RemoveSelectorsInGroup("bannerSel");
        NDKHelper::AddSelector("bannerSel", "returnFromBanner", selector, target);
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"bannerSel/returnFromBanner"});
    EXPECT_EQ(NDKHelper::selectorList[0].getTarget(), target);
    EXPECT_EQ(NDKHelper::selectorList[0].getSelector(), selector);
}

TEST_F(Registry, RemovingAGroupTakesEveryEntryWhereverItIs) {
    // The "a" entries stand first, last and side by side, the places where a removal that moves
    // another entry into the gap could skip one.
    for (const char* group : {"a", "b", "a", "a", "c", "a"}) NDKHelper::AddSelector(group, "n", selector, target);
    NDKHelper::RemoveSelectorsInGroup("a");
    // Sorted because the order of the remaining entries is not promised.
    auto left = entries();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"b/n", "c/n"}));
    NDKHelper::RemoveSelectorsInGroup("A");   // exact match only
    EXPECT_EQ(NDKHelper::selectorList.size(), 2u);
}

TEST_F(Registry, RemoveAtIndexMovesTheLastEntryIn) {
    for (const char* name : {"0", "1", "2", "3"}) NDKHelper::AddSelector("g", name, selector, target);
    NDKHelper::RemoveAtIndex(1);
    // Entry 3 lands in slot 1, so an index remembered from before a removal may now name another
    // entry.
    EXPECT_EQ(entries(), (std::vector<std::string>{"g/0", "g/3", "g/2"}));
    NDKHelper::RemoveAtIndex(2);   // the last one itself
    EXPECT_EQ(entries(), (std::vector<std::string>{"g/0", "g/3"}));
    NDKHelper::RemoveAtIndex(7);   // past the end: nothing
    EXPECT_EQ(entries(), (std::vector<std::string>{"g/0", "g/3"}));
}
