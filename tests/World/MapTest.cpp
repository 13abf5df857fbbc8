/*
 * Checks a single map without a map manager: its layers, sprites, physics bodies, copies and
 * drawing. Initialising the map puts clones of its bodies into the physics world, and
 * deinitialising it takes them out. Both go through the world's pending queue, so a test has to
 * flush that queue before it looks into the world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Graphics/DrawingSupport.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicsWorld.h"
#include "World/WorldSupport.h"

using mivom::Map;
using mivom::MapLayer;
using mivom::Sprite;
using physics_test::ballAt;
using physics_test::vec;
using world_test::WorldTest;
using world_test::layerIds;
using world_test::solidSprite;

namespace
{
    class MapTest : public WorldTest
    {
    protected:
        // A new map for each test, since the framework builds the fixture anew every time. The id
        // 7 is the one the copy test looks for.
        Map map{7};
    };
}

// The layer keeps the bodies it was given, in map coordinates, and the world gets clones moved by
// the map's position. The map can therefore be released and initialised again without losing its
// bodies.
TEST_F(MapTest, InitPutsOneCloneOfEachBodyInTheWorldAndDeinitTakesItAway)
{
    mivop::PhysicGroup* group = new mivop::PhysicGroup(3);
    mivop::PhysicObject* body = ballAt(1.f, 2.f, 3.f);
    group->addObject(body);
    map.createLayer(0)->addPhysicGroup(group);
    map.setPosition(100.f, 50.f);
    mivop::PhysicManager* world = mivop::PhysicManager::getInstance();

    // Releasing a map that was not initialised has nothing to take back and must not disturb the
    // init that follows.
    map.deinit();
    map.init();
    map.init();
    // The bodies are still pending until this runs; without it the group would not show them yet.
    world->flushPending();
    mivop::PhysicGroup* live = world->getGroup(3);
    ASSERT_NE(live, nullptr);
    ASSERT_EQ(live->getObjects().size(), 1u) << "a second init adds nothing";
    // The clone carries the object id of the body it was made from, so the same id finds the one
    // in the world and the other in the layer.
    mivop::PhysicObject* clone = live->getObject(body->getObjectId());
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, body);
    EXPECT_EQ(clone->getOwner(), body);
    // The map's place is added to the body's: 100 + 2 = 102 and 50 + 3 = 53.
    EXPECT_EQ(clone->getPosition(), vec(102.f, 53.f)) << "the world works in world coordinates";
    EXPECT_EQ(body->getPosition(), vec(2.f, 3.f)) << "the layer keeps map coordinates";

    map.deinit();
    world->flushPending();
    // The group itself stays in the world and is just emptied, so the pointer taken earlier can
    // still be read.
    EXPECT_TRUE(live->getObjects().empty());
    EXPECT_EQ(map.getLayer(0, false)->findPhysicObject(body->getObjectId(), 3), body);
}

TEST_F(MapTest, LayersAreMadeAndFoundByIdAndByPlace)
{
    MapLayer* back = map.createLayer(2);
    back->setBackground(new mivom::Background());
    map.createLayer(0);
    map.init();
    // Made on demand and sorted in by id: the list runs from the highest id down, so layer 1 goes
    // between 2 and 0.
    MapLayer* middle = map.getLayer(1, true);
    EXPECT_TRUE(middle->isInitialised()) << "made on an initialised map";
    // With false a missing layer is not made and the answer is null.
    EXPECT_EQ(map.getLayer(5, false), nullptr);
    EXPECT_EQ(layerIds(map), (std::vector<int>{2, 1, 0}));

    MapLayer* appended = map.appendLayer();
    EXPECT_EQ(appended->getId(), 3);
    EXPECT_EQ(layerIds(map), (std::vector<int>{2, 1, 0, 3})) << "appended, not sorted in";
    // -1 gives the background of the back layer, the one layer that has a background. A layer
    // without one and a number past the last layer both give null.
    EXPECT_EQ(map.getLayerBackground(-1), back->getBackground());
    EXPECT_EQ(map.getLayerBackground(1), nullptr);
    EXPECT_EQ(map.getLayerBackground(4), nullptr);

    map.removeLayer(appended);
    EXPECT_EQ(appended->getMap(), nullptr);
    // Removing a layer detaches it without deleting it, so it falls to the caller.
    delete appended;
    map.deinit();
}

TEST_F(MapTest, SpritesArePickedByTheirAreaAndMovedWithTheMap)
{
    MapLayer* layer = map.createLayer(0);
    Sprite* first = solidSprite(sf::Color::Red, 10.f, 10.f);
    Sprite* second = solidSprite(sf::Color::Green, 11.f, 11.f);
    layer->addSprite(first, true);
    layer->addSprite(second, true);
    // Both sprites cover this point. The single pick gives the one added first, and the list keeps
    // the order of adding.
    EXPECT_EQ(map.pickSprite(vec(11.f, 11.f)), first);
    EXPECT_EQ(map.pickSprites(vec(11.f, 11.f)), (std::vector<Sprite*>{first, second}));
    EXPECT_EQ(map.pickSprite(vec(40.f, 40.f)), nullptr);
    EXPECT_EQ(map.findSprite(second->getId()), second);

    map.placeAt(100.f, 0.f);
    EXPECT_EQ(map.getPosition(), sf::Vector2f(100.f, 0.f));
    // 10 + 100 = 110; if the layer and the map both moved the sprite it would stand at 210.
    EXPECT_EQ(first->getPosition(), sf::Vector2f(110.f, 10.f)) << "every item is moved once, by the place";
}

TEST_F(MapTest, ATrackedSpriteJoinsItsLayerAndIsLeftToItsOwnerToInitialise)
{
    Sprite* tracked = solidSprite(sf::Color::Red, 1.f, 1.f);
    // The map has no layer 4 yet, so tracking the sprite also makes the layer it joins.
    map.setTrackedSprite(tracked, 4, true);
    EXPECT_EQ(map.getTrackedSprite(), tracked);
    EXPECT_EQ(map.getTrackedSpriteLayer(), 4);
    ASSERT_NE(map.getLayer(4, false), nullptr);
    EXPECT_EQ(map.getLayer(4, false)->findSprite(tracked->getId()), tracked);
    map.init();
    EXPECT_FALSE(tracked->isInitialised());
    map.deinit();
}

TEST_F(MapTest, ACopyIsAnEmptyMapOfTheSamePlaceIdAndSize)
{
    // The map is given one of each thing a map can hold here, so an empty list in the copy means
    // it was not copied, not that there was nothing to copy.
    map.setPosition(5.f, 6.f);
    map.setSize(300.f, 200.f);
    map.setName("north");
    map.setFilePath("maps/north.map");
    map.createLayer(0);
    map.setNeighbourId(2, 8);
    map.addEdgeWarpZones();

    // The clone belongs to the caller.
    std::unique_ptr<Map> copy(map.clone());
    EXPECT_EQ(copy->getId(), 7);
    EXPECT_EQ(copy->getPosition(), sf::Vector2f(5.f, 6.f));
    EXPECT_EQ(copy->getSize(), vec(300.f, 200.f));
    EXPECT_EQ(copy->getFilePath(), "maps/north.map");
    // The name is left behind although the file path is taken over.
    EXPECT_EQ(copy->getName(), "");
    EXPECT_EQ(copy->getLayerCount(), 0u);
    EXPECT_TRUE(copy->getNeighbourIds().empty());
    EXPECT_TRUE(copy->getWarpZones().empty());

    // Clearing drops the layers and warp zones and puts the map back at the origin.
    map.clear();
    EXPECT_EQ(map.getLayerCount(), 0u);
    EXPECT_EQ(map.getPosition(), sf::Vector2f(0.f, 0.f));
    EXPECT_TRUE(map.getWarpZones().empty());
    EXPECT_EQ(map.getFilePath(), "maps/north.map") << "the file path stays";
}

TEST_F(MapTest, DrawingTheMapWholeDrawsItsBackgrounds)
{
    const std::string image = writeImage("sky.png", 8, 8, sf::Color::Blue);
    // Loaded under its own path as the key, the same string the background is given as its file
    // name.
    mivom::DataManager::getInstance()->loadImage(image, image);
    map.setSize(8.f, 8.f);
    MapLayer* layer = map.createLayer(0);
    mivom::Background* background = new mivom::Background();
    background->setFilename(image);
    layer->setBackground(background);
    // Placed at the corner where the pixel is read, so a map that also drew its items would show
    // red there.
    layer->addSprite(solidSprite(sf::Color::Red, 0.f, 0.f), true);
    map.init();
    const sf::Image shot = drawing::render(8, 8, [&](sf::RenderTexture& target) { target.draw(map); });
    EXPECT_TRUE(drawing::pixelIs(shot, 1, 1, sf::Color::Blue)) << "the background, not the sprite";
    map.deinit();
}
