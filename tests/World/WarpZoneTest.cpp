#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Geometry/Point.h"
#include "Geometry/Segment.h"
#include "World/WorldSupport.h"
#include "support/CaptureReports.h"

using mivom::Map;
using mivop::Point;
using mivop::Segment;
using world_test::WorldTest;

namespace
{
    /// The sides that fire, call after call, for a sprite put at each point in turn.
    std::vector<int> firings(Map& map, mivom::Sprite& sprite, const std::vector<sf::Vector2f>& path)
    {
        std::vector<int> fired;
        for (const sf::Vector2f& point : path)
        {
            sprite.sf::Transformable::setPosition(point);
            fired.push_back(map.checkWarpZones());
        }
        return fired;
    }

    class WarpZoneTest : public WorldTest
    {
    protected:
        void SetUp() override
        {
            WorldTest::SetUp();
            map.setSize(800.f, 600.f);
            map.addEdgeWarpZones();
            // The sprite stands in a layer as the tracked sprite; the layer owns it.
            sprite = new mivom::Sprite();
            map.setTrackedSprite(sprite, 0, true);
        }

        Map map;
        mivom::Sprite* sprite = nullptr;
    };
}

TEST_F(WarpZoneTest, ASpriteCrossingAnEdgeFiresItsSideOncePerCrossing)
{
    struct Case
    {
        const char* name;
        std::vector<sf::Vector2f> path;
        std::vector<int> fired;
    };
    const Case cases[] = {
        {"right, out, staying out, back and out again",
         {{790, 300}, {810, 300}, {810, 300}, {790, 300}, {810, 300}},
         {-1, 2, -1, -1, 2}},
        {"down", {{400, 590}, {400, 610}}, {-1, 4}},
        {"left", {{10, 300}, {-10, 300}}, {-1, 8}},
        {"up", {{400, 10}, {400, -10}}, {-1, 1}},
        {"exactly on the right edge is not past it", {{790, 300}, {800, 300}, {800.5f, 300}}, {-1, -1, 2}},
        {"a diagonal fires the smaller side first, the other on the next call",
         {{790, 590}, {810, 610}, {810, 610}, {810, 610}},
         {-1, 2, 4, -1}},
        {"starting outside fires nothing until the sprite has been inside", {{900, 300}, {790, 300}, {900, 300}},
         {-1, -1, 2}},
    };
    for (const Case& c : cases)
    {
        map.addEdgeWarpZones();
        EXPECT_EQ(firings(map, *sprite, c.path), c.fired) << c.name;
    }
}

TEST_F(WarpZoneTest, InitArmsEveryWarpZoneSoThatASpriteOutsideFiresAtOnce)
{
    sprite->sf::Transformable::setPosition(-5.f, 300.f);
    map.init();
    EXPECT_EQ(map.checkWarpZones(), 8);
    map.deinit();
}

