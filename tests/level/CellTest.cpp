#include <gtest/gtest.h>

#include <pthread.h>

#include <memory>

#include "level/Cell.h"

namespace {

// A snake of cells, each holding the next through `right` or `down`, so that freeing the
// first frees them all; the last one reports that it was freed.
void freeLongChain()
{
    constexpr int LENGTH = 200000;
    auto first = std::make_shared<Cell>(Cell{.type = CellType::START()});
    Cell* tail = first.get();
    for (int k = 1; k < LENGTH; ++k) {
        auto next = std::make_shared<Cell>(Cell{.idx = k, .type = CellType::NEUTRAL()});
        Cell* made = next.get();
        (k % 2 == 0 ? tail->right : tail->down) = std::move(next);
        tail = made;
    }
    first.reset();
}

TEST(Cell, LongChainIsFreedOnASmallStack)
{
    // A nested call per cell would need far more than this.
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 512 * 1024), 0);
    pthread_t thread;
    const auto run = [](void*) -> void* {
        freeLongChain();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, nullptr), 0);
    EXPECT_EQ(pthread_join(thread, nullptr), 0);
    pthread_attr_destroy(&attributes);
}

TEST(Cell, SharedNeighbourOutlivesTheCellThatLinkedIt)
{
    auto below = std::make_shared<Cell>(Cell{.pic = "NN", .type = CellType::NEUTRAL()});
    auto beside = std::make_shared<Cell>(Cell{.pic = "BB", .down = below, .type = CellType::BROKEN()});
    {
        auto first =
            std::make_shared<Cell>(Cell{.pic = "SS", .right = beside, .down = below, .type = CellType::START()});
    }
    ASSERT_EQ(beside.use_count(), 1);
    EXPECT_EQ(beside->down, below);
    EXPECT_EQ(below->pic, "NN");
    EXPECT_EQ(below.use_count(), 2);
}

}  // namespace
