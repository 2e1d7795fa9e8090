/*
 * Tests the display list that Sprite and Bitmap share: child order, reparenting, refusals,
 * removal, swapping and ownership. Family builds a parent with three children. Each test changes
 * that tree through the Sprite calls and checks indexes and parent links. The tests show that a
 * parent holds its children by shared_ptr, while a child's parent() is a plain pointer that
 * becomes null when the parent is destroyed. They also show that stage() stays null while the tree
 * hangs from no stage.
 */
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/sys/Failure.h"

#include <gtest/gtest.h>

#include <memory>

using pf::display::Bitmap;
using pf::display::Sprite;

namespace {

struct Family
{
    // Members initialise in declaration order, so parent exists before the three addChild calls,
    // and a, b and c land at indexes 0, 1 and 2.
    std::shared_ptr<Sprite> parent = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> a = parent->addChild(std::make_shared<Sprite>());
    // addChild hands the child back with its own type, here a Bitmap among Sprites.
    std::shared_ptr<Bitmap> b = parent->addChild(std::make_shared<Bitmap>());
    std::shared_ptr<Sprite> c = parent->addChild(std::make_shared<Sprite>());
};

}  // namespace

TEST(DisplayList, AddChildStacksOnTopAndSetsParent)
{
    Family f;
    ASSERT_EQ(f.parent->numChildren(), 3);
    EXPECT_EQ(f.parent->getChildAt(0), f.a);
    EXPECT_EQ(f.parent->getChildAt(1), f.b);
    EXPECT_EQ(f.parent->getChildAt(2), f.c);
    EXPECT_EQ(f.b->parent(), f.parent.get());
    EXPECT_EQ(f.parent->getChildIndex(f.c), 2);
}

TEST(DisplayList, AddingAChildAgainMovesItToTheTop)
{
    Family f;
    // a moves from index 0 to the top (2), and b and c shift down to 0 and 1.
    f.parent->addChild(f.a);
    EXPECT_EQ(f.parent->numChildren(), 3);
    EXPECT_EQ(f.parent->getChildIndex(f.a), 2);
    EXPECT_EQ(f.parent->getChildIndex(f.b), 0);
}

TEST(DisplayList, AddingToAnotherParentTakesTheChildFromTheOldOne)
{
    Family f;
    auto other = std::make_shared<Sprite>();
    // Adding b to other takes it out of parent's list and points its parent link at other.
    other->addChild(f.b);
    EXPECT_EQ(f.parent->numChildren(), 2);
    EXPECT_EQ(f.parent->getChildIndex(f.b), -1);
    EXPECT_EQ(f.b->parent(), other.get());
}

TEST(DisplayList, RefusesNullAndCycles)
{
    Family f;
    EXPECT_THROW(f.parent->addChild(std::shared_ptr<Sprite>()), pf::Failure);
    // A node may not become its own child, nor a child of its grandchild, since either would make
    // a loop in the tree.
    EXPECT_THROW(f.parent->addChild(f.parent), pf::Failure);
    auto grandchild = f.a->addChild(std::make_shared<Sprite>());
    EXPECT_THROW(grandchild->addChild(f.parent), pf::Failure);
    // The refused adds leave the tree as it was: parent still has no parent and keeps its three
    // children.
    EXPECT_EQ(f.parent->parent(), nullptr);
    EXPECT_EQ(f.parent->numChildren(), 3);
}

TEST(DisplayList, RemovingANonChildDoesNothing)
{
    Family f;
    auto stranger = std::make_shared<Sprite>();
    EXPECT_EQ(f.parent->removeChild(stranger), nullptr);
    EXPECT_EQ(f.a->removeChild(f.b), nullptr);  // a sibling, not a child
    EXPECT_EQ(f.parent->removeChild(f.b), f.b);
    EXPECT_EQ(f.b->parent(), nullptr);
    EXPECT_EQ(f.parent->removeChild(f.b), nullptr);  // second removal is harmless
    EXPECT_EQ(f.parent->numChildren(), 2);
    // Removing b from index 1 slides c from 2 to 1.
    EXPECT_EQ(f.parent->getChildIndex(f.c), 1);
}

TEST(DisplayList, RemoveChildAtAndGetChildAtOutsideTheListGiveNull)
{
    Family f;
    // Index 3 is one past the last child, so it counts as outside, like -1.
    EXPECT_EQ(f.parent->removeChildAt(3), nullptr);
    EXPECT_EQ(f.parent->removeChildAt(-1), nullptr);
    EXPECT_EQ(f.parent->getChildAt(3), nullptr);
    EXPECT_EQ(f.parent->removeChildAt(0), f.a);
    // After a leaves index 0, b slides down to 0 and is the next one removed.
    EXPECT_EQ(f.parent->removeChildAt(0), f.b);
    EXPECT_EQ(f.parent->getChildAt(0), f.c);
}

TEST(DisplayList, SwapChildrenExchangesPlacesOnlyOfTwoChildren)
{
    Family f;
    // a (0) and c (2) exchange places, and b keeps index 1.
    f.parent->swapChildren(f.a, f.c);
    EXPECT_EQ(f.parent->getChildIndex(f.c), 0);
    EXPECT_EQ(f.parent->getChildIndex(f.b), 1);
    EXPECT_EQ(f.parent->getChildIndex(f.a), 2);

    auto stranger = std::make_shared<Sprite>();
    // stranger is not a child, so nothing moves and stranger is not adopted.
    f.parent->swapChildren(f.a, stranger);
    EXPECT_EQ(f.parent->getChildIndex(f.a), 2);
    EXPECT_EQ(stranger->parent(), nullptr);
}

TEST(DisplayList, ChildOutlivingItsParentForgetsIt)
{
    auto child = std::make_shared<Sprite>();
    {
        auto parent = std::make_shared<Sprite>();
        parent->addChild(child);
        EXPECT_EQ(child->parent(), parent.get());
    }
    // The child lives on through its own pointer, but its parent link was cleared when the parent
    // was destroyed at the end of the block.
    EXPECT_EQ(child->parent(), nullptr);
}

TEST(DisplayList, ParentKeepsItsChildrenAlive)
{
    auto parent = std::make_shared<Sprite>();
    std::weak_ptr<Sprite> watch;
    {
        auto child = std::make_shared<Sprite>();
        watch = child;
        parent->addChild(child);
    }
    // Once the local pointer is gone, the parent's list is the only owner, so removing the child
    // lets it expire.
    EXPECT_FALSE(watch.expired());
    parent->removeChildAt(0);
    EXPECT_TRUE(watch.expired());
}

TEST(DisplayList, NoStageWhileDetached)
{
    Family f;
    EXPECT_EQ(f.a->stage(), nullptr);
    EXPECT_EQ(f.parent->stage(), nullptr);
}
