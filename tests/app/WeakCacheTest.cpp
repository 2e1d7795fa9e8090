#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/WeakCache.h"

namespace {

// Counts the decodes; each result holds its decode's number.
struct Counting
{
    int decodes = 0;

    std::shared_ptr<int> operator()() { return std::make_shared<int>(++decodes); }
};

TEST(WeakCacheTest, HeldResultIsReusedAndADroppedOneDecodedAfresh)
{
    WeakCache<int> cache;
    Counting decode;
    std::weak_ptr<int> dropped;
    {
        const auto first = cache.get("a", nullptr, std::ref(decode));
        const auto second = cache.get("a", nullptr, std::ref(decode));
        EXPECT_EQ(second, first);
        EXPECT_EQ(*cache.get("b", nullptr, std::ref(decode)), 2);  // another key, its own decode
        dropped = first;
    }
    // The cache alone keeps nothing alive.
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(*cache.get("a", nullptr, std::ref(decode)), 3);
    EXPECT_EQ(decode.decodes, 3);
}

TEST(WeakCacheTest, ResultServesOnlyTheSourceItWasDecodedFrom)
{
    WeakCache<int> cache;
    Counting decode;
    auto bytes = std::make_shared<int>(0);
    const auto fromBytes = cache.get("a", bytes, std::ref(decode));
    EXPECT_EQ(cache.get("a", bytes, std::ref(decode)), fromBytes);

    const auto otherBytes = std::make_shared<int>(0);
    const auto fromOther = cache.get("a", otherBytes, std::ref(decode));
    EXPECT_EQ(*fromOther, 2);

    // The bytes replaced, perhaps at the same address: a live result of the old ones is not theirs.
    const auto fromReplaced = cache.get("a", bytes, std::ref(decode));
    bytes.reset();
    bytes = std::make_shared<int>(0);
    EXPECT_EQ(*cache.get("a", bytes, std::ref(decode)), 4);
    EXPECT_EQ(*fromReplaced, 3);
}

TEST(WeakCacheTest, ClearForgetsEveryEntry)
{
    WeakCache<int> cache;
    Counting decode;
    const auto held = cache.get("a", nullptr, std::ref(decode));
    cache.clear();
    EXPECT_NE(cache.get("a", nullptr, std::ref(decode)), held);
}

}  // namespace
