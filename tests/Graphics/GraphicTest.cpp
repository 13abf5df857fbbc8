/*
 * Covers the behaviour that shapes and sprites share as graphics: reading and writing properties,
 * coordinates relative to a parent map, events, callbacks, depth order and copying. Text blocks
 * are fed in through string streams and written back to compare exact output. Events are captured
 * by a recording observer and callbacks by a global list, so tests can check order and count as
 * well as final state. The fixture kills the singletons after each test, since switches such as
 * the map manager's update flag would otherwise carry over.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Core/EngineEventType.h"
#include "Core/Event.h"
#include "Core/EventObserver.h"
#include "Core/SFMLManager.h"
#include "Graphics/Shape.h"
#include "Graphics/Sprite.h"
#include "Graphics/Text.h"
#include "Resources/DataManager.h"
#include "World/Map.h"
#include "World/MapLayer.h"
#include "World/MapManager.h"
#include "utils/ScriptFactory.h"

using mivom::Graphic;
using mivom::Shape;
using mivom::Sprite;
using mivop::Vector2;

namespace
{
    class GraphicTest : public ::testing::Test
    {
    protected:
        void TearDown() override
        {
            mivom::MapManager::kill();
            mivom::DataManager::kill();
            tools::ScriptFactory::kill();
            mivom::SFMLManager::kill();
        }
    };

    /// Records the events it receives with their vector data and the position of the sender
    /// at that moment.
    class Recorder : public mivom::EventObserver
    {
    public:
        // Reads the data as a vector without checking the event type, so this observer may only be
        // registered for events that carry one. Only sprites add to positions, so its indexes
        // match those of the other two lists only while each event comes from a sprite.
        void onEvent(mivom::Event* event) override
        {
            types.push_back(event->getType());
            data.push_back(*static_cast<Vector2<float>*>(event->data));
            if (const Sprite* sprite = dynamic_cast<const Sprite*>(event->getSender()))
                positions.push_back(sprite->getPosition(1));
        }

        std::vector<int> types;
        std::vector<Vector2<float>> data;
        std::vector<Vector2<float>> positions;
    };

    // The callbacks are plain functions that receive just the graphic, so they record into this
    // shared list. A test has to clear it before counting.
    std::vector<std::string> hooks;
    void recordInit(Graphic*)
    {
        hooks.push_back("init");
    }
    void recordDeinit(Graphic*)
    {
        hooks.push_back("deinit");
    }
    void recordFrame(Graphic*)
    {
        hooks.push_back("frame");
    }

    std::string propertiesOf(const Graphic& graphic, const sf::Drawable* self)
    {
        std::ostringstream text;
        graphic.writeProperties(text, self);
        return text.str();
    }
}

TEST_F(GraphicTest, WriterChoosesOriginOrRelativeOriginBySquaredLength)
{
    struct Case
    {
        float x, y;
        const char* line;
    };
    // The squared length decides: two components of 0.005 give 0.00005, which counts as zero and
    // writes a plain origin, while 0.5 and 1 give 1.25 and select the relative one.
    const Case cases[] = {
        {0.f, 0.f, "origin { x 0 y 0 }"},
        {0.005f, 0.005f, "origin { x 0 y 0 }"},
        {0.5f, 1.f, "relativOrigin { x 0.5 y 1 }"},
    };
    for (const Case& c : cases)
    {
        Sprite sprite;
        sprite.setRelativeOrigin(c.x, c.y);
        EXPECT_NE(propertiesOf(sprite, &sprite).find(c.line), std::string::npos) << c.x;
    }
}

TEST_F(GraphicTest, WriterEmitsThePositionReadNotTheCurrentOneAndNoColour)
{
    Sprite sprite;
    std::istringstream block("position { x 5 y 7 }\ncolor 1 2 3 4\nrotation 12.5\nblendMode Add\n}\n");
    std::string token;
    // The caller reads the first key and readProperties() goes on from there. On return the token
    // holds the closing brace that ended the block.
    block >> token;
    sprite.readProperties(block, &sprite, token);
    EXPECT_EQ(token, "}");
    EXPECT_EQ(sprite.getColor(), sf::Color(1, 2, 3, 4)) << "a colour in the block recolours a sprite";
    // The sprite is now at (8, 10), but the writer repeats the (5, 7) that was read, so movement
    // at run time doesn't leak into saved data. Comparing the whole text also fixes the order of
    // the keys and the absence of a colour line.
    sprite.move(3.f, 3.f);
    EXPECT_EQ(propertiesOf(sprite, &sprite), "position { x 5 y 7 }\n"
                                             "scale { x 1 y 1 }\n"
                                             "origin { x 0 y 0 }\n"
                                             "rotation 12.5\n"
                                             "blendMode Add\n");

    sprite.setValue("color", "9 9 9 9");
    EXPECT_EQ(sprite.getColor(), sf::Color(1, 2, 3, 4)) << "the same key as a value pair changes nothing";
    // A position set as a value pair moves the sprite but leaves the position kept for writing at
    // (5, 7).
    sprite.setValue("position", "{ x 1 y 2 }");
    EXPECT_EQ(sprite.getPosition(1), Vector2<float>(1.f, 2.f));
    EXPECT_EQ(sprite.getPositionProperty(), Vector2<float>(5.f, 7.f));
}

TEST_F(GraphicTest, PropertyReaderKeepsUnknownKeysAndBlocksAndReadsIds)
{
    Shape shape;
    // The unknown block contains a nested one, so the reader has to match braces: stopping at the
    // inner closing brace would end the block early and lose the origin that follows.
    std::istringstream block("scale { x 2 y 3 }\n"
                             "id 123456\n"
                             "mood calm and quiet\n"
                             "Unheard stranger\n{\n  depth 3\n  Inner\n  {\n  }\n}\n"
                             "origin { x 1 y 1 }\n"
                             "}\n");
    std::string token;
    block >> token;
    shape.readProperties(block, &shape, token);
    EXPECT_EQ(shape.getScale(), sf::Vector2f(2.f, 3.f));
    EXPECT_EQ(shape.getId(), 123456u);
    EXPECT_EQ(shape.getUnknownValues().at("mood"), "calm and quiet");
    ASSERT_FALSE(shape.getUnknownBlockLines().empty());
    EXPECT_EQ(shape.getUnknownBlockLines().front(), "Unheard stranger");
    EXPECT_EQ(shape.getOrigin(), sf::Vector2f(1.f, 1.f)) << "reading goes on after a kept block";
    // The block's header looks like a key with a value, just as the mood line does, but it has to
    // be kept with the block's lines and not as a value.
    EXPECT_EQ(shape.getUnknownValues().count("Unheard"), 0u);
}

TEST_F(GraphicTest, CoordinateModesAddTheParentMapsPosition)
{
    mivom::Map map;
    map.setPosition(100.f, 50.f);
    Sprite sprite;
    sprite.setParent(&map);
    // Mode 1 is relative to the parent map and mode 0 is world space, so (10, 10) inside a map at
    // (100, 50) reads as (110, 60) in the world.
    sprite.setPosition(Vector2<float>(10.f, 10.f), 1);
    EXPECT_EQ(sprite.getPosition(0), Vector2<float>(110.f, 60.f));
    EXPECT_EQ(sprite.getPosition(1), Vector2<float>(10.f, 10.f));
    EXPECT_EQ(sprite.getPosition(2), Vector2<float>(10.f, 10.f)) << "getPosition treats other modes as local";

    sprite.setPosition(Vector2<float>(110.f, 60.f), 0);
    EXPECT_EQ(sprite.getPosition(1), Vector2<float>(10.f, 10.f));
    // Other modes aren't symmetric: reading treats 2 as local and writing treats it as world. A
    // value read with mode 2 and written back with it would shift by the map's position.
    sprite.setPosition(Vector2<float>(110.f, 60.f), 2);
    EXPECT_EQ(sprite.getPosition(1), Vector2<float>(10.f, 10.f)) << "setPosition treats other modes as world";

    Shape shape;
    shape.setParent(&map);
    shape.setPosition(Vector2<float>(0.f, 0.f), 0);
    EXPECT_EQ(shape.getPosition(1), Vector2<float>(-100.f, -50.f));
    // Without a parent nothing is added, so both modes agree.
    sprite.setParent(nullptr);
    EXPECT_EQ(sprite.getPosition(0), sprite.getPosition(1));
}

TEST_F(GraphicTest, SpriteEventsCarryTheRequestedValuesBeforeThePositionChanges)
{
    mivom::Map map;
    map.setPosition(100.f, 0.f);
    Sprite sprite;
    sprite.setParent(&map);
    Recorder recorder;
    sprite.addObserver(mivom::GraphicPositionSet, &recorder);
    sprite.addObserver(mivom::GraphicMoved, &recorder);
    sprite.addObserver(mivom::GraphicScaleSet, &recorder);

    // The event carries the requested world position (150, 20), while the sprite stores (50, 20)
    // relative to its map. The move by (1, 2) then ends at (51, 22).
    sprite.setPosition(Vector2<float>(150.f, 20.f), 0);
    sprite.move(1.f, 2.f);
    sprite.setScale(3.f, 4.f);
    ASSERT_EQ(recorder.types, (std::vector<int>{mivom::GraphicPositionSet, mivom::GraphicMoved, mivom::GraphicScaleSet}));
    EXPECT_EQ(recorder.data[0], Vector2<float>(150.f, 20.f));
    EXPECT_EQ(recorder.positions[0], Vector2<float>(0.f, 0.f)) << "sent before the position is stored";
    EXPECT_EQ(recorder.data[1], Vector2<float>(1.f, 2.f));
    EXPECT_EQ(recorder.data[2], Vector2<float>(3.f, 4.f));
    EXPECT_EQ(sprite.getPosition(1), Vector2<float>(51.f, 22.f));

    // Shapes announce placements only.
    Shape shape;
    shape.addObserver(mivom::GraphicPositionSet, &recorder);
    shape.addObserver(mivom::GraphicMoved, &recorder);
    shape.move(1.f, 1.f);
    shape.setPosition(Vector2<float>(2.f, 2.f), 1);
    // Three events came from the sprite and one from the shape's setPosition(); its move() added
    // none.
    EXPECT_EQ(recorder.types.size(), 4u);
}

TEST_F(GraphicTest, DriversRunTheirHooksOncePerTransition)
{
    hooks.clear();
    Shape shape;
    shape.setInitCallback(&recordInit);
    shape.setDeinitCallback(&recordDeinit);
    shape.setFrameUpdateCallback(&recordFrame);
    // Before any init() this has nothing to undo, so its hook must not run. The repeated calls
    // below are ignored likewise, leaving one entry for each.
    shape.deinit();
    shape.init();
    shape.init();
    EXPECT_TRUE(shape.isInitialised());
    shape.deinit();
    shape.deinit();
    EXPECT_EQ(hooks, (std::vector<std::string>{"init", "deinit"}));

    hooks.clear();
    mivom::MapLayer layer;
    shape.frameUpdate();
    mivom::MapManager::getInstance()->disableUpdate();
    shape.frameUpdate();
    EXPECT_EQ(hooks.size(), 2u) << "an item outside any layer is updated while the map manager disables updates";
    // Belonging to a layer makes the item obey the map manager's switch: the count stays at 2
    // while updates are disabled and reaches 3 once they are enabled again.
    shape.setLayer(&layer);
    shape.frameUpdate();
    EXPECT_EQ(hooks.size(), 2u);
    mivom::MapManager::getInstance()->enableUpdate();
    shape.frameUpdate();
    EXPECT_EQ(hooks.size(), 3u);
    shape.setActive(false);
    shape.frameUpdate();
    EXPECT_EQ(hooks.size(), 3u) << "an inactive item does nothing, callbacks included";
}

TEST_F(GraphicTest, DepthOrderCountsNonSpritesAsDepthZero)
{
    Sprite deep;
    deep.setDepth(3);
    Sprite shallow;
    shallow.setDepth(-1);
    Shape shape;
    shape.setDepth(10);
    mivom::Text text;
    // The shape's own depth of 10 is ignored and counts as 0, so it sorts before the sprite at 3
    // and after the one at -1. Two non-sprites tie, and a tie gives false, as a strict ordering
    // for sorting requires.
    EXPECT_TRUE(Graphic::compareDepth(&shape, &deep));
    EXPECT_FALSE(Graphic::compareDepth(&deep, &shape));
    EXPECT_TRUE(Graphic::compareDepth(&shallow, &shape));
    EXPECT_FALSE(Graphic::compareDepth(&shape, &text));
}

TEST_F(GraphicTest, CopiesStartWithFreshGraphicState)
{
    Sprite sprite;
    // The values differ from the defaults so that a copied field can be told from a fresh one.
    // Blend mode, user flag, visibility and the position kept for writing carry over; depth, user
    // value, pending removal, initialisation and observers don't.
    sprite.setBlendMode(mivom::BlendAdd);
    sprite.setUserFlag(false);
    sprite.setVisible(false);
    sprite.setDepth(5);
    sprite.setUserValue(9);
    sprite.setPendingRemoval(true);
    sprite.setFrameUpdateCallback(&recordFrame);
    sprite.setPositionProperty(Vector2<float>(1.f, 2.f));
    sprite.init();
    Recorder recorder;
    sprite.addObserver(mivom::GraphicMoved, &recorder);

    Sprite copy(sprite);
    EXPECT_NE(copy.getId(), sprite.getId());
    EXPECT_EQ(copy.getBlendMode(), mivom::BlendAdd);
    EXPECT_FALSE(copy.getUserFlag());
    EXPECT_FALSE(copy.isVisible());
    EXPECT_EQ(copy.getPositionProperty(), Vector2<float>(1.f, 2.f));
    EXPECT_EQ(copy.getDepth(), 0);
    EXPECT_EQ(copy.getUserValue(), 0);
    EXPECT_FALSE(copy.isPendingRemoval());
    EXPECT_FALSE(copy.isInitialised());
    EXPECT_TRUE(copy.isActive());
    EXPECT_FALSE(copy.hasObservers(mivom::GraphicMoved));
    // The copy took over a false flag, and toggling returns the new value, true.
    EXPECT_TRUE(copy.toggleUserFlag());
}
