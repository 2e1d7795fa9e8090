/*
 * Tests the tile tree. TileGroup children keep their insertion order and parent links, a tile can
 * move between groups, and bad children are refused. A tile learns its frame size only once its
 * group is bound to a layer's sheet: by joining the layer, by init, or by being built for the
 * layer. Unknown frames fail naming themselves and leave the tree unchanged, and a group keeps its
 * binding after its layer is gone.
 */
#include "TileAtlas.h"

#include "platform/sys/Failure.h"
#include "platform/tiles/TileGroup.h"
#include "platform/tiles/TileLayer.h"
#include "platform/tiles/TileSprite.h"

#include <gtest/gtest.h>

#include <string>

using pf::tiles::TileGroup;
using pf::tiles::TileLayer;
using pf::tiles::TileSprite;

namespace {

class Tiles : public ::testing::Test
{
protected:
    std::shared_ptr<TileLayer> layer = std::make_shared<TileLayer>(atlasSheet());
    std::shared_ptr<TileGroup> group = std::make_shared<TileGroup>();
};

}  // namespace

TEST_F(Tiles, GroupAddsRemovesAndCountsInOrder)
{
    auto a = group->addChild(std::make_shared<TileSprite>("red"));
    auto b = group->addChild(std::make_shared<TileSprite>("green"));
    auto c = group->addChild(std::make_shared<TileSprite>("arrow"));
    EXPECT_EQ(group->count(), 3);
    EXPECT_EQ(a->parent(), group.get());
    // Removing index 1 returns that tile, clears its parent, and shifts c down into index 1.
    EXPECT_EQ(group->removeChildAt(1), b);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(group->getChildAt(1), c);
    EXPECT_EQ(group->removeChild(a), a);
    EXPECT_EQ(group->count(), 1);
    while (group->count() > 0)
        group->removeChildAt(0);
    EXPECT_EQ(c->parent(), nullptr);
}

TEST_F(Tiles, RemovingWhatIsNotAChildDoesNothing)
{
    auto a = group->addChild(std::make_shared<TileSprite>("red"));
    auto stranger = std::make_shared<TileSprite>("red");
    EXPECT_EQ(group->removeChild(stranger), nullptr);
    // Indices past the end or below zero return null instead of failing.
    EXPECT_EQ(group->removeChildAt(1), nullptr);
    EXPECT_EQ(group->removeChildAt(-1), nullptr);
    group->removeChild(a);
    EXPECT_EQ(group->removeChild(a), nullptr);
    EXPECT_EQ(group->count(), 0);
}

TEST_F(Tiles, AddingTakesTheTileFromItsOldGroupAndReAddingPutsItOnTop)
{
    auto other = std::make_shared<TileGroup>();
    auto a = group->addChild(std::make_shared<TileSprite>("red"));
    auto b = group->addChild(std::make_shared<TileSprite>("green"));
    // Re-adding a child moves it to the end of the order, which is the top, instead of adding it
    // twice.
    group->addChild(a);
    EXPECT_EQ(group->getChildAt(0), b);
    EXPECT_EQ(group->getChildAt(1), a);
    other->addChild(a);
    EXPECT_EQ(group->count(), 1);
    EXPECT_EQ(a->parent(), other.get());
}

TEST_F(Tiles, RefusesNullCyclesAndLayersAsChildren)
{
    auto inner = group->addChild(std::make_shared<TileGroup>());
    // Putting the outer group inside its own child would make a cycle.
    EXPECT_THROW(inner->addChild(group), pf::Failure);
    EXPECT_THROW(group->addChild(group), pf::Failure);
    EXPECT_THROW(group->addChild(std::shared_ptr<TileSprite>()), pf::Failure);
    EXPECT_THROW(group->addChild(std::make_shared<TileLayer>(atlasSheet())), pf::Failure);
    // Only the first addChild, of inner, succeeded; each refused add left the group as it was.
    EXPECT_EQ(group->count(), 1);
}

TEST_F(Tiles, SizeIsKnownOnceTheTileIsInAGroupOfALayer)
{
    auto tile = group->addChild(std::make_shared<TileSprite>("trim"));
    tile->setScaleX(2.0);
    tile->setScaleY(0.5);
    // While unbound, the tile has no frame size and reports 0.
    EXPECT_EQ(tile->width(), 0.0);
    layer->addChild(group);
    // The trim frame's original 8 x 10, scaled by 2 and 0.5, gives 16 x 5.
    EXPECT_EQ(tile->width(), 16.0);
    EXPECT_EQ(tile->height(), 5.0);
}

TEST_F(Tiles, InitBindsAGroupOutsideTheLayerAndTilesAddedLater)
{
    group->init(*layer);
    auto tile = group->addChild(std::make_shared<TileSprite>("green"));
    EXPECT_EQ(tile->width(), 8.0);
    auto nested = std::make_shared<TileGroup>();
    auto deep = nested->addChild(std::make_shared<TileSprite>("red"));
    // A nested group added to a bound group is bound too, down to its own tiles.
    group->addChild(nested);
    EXPECT_EQ(deep->height(), 8.0);
}

TEST_F(Tiles, TileMadeForALayerKnowsItsSizeAtOnce)
{
    const TileSprite tile(*layer, "arrow");
    EXPECT_EQ(tile.width(), 8.0);
}

TEST_F(Tiles, UnknownFrameFailsNamingItAndChangesNothing)
{
    layer->addChild(group);
    try {
        group->addChild(std::make_shared<TileSprite>("done_mauve"));
        FAIL() << "no failure";
    } catch (const pf::Failure& failure) {
        EXPECT_NE(failure.text().find("done_mauve"), std::string::npos) << failure.text();
    }
    EXPECT_EQ(group->count(), 0);
    EXPECT_THROW(TileSprite(*layer, "done_mauve"), pf::Failure);

    auto loose = std::make_shared<TileGroup>();
    auto good = loose->addChild(std::make_shared<TileSprite>("red"));
    loose->addChild(std::make_shared<TileSprite>("nope"));
    // init fails on the unknown frame and does not bind the good tile either, so its width stays
    // 0.
    EXPECT_THROW(loose->init(*layer), pf::Failure);
    EXPECT_EQ(good->width(), 0.0);
}

TEST_F(Tiles, GroupOutlivingItsLayerKeepsWorking)
{
    layer->addChild(group);
    layer.reset();
    // Destroying the layer clears the group's parent, but the group still resolves frame sizes for
    // new tiles.
    EXPECT_EQ(group->parent(), nullptr);
    auto tile = group->addChild(std::make_shared<TileSprite>("red"));
    EXPECT_EQ(tile->width(), 8.0);
}
