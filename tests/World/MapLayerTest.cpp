/*
 * Exercises a layer through the map it belongs to: adding and refusing items, the queues another
 * thread may fill, draw order and culling, and reading and writing its block. A test creates a
 * layer on the fixture's map, reads one from text, or builds one that merely refers to the map.
 * Updating and drawing take effect once the map is initialised, so init comes before them and
 * deinit after. Items are kept in map coordinates and drawn shifted by the map's position and the
 * layer's parallax.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Graphics/Camera.h"
#include "Graphics/DrawingSupport.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicsWorld.h"
#include "World/WorldSupport.h"
#include "support/CaptureReports.h"

using mivom::Map;
using mivom::MapLayer;
using mivom::Sprite;
using physics_test::ballAt;
using physics_test::vec;
using world_test::WorldTest;
using world_test::solidSprite;

namespace
{
    // Copies the draw list into a vector that can be compared with a written-out one. Addresses
    // are compared, so equal means the same objects in the same order.
    std::vector<const sf::Drawable*> drawOrder(const MapLayer& layer)
    {
        return std::vector<const sf::Drawable*>(layer.getDrawList().begin(), layer.getDrawList().end());
    }

    /// Counts the frame updates a graphic is given.
    int frameUpdates = 0;
    // The callback receives only the graphic, so the count lives at namespace scope. It outlasts a
    // single test, which must set it to 0 before counting.
    void countFrameUpdate(mivom::Graphic*)
    {
        ++frameUpdates;
    }

    class MapLayerTest : public WorldTest
    {
    protected:
        /// A layer of the map read from the body of a layer block (after its "{").
        MapLayer* readLayer(const std::string& body, int id = 0)
        {
            // The layer learns its map from the constructor, so its body can be read before it
            // joins the map. The text starts after the layer's opening brace and must bring the
            // closing one.
            MapLayer* layer = new MapLayer(id, &map);
            std::istringstream input(body);
            layer->readBody(input);
            map.addLayer(layer);
            return layer;
        }

        Map map;
    };
}

// Refusal goes by id: twin is a different object that carries first's id, and it is turned away
// just like first itself.
TEST_F(MapLayerTest, ATakenIdIsRefusedAndEqualDepthsKeepTheirOrder)
{
    MapLayer* layer = map.createLayer(0);
    Sprite* first = solidSprite(sf::Color::Red);
    Sprite* second = solidSprite(sf::Color::Green);
    Sprite* front = solidSprite(sf::Color::Blue);
    // Two sprites share depth 5 and one has 1, so the expected order is front, first, second: by
    // rising depth, with equal depths left as they were added.
    first->setDepth(5);
    second->setDepth(5);
    front->setDepth(1);
    for (Sprite* sprite : {first, second, front})
        EXPECT_TRUE(layer->addSprite(sprite, true));

    Sprite twin;
    twin.setId(first->getId(), false);
    EXPECT_FALSE(layer->addSprite(&twin, true));
    EXPECT_FALSE(layer->addSprite(first, true)) << "the same sprite again";
    EXPECT_EQ(layer->getDrawList().size(), 3u) << "a refused sprite is not drawn";
    EXPECT_EQ(twin.getLayer(), nullptr);

    map.init();
    // The order is read after a draw, when the list has been sorted; the image itself is not used.
    drawing::render(8, 8, [&](sf::RenderTexture& target) { layer->render(target, true, nullptr); });
    EXPECT_EQ(drawOrder(*layer), (std::vector<const sf::Drawable*>{front, first, second}));
    map.deinit();
}

// Two flags work together: pending removal makes the next update take an item out, and
// delete-on-removal decides whether it is deleted as well. kept leaves without the second flag, so
// its unique_ptr still owns it.
TEST_F(MapLayerTest, GraphicsMarkedPendingRemovalLeaveAtTheNextUpdate)
{
    MapLayer* layer = map.createLayer(0);
    std::unique_ptr<Sprite> kept(solidSprite(sf::Color::Red));
    Sprite* dropped = solidSprite(sf::Color::Green);
    mivom::Background* background = new mivom::Background();
    layer->addSprite(kept.get(), true);
    layer->addSprite(dropped, true);
    layer->setBackground(background);
    map.init();

    kept->setPendingRemoval(true);
    dropped->setPendingRemoval(true);
    dropped->setDeleteOnRemoval(true);
    background->setDeleteOnRemoval(true);
    map.update();
    EXPECT_TRUE(layer->getSprites().empty());
    EXPECT_TRUE(layer->getDrawList().empty());
    EXPECT_FALSE(kept->isPendingRemoval()) << "it lives on, no longer pending removal";
    EXPECT_EQ(layer->getBackground(), background) << "delete-on-removal alone does not remove";

    background->setPendingRemoval(true);
    map.update();
    EXPECT_EQ(layer->getBackground(), nullptr);
    map.deinit();
}

// The map stands at x 100, which sets the two coordinate systems apart. Joining turns world x 150
// into 150 - 100 = 50, and leaving turns map x 5 into 5 + 100 = 105. y does not change because the
// map's y is 0.
TEST_F(MapLayerTest, QueuedSpritesJoinAndLeaveInWorldCoordinates)
{
    map.setPosition(100.f, 0.f);
    MapLayer* layer = map.createLayer(0);
    Sprite* arriving = solidSprite(sf::Color::Red);
    arriving->sf::Transformable::setPosition(150.f, 10.f);
    std::unique_ptr<Sprite> leaving(solidSprite(sf::Color::Green));
    leaving->sf::Transformable::setPosition(5.f, 6.f);
    layer->addSprite(leaving.get(), true);
    map.init();

    std::thread loader([&] {
        layer->queueSpriteAddition(arriving);
        layer->queueSpriteRemoval(leaving.get());
    });
    // Once the thread is joined both requests are in the queue, so a sprite that is still not
    // found shows that the update is what applies them.
    loader.join();
    EXPECT_EQ(layer->findSprite(arriving->getId()), nullptr) << "not before the update";
    map.update();

    EXPECT_EQ(layer->findSprite(arriving->getId()), arriving);
    EXPECT_EQ(arriving->getPosition(), sf::Vector2f(50.f, 10.f)) << "from world to map coordinates";
    EXPECT_TRUE(arriving->isInitialised());
    EXPECT_EQ(layer->findSprite(leaving->getId()), nullptr);
    EXPECT_EQ(leaving->getParent(), nullptr);
    EXPECT_EQ(leaving->getPosition(), sf::Vector2f(105.f, 6.f)) << "it keeps its world position";
    map.deinit();
}

// The layer is also updated and rendered directly, past the map, so the test cannot pass merely
// because the map holds back.
TEST_F(MapLayerTest, ALayerThatIsNotInitialisedNeitherUpdatesNorDraws)
{
    MapLayer* layer = map.createLayer(0);
    Sprite* sprite = solidSprite(sf::Color::Red);
    sprite->setFrameUpdateCallback(&countFrameUpdate);
    layer->addSprite(sprite, true);
    layer->setBackground(new mivom::Background());

    frameUpdates = 0;
    map.update();
    layer->update();
    const sf::Image shot = drawing::render(8, 8, [&](sf::RenderTexture& target) {
        target.draw(map);
        layer->render(target, true, nullptr);
    });
    EXPECT_EQ(frameUpdates, 0);
    EXPECT_EQ(drawing::countLit(shot, 0, 0, 8, 8), 0);

    // A single update after init gives a count of exactly 1, so the two updates that did nothing
    // were not saved up.
    map.init();
    layer->update();
    EXPECT_EQ(frameUpdates, 1);
    map.deinit();
}

// The offsets add up along x: sprite 10 + map 100 + parallax 30 = 140. The parallax that counts is
// the zone's number 2, the layer's own id.
TEST_F(MapLayerTest, ItemsAreDrawnAtTheMapAndParallaxOffsetAndKeepTheirPlace)
{
    mivom::Zone zone;
    zone.getParallax(2)->setOffset(vec(30.f, 0.f));
    zone.addMap(&map);
    map.setPosition(100.f, 0.f);
    MapLayer* layer = map.createLayer(2);
    Sprite* sprite = solidSprite(sf::Color::Red);
    sprite->sf::Transformable::setPosition(10.f, 10.f);
    layer->addSprite(sprite, true);
    map.init();

    const sf::Image shot = drawing::render(200, 40, [&](sf::RenderTexture& target) { world_test::drawMap(map, target); });
    EXPECT_TRUE(drawing::pixelIs(shot, 141, 11, sf::Color::Red)) << "at (140, 10)";
    // The sprite is 4 x 4, so 16 lit pixels mean that it appears once and that nothing else was
    // drawn.
    EXPECT_EQ(drawing::countLit(shot, 0, 0, 200, 40), 16) << "only there";
    // The offset belongs to the drawing alone; added to the sprite itself, it would grow with each
    // frame.
    EXPECT_EQ(sprite->getPosition(), sf::Vector2f(10.f, 10.f));
    map.deinit();
}

TEST_F(MapLayerTest, ARefusedPhysicsGroupIsNeitherMovedNorCopiedIntoTheWorld)
{
    map.setPosition(100.f, 0.f);
    MapLayer* layer = map.createLayer(0);
    map.init();

    mivop::PhysicGroup* taken = new mivop::PhysicGroup(3);
    taken->addObject(ballAt(1.f, 0.f, 0.f));
    ASSERT_TRUE(layer->addPhysicGroup(taken));
    mivop::PhysicManager* world = mivop::PhysicManager::getInstance();
    ASSERT_NE(world->getGroup(3), nullptr) << "an initialised layer hands the world a copy";
    EXPECT_NE(world->getGroup(3), taken);

    // A refused group stays with its caller, so a unique_ptr holds this one, while the accepted
    // group is left to the layer.
    std::unique_ptr<mivop::PhysicGroup> refused(new mivop::PhysicGroup(3));
    mivop::PhysicObject* ball = ballAt(1.f, 0.f, 0.f);
    refused->addObject(ball);
    EXPECT_FALSE(layer->addPhysicGroup(refused.get()));
    EXPECT_EQ(layer->findPhysicGroup(3), taken);
    // The world's group 3 still has one ball; merging the refused group into it would have made
    // two.
    EXPECT_EQ(world->getGroup(3)->getObjects().size(), 1u);
    // The map's x is 100, so a group shifted on its way into the layer would show here as
    // something other than 0.
    EXPECT_FLOAT_EQ(ball->getPosition().getX(), 0.f) << "not moved by the map";
    map.deinit();

    // The block reader deletes the group it cannot add (a leak under the sanitizers otherwise).
    readLayer("PhysicGroup 3\n{\nphysicGroupId 3\n}\nPhysicGroup 3\n{\nphysicGroupId 3\n}\n}\n", 1);
    // Layer 0 already holds a group 3, yet layer 1 takes one too: a group's id is unique within
    // its layer, not across the map.
    EXPECT_EQ(map.getLayer(1, false)->getPhysicGroups().size(), 1u);
    world->flushPending();
}

TEST_F(MapLayerTest, OnlyAnEmptyLayerCanBeCopied)
{
    MapLayer empty(4, &map);
    empty.setPosition(3.f, 2.f);
    std::unique_ptr<MapLayer> copy(empty.clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getId(), 4);
    EXPECT_EQ(copy->getMap(), &map);
    EXPECT_EQ(copy->getPosition(), sf::Vector2f(3.f, 2.f));

    MapLayer full(5, &map);
    // A single sprite is enough to make clone return null with a report, so a caller has to check
    // the result.
    full.addSprite(solidSprite(sf::Color::Red), true);
    testing_support::CaptureReports reports;
    EXPECT_EQ(full.clone(), nullptr);
    EXPECT_EQ(reports.str(), "Error while copying MapLayer 5 : a layer that holds items cannot be copied\n");
}

TEST_F(MapLayerTest, TheBlockReaderReportsWhatItCannotReadAndReadsOn)
{
    testing_support::CaptureReports reports;
    // The word filename is used up where the sprite's brace was expected. The next word, x, is
    // then taken as a key of the layer, and the Text block after it is read as usual.
    MapLayer* layer = readLayer("Sprite 12 filename x\nText\n{\nid 40\n}\n}\n", 6);
    EXPECT_EQ(reports.str(), "Error while loading Layer 6 : invalid syntax near Sprite, '{' missing\n");
    ASSERT_NE(layer->findSprite(12), nullptr) << "added empty, with its id";
    EXPECT_TRUE(mivom::Identifiable::isIdUsed(12));
    EXPECT_NE(layer->findText(40), nullptr) << "reading went on";
    EXPECT_EQ(layer->getUnknownValues().count("x"), 1u) << "the body's words were read as the layer's";

    struct Case
    {
        const char* name;
        const char* body;
        std::size_t sprites, particleSystems, shapes;
        std::vector<std::string> unknownKeys;
    };
    // The bodies begin after the layer's opening brace, so their last brace closes the layer. In
    // the final case the input ends inside a position block: reading must stop by itself and still
    // keep the sprite.
    const Case cases[] = {
        {"a particle system built by the factory", "ParticleSystem\n{\nname sparks\n}\n}\n", 0, 1, 0, {}},
        {"a shape item is taken", "Shape\n{\n}\n}\n", 0, 0, 1, {}},
        {"a shape built by the factory from a template is not",
         "template Shape box\n{\n}\nbox b1\n{\n}\n}\n", 0, 0, 0, {}},
        {"two key lines in a row", "first 1\nsecond 2\n}\n", 0, 0, 0, {"first", "second"}},
        {"a key line before the transform block", "last 1\nposition { x 1 y 2 }\n}\n", 0, 0, 0, {"last"}},
        {"a key line before an item", "before 1\nSprite\n{\n}\n}\n", 1, 0, 0, {"before"}},
        {"the end of the input", "Sprite 3\n{\nposition { x 1", 1, 0, 0, {}},
    };
    for (const Case& c : cases)
    {
        MapLayer read(0, &map);
        std::istringstream input(c.body);
        read.readBody(input);
        EXPECT_EQ(read.getSprites().size(), c.sprites) << c.name;
        EXPECT_EQ(read.getParticleSystems().size(), c.particleSystems) << c.name;
        EXPECT_EQ(read.getShapes().size(), c.shapes) << c.name;
        std::vector<std::string> keys;
        for (const auto& entry : read.getUnknownValues())
            keys.push_back(entry.first);
        // Comparing the whole list also catches words wrongly taken as keys, such as position or
        // Sprite on the line after a key line.
        EXPECT_EQ(keys, c.unknownKeys) << c.name;
    }
}

// Sprite, text, physics group, position, plain key and unread block must all survive one write and
// one read for the two texts to match.
TEST_F(MapLayerTest, AWrittenLayerReadsBackToTheSameText)
{
    MapLayer* layer = map.createLayer(2);
    Sprite* sprite = solidSprite(sf::Color::Red);
    sprite->setFileName("hero.png");
    layer->addSprite(sprite, true);
    mivom::Text* text = new mivom::Text("hello");
    layer->addText(text, true);
    mivop::PhysicGroup* walls = new mivop::PhysicGroup(8);
    walls->addObject(physics_test::wallAt(10.f, 10.f, 5.f, 5.f));
    layer->addPhysicGroup(walls);
    layer->setPosition(7.f, 0.f);
    layer->setValue("colourTone", "warm");
    std::istringstream block("Extra thing\n{\nvalue 1\n}\n");
    std::string header;
    // captureUnknownBlock starts inside the block, so these two reads first take off the header
    // and the opening brace. The type and name go in as arguments instead.
    std::getline(block, header);
    std::getline(block, header);
    layer->captureUnknownBlock(block, "Extra", "thing");

    const std::string first = world_test::written(*layer);
    // readBody wants the text after the layer's own brace. The header is cut off with it, so the
    // new layer is given its id 2 directly.
    std::istringstream input(first.substr(first.find('{') + 1));
    MapLayer reread(2, &map);
    reread.readBody(input);
    EXPECT_EQ(world_test::written(reread), first);
    EXPECT_EQ(reread.getPosition(), sf::Vector2f(7.f, 0.f));
}

// The word hero can start a block only after the template file has been read, so that file is
// loaded before the map that uses it.
TEST_F(MapLayerTest, ASpriteFromATemplateMakesTheSavedMapNameTheTemplateFile)
{
    const std::string image = writeImage("hero.png", 4, 4, sf::Color::Red);
    const std::string templates = dir.write("heroes.tpl", "template Sprite hero\n{\nfilename " + image + "\n}\n");
    tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
    const tools::Scriptable* hero = factory->loadScriptFile(templates);
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(factory->isRegisteredTemplate(hero));

    Map town;
    ASSERT_TRUE(town.loadFromFile(dir.write("town.map", "Map town\n{\nlayers\n{\nMapLayer 0\n{\n"
                                                         "hero h1\n{\nposition { x 3 y 4 }\n}\n}\n}\n}\n")));
    ASSERT_EQ(town.getLayer(0, false)->getSprites().size(), 1u);
    const Sprite* made = town.getLayer(0, false)->getSprites().begin()->second;
    EXPECT_EQ(made->getTemplateName(), "hero");
    EXPECT_EQ(made->getTypeName(), "Sprite");

    ASSERT_TRUE(town.save(dir.path() + "out", ""));
    const std::string saved = testing_support::TempDir::read(dir.path() + "out/town");
    // The dependency line must stand ahead of the Map block, so that a reader meets the template
    // file before the word hero.
    EXPECT_NE(saved.find("\n\ndependency \"" + templates + "\"\n\nMap town\n"), std::string::npos) << saved;
}

TEST_F(MapLayerTest, EntityGroupsReadFromTheBlockGoWithTheLayer)
{
    // An entity with a body: its group's physics group joins the layer's groups.
    mivom::Entity walker;
    walker.setPhysicObject(ballAt(1.f, 2.f, 3.f));
    const std::string entity = world_test::written(walker);
    MapLayer* layer = readLayer("EntityGroup 5\n{\n" + entity + "}\nPhysicGroup 6\n{\nphysicGroupId 6\n}\n" +
                                "EntityGroup 6\n{\n" + entity + entity + "}\n" + "EntityGroup 7\n{\n" + entity +
                                "}\nEntityGroup 7\n{\n}\n}\n");
    // Four EntityGroup blocks give three groups, because the id 7 occurs twice.
    ASSERT_EQ(layer->getEntityGroups().size(), 3u);
    EXPECT_TRUE(layer->getEntityGroups().at(7)->getEntities().empty()) << "the later group of an id replaces the first";
    mivom::EntityGroup* five = layer->getEntityGroups().at(5);
    ASSERT_NE(five->getPhysicGroup(), nullptr);
    // The layer and entity group 5 share one physics group; it is the same object, not a copy.
    EXPECT_EQ(layer->findPhysicGroup(5), five->getPhysicGroup());
    EXPECT_EQ(layer->getEntityGroups().at(6)->getEntities().size(), 2u);
    EXPECT_NE(layer->findPhysicGroup(6), layer->getEntityGroups().at(6)->getPhysicGroup())
        << "the layer's own group of that id came first: the entity group keeps its own";

    // Not drawn by the layer's render, and deleted with the layer: the sanitizers tell.
    map.init();
    mivop::PhysicManager::getInstance()->flushPending();
    EXPECT_TRUE(layer->getDrawList().empty());
    map.deinit();
    mivop::PhysicManager::getInstance()->flushPending();

    // A group given by its owner outlives the layer and takes its physics group back.
    std::unique_ptr<mivom::EntityGroup> given(new mivom::EntityGroup(9));
    mivom::Entity* runner = new mivom::Entity();
    runner->setPhysicObject(ballAt(1.f, 0.f, 0.f));
    given->addEntity(runner);
    {
        // The inner scope destroys the layer while given lives on. As long as the layer holds the
        // physics group, given does not own it; when the layer goes, ownership returns to given
        // and the ball survives.
        MapLayer held(3, &map);
        held.addEntityGroup(given.get());
        EXPECT_TRUE(held.addPhysicGroup(given->getPhysicGroup()));
        EXPECT_FALSE(given->isPhysicGroupOwned());
    }
    EXPECT_TRUE(given->isPhysicGroupOwned());
    ASSERT_NE(given->getPhysicGroup(), nullptr);
    EXPECT_EQ(given->getPhysicGroup()->getObjects().size(), 1u);
}

// A camera culls what it cannot see, in the items' drawn place (map offset included), and
// never what it sees in part, even when it is turned.
TEST_F(MapLayerTest, WithACameraOnlyItemsOutsideItsViewAreLeftOut)
{
    map.setPosition(100.f, 0.f);
    MapLayer* layer = map.createLayer(0);
    Sprite* straddling = solidSprite(sf::Color::Red, -2.f, 10.f);  // drawn at (98, 10), 4 wide
    Sprite* inside = solidSprite(sf::Color::Green, 20.f, 10.f);    // drawn at (120, 10)
    Sprite* outside = solidSprite(sf::Color::Blue, -60.f, 10.f);   // drawn at (40, 10)
    for (Sprite* sprite : {straddling, inside, outside})
        layer->addSprite(sprite, true);
    map.init();

    // Turned by 90 degrees, a 100 x 40 view around (150, 20) spans only x 130 to 170, yet red at
    // 98 and green at 120 are still expected. The test thus requires culling for a turned camera
    // to be wider than the exact view, while blue at 40 has to stay out both times.
    const struct
    {
        const char* name;
        float rotation;
    } views[] = {{"straight", 0.f}, {"turned", 90.f}};
    for (const auto& entry : views)
    {
        SCOPED_TRACE(entry.name);
        // The camera sees x from 100 to 200 (y 0 to 40); the target shows x 0 to 200.
        mivom::Camera camera(vec(150.f, 20.f), vec(100.f, 40.f));
        camera.setRotation(entry.rotation);
        // The camera decides only which items are skipped. The target keeps its own view, so
        // pixels are read at their world positions.
        const sf::Image culled = drawing::render(200, 40, [&](sf::RenderTexture& target) {
            layer->render(target, true, &camera);
        });
        EXPECT_TRUE(drawing::pixelIs(culled, 101, 11, sf::Color::Red)) << "seen in part";
        // x 99 lies left of the view's edge at 100: an item is drawn or left out as a whole, not
        // cut at the border.
        EXPECT_TRUE(drawing::pixelIs(culled, 99, 11, sf::Color::Red)) << "drawn whole";
        EXPECT_TRUE(drawing::pixelIs(culled, 121, 11, sf::Color::Green));
        EXPECT_EQ(drawing::countLit(culled, 30, 0, 30, 40), 0) << "outside";
    }
    map.deinit();
}

// The draw list is sorted again when a member's depth changes after it was drawn.
TEST_F(MapLayerTest, ADepthChangedAfterADrawReordersTheNextDraw)
{
    MapLayer* layer = map.createLayer(0);
    Sprite* red = solidSprite(sf::Color::Red, 0.f, 0.f);
    Sprite* green = solidSprite(sf::Color::Green, 0.f, 0.f);
    red->setDepth(1);
    green->setDepth(2);
    layer->addSprite(red, true);
    layer->addSprite(green, true);
    map.init();
    // Each call draws anew and shows the order at that moment. The sprites lie on one another, so
    // the pixel belongs to the one drawn last.
    const auto top = [&] {
        return drawing::render(4, 4, [&](sf::RenderTexture& target) { layer->render(target, true, nullptr); });
    };
    EXPECT_TRUE(drawing::pixelIs(top(), 1, 1, sf::Color::Green)) << "the greater depth is drawn last";
    // Depth 3 passes green's 2 after a first draw has sorted the list; an order kept from that
    // draw would still show green.
    red->setDepth(3);
    EXPECT_TRUE(drawing::pixelIs(top(), 1, 1, sf::Color::Red));
    // Blue is added last but has the smallest depth, so a list left in adding order would paint it
    // over red.
    Sprite* blue = solidSprite(sf::Color::Blue, 0.f, 0.f);
    blue->setDepth(0);
    layer->addSprite(blue, true);
    EXPECT_TRUE(drawing::pixelIs(top(), 1, 1, sf::Color::Red)) << "a newcomer is sorted in";
    map.deinit();
}