TEST_F(WarpZoneTest, ZonesOfTheTableFireByTheirOwnLimitsAndTargets)
{
    // A diagonal limit of its own, a zone without a limit and one leading nowhere.
    map.addWarpZone(new Segment<float>(Point<float>(800.f, 500.f), Point<float>(700.f, 600.f)), 6, false, 12);
    Map::WarpZone limitless(nullptr, 3, false, 4);
    map.setWarpZone(limitless);
    map.clearWarpTarget(2);
    struct Case
    {
        const char* name;
        sf::Vector2f inside, outside;
        int fired;
        int target;
    };
    const Case cases[] = {
        {"the diagonal", {740, 540}, {760, 560}, 6, 12},
        {"a target of -1 still fires", {790, 300}, {810, 300}, 2, -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(firings(map, *sprite, {c.inside, c.outside}), (std::vector<int>{-1, c.fired})) << c.name;
        ASSERT_NE(map.getWarpZone(c.fired), nullptr) << c.name;
        EXPECT_EQ(map.getWarpZone(c.fired)->getTargetMapId(), c.target) << c.name;
    }
    EXPECT_EQ(map.getWarpZone(3), nullptr) << "a warp zone without a limit is not stored";
    EXPECT_EQ(map.checkWarpZonesFor(nullptr), -1);

    Map untracked;
    untracked.addEdgeWarpZones();
    EXPECT_EQ(untracked.checkWarpZones(), -1);
}

TEST_F(WarpZoneTest, AWarpZoneBlockReadsBackItsLimitAndFlags)
{
    struct Case
    {
        const char* name;
        std::string body;
        int target, direction;
        bool hasLimit, active, invNormal;
    };
    const Case cases[] = {
        {"everything", "4\n{\ndirection 2\nlimit SegmentFloat\n{\npointList\n{\npoundedPoint { pound 1 x 1 y 2 }\n"
                       "poundedPoint { pound 1 x 3 y 4 }\n}\ncenter { pound 1 x 0 y 0 }\n}\nactive 1\ninvNormal 0\n}\n",
         4, 2, true, true, false},
        {"the two-word kind", "5 { direction 8 limit Segment float { } }", 5, 8, true, false, false},
        {"active only for 1, invNormal cleared only by 0", "6 { active yes invNormal no }", 6, -1, false, false, true},
        {"not a number leaves the values", "x { direction y }", -1, -1, false, false, false},
        {"another shape kind is passed over whole", "7 { limit CircleFloat { radius 3 } direction 1 }", 7, 1, false,
         false, false},
        {"the end of the input", "8 { direction", 8, -1, false, false, false},
    };
    for (const Case& c : cases)
    {
        testing_support::CaptureReports reports;
        Map::WarpZone zone;
        std::istringstream input(c.body);
        zone.readBody(input);
        EXPECT_EQ(zone.getTargetMapId(), c.target) << c.name;
        EXPECT_EQ(zone.getDirection(), c.direction) << c.name;
        EXPECT_EQ(zone.getLimit() != nullptr, c.hasLimit) << c.name;
        EXPECT_EQ(zone.isActive(), c.active) << c.name;
        EXPECT_EQ(zone.isInvNormal(), c.invNormal) << c.name;
    }

    Map::WarpZone zone(new Segment<float>(Point<float>(1.f, 2.f), Point<float>(3.f, 4.f)), 2, true, 9);
    const std::string text = world_test::written(zone);
    EXPECT_NE(text.find("\t\t\tlimit SegmentFloat\n"), std::string::npos) << "one type word:\n" << text;
    std::istringstream input(text.substr(text.find("WarpZone") + 8));
    Map::WarpZone reread;
    reread.readBody(input);
    ASSERT_NE(reread.getLimit(), nullptr);
    EXPECT_EQ(world_test::written(reread), text);
}

TEST_F(WarpZoneTest, NeighboursAreFoundByIdThroughTheMapManager)
{
    Map east(2);
    Map west(8);
    mivom::MapManager::getInstance()->registerMap(&east);
    mivom::MapManager::getInstance()->registerMap(&west);
    map.setNeighbour(2, &east);
    map.setNeighbour(8, &east);
    map.setNeighbourId(4, 99);
    map.setNeighbour(1, nullptr);

    EXPECT_EQ(map.getNeighbour(2), &east);
    EXPECT_EQ(map.getNeighbour(4), nullptr) << "not registered";
    EXPECT_EQ(map.getNeighbour(1), nullptr) << "no entry";
    EXPECT_EQ(map.getDirectionTo(&east), 8) << "the highest side";
    EXPECT_EQ(map.getDirectionTo(&west), -1);
    EXPECT_EQ(map.getNeighbours(), (std::map<int, Map*>{{2, &east}, {4, nullptr}, {8, &east}}));
    EXPECT_EQ(map.getNeighbours(2 | 4), (std::map<int, Map*>{{2, &east}}));
    mivom::MapManager::getInstance()->unregisterMap(2);
    mivom::MapManager::getInstance()->unregisterMap(8);
}

TEST_F(WarpZoneTest, SwappingCopiesAndTheEdgesKeepTheirTargets)
{
    map.addWarpZone(new Segment<float>(Point<float>(0.f, 0.f), Point<float>(1.f, 1.f)), 6, false, 12);
    map.getWarpZone(2)->setTargetMapId(7);
    map.swapWarpZones(2, 6);
    EXPECT_EQ(map.getWarpZone(2)->getTargetMapId(), 12);
    EXPECT_EQ(map.getWarpZone(6)->getTargetMapId(), 7);
    map.swapWarpZones(3, 2);
    EXPECT_EQ(map.getWarpZone(3), nullptr) << "nothing when the first side has none";

    map.addEdgeWarpZones();
    EXPECT_EQ(map.getWarpZone(2)->getTargetMapId(), 12) << "a new edge keeps the target";
    EXPECT_EQ(map.getWarpZone(2)->getDirection(), 2);
    map.removeWarpZone(2);
    EXPECT_EQ(map.getWarpZone(2), nullptr);
}
