/*
 * Checks ObjectPool's reuse order, its counts and the moments at which it calls back. Traced
 * builds pools whose callbacks append to one trace string, so a test can compare a whole sequence
 * of creates, gets, releases and destroys at once. Those callbacks hold a pointer to the Traced
 * and still run when a pool ends, so a Traced must be declared before its pools.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/ObjectPool.h"

using engine::ObjectPool;

namespace {

struct Item {
    int id;
    bool active = false;
};

// A pool of Item* that writes what each callback saw into `trace`.
struct Traced {
    // Owns the items. The destroy callback only logs, so an Item* stays valid after the pool has
    // let go of it.
    std::vector<std::unique_ptr<Item>> made;
    std::string trace;
    ObjectPool<Item*> Make(bool check = true, int maxSize = 10000) {
        return ObjectPool<Item*>(
            [this] {
                // The size is read before the push, so ids count up from 0 across all pools made
                // from this object.
                made.push_back(std::make_unique<Item>(Item{static_cast<int>(made.size())}));
                trace += "create" + std::to_string(made.back()->id) + " ";
                return made.back().get();
            },
            [this](Item*& i) { i->active = true; trace += "get" + std::to_string(i->id) + " "; },
            [this](Item*& i) { i->active = false; trace += "release" + std::to_string(i->id) + " "; },
            [this](Item*& i) { trace += "destroy" + std::to_string(i->id) + " "; }, check, 10, maxSize);
    }
};

TEST(ObjectPoolTest, ReleasedItemsAreReusedLastInFirstOut) {
    Traced t;
    auto pool = t.Make();
    Item* a = pool.Get();
    Item* b = pool.Get();
    EXPECT_TRUE(a->active);
    pool.Release(a);
    pool.Release(b);
    EXPECT_FALSE(a->active);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(t.trace, "create0 get0 create1 get1 release0 release1 get1 ");
    EXPECT_EQ(pool.CountAll(), 2);
    EXPECT_EQ(pool.CountActive(), 1);
    EXPECT_EQ(pool.CountInactive(), 1);
}

TEST(ObjectPoolTest, ReleasingAnItemTwiceThrowsWhenCheckedAndChangesNothing) {
    Traced t;
    auto pool = t.Make();
    Item* a = pool.Get();
    pool.Release(a);
    t.trace.clear();
    // The check comes before the release callback, so the trace stays empty.
    EXPECT_THROW(pool.Release(a), std::invalid_argument);
    EXPECT_EQ(t.trace, "");
    EXPECT_EQ(pool.CountInactive(), 1);

    auto unchecked = t.Make(false);
    Item* b = unchecked.Get();
    unchecked.Release(b);
    EXPECT_NO_THROW(unchecked.Release(b));
}

TEST(ObjectPoolTest, FullPoolDestroysWhatIsReleasedIntoIt) {
    Traced t;
    auto pool = t.Make(true, 1);
    Item* a = pool.Get();
    Item* b = pool.Get();
    pool.Release(a);
    pool.Release(b);
    // With maxSize 1, b still gets its release callback and is then destroyed, which lowers
    // CountAll from 2 to 1.
    EXPECT_EQ(t.trace, "create0 get0 create1 get1 release0 release1 destroy1 ");
    EXPECT_EQ(pool.CountAll(), 1);
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_THROW(ObjectPool<int>([] { return 0; }, {}, {}, {}, true, 10, 0), std::invalid_argument);
}

TEST(ObjectPoolTest, ClearDestroysPooledItemsAndKeepsCountingThoseStillOut) {
    Traced t;
    {
        auto pool = t.Make();
        Item* out = pool.Get();
        // Creates item 1 while item 0 is still out, then pools it, so Clear finds just that one.
        pool.Release(pool.Get());
        t.trace.clear();
        pool.Clear();
        EXPECT_EQ(t.trace, "destroy1 ");
        EXPECT_EQ(pool.CountAll(), 1);
        EXPECT_EQ(pool.CountActive(), 1);
        pool.Release(out);
        EXPECT_EQ(pool.CountActive(), 0);
        EXPECT_EQ(pool.CountInactive(), 1);
        t.trace.clear();
    }
    EXPECT_EQ(t.trace, "destroy0 ");  // the pool's end destroys what it holds
}

TEST(ObjectPoolTest, HoldsMoveOnlyItems) {
    int destroyed = 0;
    ObjectPool<std::unique_ptr<int>> pool([] { return std::make_unique<int>(7); }, {}, {},
                                          [&](std::unique_ptr<int>&) { ++destroyed; });
    auto p = pool.Get();
    int* raw = p.get();
    pool.Release(std::move(p));
    // The returned unique_ptr frees the int at the end of this statement without the destroy
    // callback, so destroyed stays 0.
    EXPECT_EQ(pool.Get().get(), raw);
    EXPECT_EQ(destroyed, 0);
}

}  // namespace
