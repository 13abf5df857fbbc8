/*
 * Exercises the camera's construction, shaking, following, clamping, map changes and effect on
 * drawn pixels. Most tests drive a camera through two fixture helpers: requestShake() hands it an
 * event directly, and step() sets the frame time on a shared manager and then updates the camera.
 * The managers are process-wide singletons, so state set by one test would reach the next unless
 * the fixture tears them down. Maps and sprites are locals that the camera and managers reach
 * through pointers, which makes the order of registering, unregistering and destruction matter.
 * Tests that draw or open a window begin with REQUIRE_DISPLAY().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Core/EngineEventType.h"
#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/SFMLManager.h"
#include "Geometry/Rectangle.h"
#include "Graphics/Camera.h"
#include "Graphics/DrawingSupport.h"
#include "Graphics/LightManager.h"
#include "Graphics/Sprite.h"
#include "World/Map.h"
#include "World/MapManager.h"
#include "World/Zone.h"
#include "support/Display.h"
#include "utils/Random.h"

using mivom::Camera;
using mivom::CameraShake;
using mivom::Map;
using mivom::MapManager;
using mivom::Sprite;
using mivop::Vector2;

namespace
{
    class CameraTest : public ::testing::Test
    {
    protected:
        // Runs after the test body has returned, so the cameras, sprites and maps declared there
        // are already destroyed when the managers are killed. A camera's destructor can therefore
        // still reach the manager instances it was registered with.
        void TearDown() override
        {
            MapManager::kill();
            mivom::LightManager::kill();
            mivom::EventManager::kill();
            mivom::SFMLManager::kill();
        }

        /// Sends a shake request as the cutscene action does.
        void requestShake(Camera& camera, CameraShake shake)
        {
            // The event carries a pointer to the by-value parameter, so the shake data is valid
            // only until this function returns. The event goes straight to the camera, which
            // therefore needs no registration with the event manager.
            mivom::Event event(nullptr, mivom::CameraShakeRequested, &shake);
            camera.onEvent(&event);
        }

        /// A step of frameTime seconds.
        void step(Camera& camera, float frameTime)
        {
            // update() takes no argument, so the frame time has to be in the manager before the
            // call.
            mivom::SFMLManager::getInstance()->setFrameTime(frameTime);
            camera.update();
        }

        /// True when the value lies on the grid of 0.01 within [low, high].
        static bool onGrid(float value, float low, float high)
        {
            // Scaling by 100 turns the grid into whole numbers: 1.23 gives about 123 and passes,
            // while 1.234 gives 123.4, which is 0.4 from the nearest integer, and fails. The
            // allowance of 1e-2 hundredths equals the 1e-4 given to the range limits.
            const float hundredths = value * 100.f;
            return value >= low - 1e-4f && value <= high + 1e-4f && std::fabs(hundredths - std::round(hundredths)) < 1e-2f;
        }
    };

    // Total displacement since start, so offsets left over from earlier steps would add up here
    // and show.
    sf::Vector2f offsetOf(const Camera& camera, sf::Vector2f start)
    {
        return camera.getCenter() - start;
    }
}

TEST_F(CameraTest, UpdateWithNothingToDoWritesItsViewIntoTheSceneImage)
{
    REQUIRE_DISPLAY();
    mivom::SFMLManager* sfml = mivom::SFMLManager::getInstance();
    sfml->setVideoMode(320, 240, false, 32);
    sfml->setFramerateLimit(0);
    sfml->createWindow();
    Camera camera(Vector2<float>(800.f, 450.f), Vector2<float>(1600.f, 900.f));
    // Several frames in a row show that an idle camera neither drifts nor turns, which a single
    // update could hide.
    for (int frame = 0; frame < 3; ++frame)
    {
        step(camera, 0.016f);
        const sf::View& view = sfml->getRenderTexture()->getView();
        EXPECT_EQ(view.getCenter(), sf::Vector2f(800.f, 450.f));
        EXPECT_EQ(view.getSize(), sf::Vector2f(1600.f, 900.f));
        EXPECT_EQ(view.getRotation(), 0.f);
    }
    sfml->destroyWindow();
}

TEST_F(CameraTest, ConstructorsAndMatrix)
{
    EXPECT_EQ(Camera().getCenter(), sf::Vector2f(500.f, 500.f));
    // sf::FloatRect holds left, top, width and height, so the centre is 10 + 100 / 2 = 60 and 20 +
    // 50 / 2 = 45. The engine's own Rectangle below gives its first vector as the centre instead.
    EXPECT_EQ(Camera(sf::FloatRect(10.f, 20.f, 100.f, 50.f)).getCenter(), sf::Vector2f(60.f, 45.f));
    const Camera fromShape(mivop::Rectangle<float>(Vector2<float>(7.f, 8.f), Vector2<float>(30.f, 20.f)));
    EXPECT_EQ(fromShape.getCenter(), sf::Vector2f(7.f, 8.f));
    EXPECT_EQ(fromShape.getSize(), sf::Vector2f(30.f, 20.f));

    Camera camera;
    float matrix[9];
    camera.getMatrix(matrix);
    EXPECT_EQ(std::vector<float>(matrix, matrix + 9), (std::vector<float>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    // Nine distinct values let one element identify the matrix: index 5 holds 6 here and 0 in the
    // identity that a new camera starts with.
    const float values[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    camera.setMatrix(values);
    Camera assigned;
    // Kept apart from the declaration so that operator= runs; an initialiser would call the copy
    // constructor, which treats the matrix differently. Assignment carries the matrix over, copy
    // construction does not.
    assigned = camera;
    assigned.getMatrix(matrix);
    EXPECT_EQ(matrix[5], 6.f);
    Camera copied(camera);
    copied.getMatrix(matrix);
    EXPECT_EQ(matrix[5], 0.f) << "a copy has no matrix";

    // The default view spans 0 to 1000 on both axes, so a rectangle whose corner is at (1000,
    // 1000) shares just one point with it. In the next check y lies well within the view, so the
    // extra 0.1 in x alone decides the result.
    EXPECT_TRUE(camera.isInView(1000.f, 1000.f, 5.f, 5.f)) << "touching edges overlap";
    EXPECT_FALSE(camera.isInView(1000.1f, 0.f, 5.f, 5.f));
    EXPECT_EQ(camera.getViewRectangle(), sf::FloatRect(0.f, 0.f, 1000.f, 1000.f));
}

// Each step draws a random offset and rotation, and has to take off the previous ones before
// applying its own.
TEST_F(CameraTest, DefaultShakeStepsOnAGridOfHundredthsAndUndoesItsLastStep)
{
    tools::seedRandom(1234);
    Camera camera(Vector2<float>(100.f, 100.f), Vector2<float>(200.f, 200.f));
    const sf::Vector2f start = camera.getCenter();
    requestShake(camera, CameraShake::getDefault());
    EXPECT_EQ(camera.getShakeSign(), 1);

    for (int i = 0; i < 20; ++i)
    {
        step(camera, 0.001f);
        const sf::Vector2f offset = offsetOf(camera, start);
        // The shake can push to either side, so the magnitude is checked against the bounds and
        // the sign is left open.
        ASSERT_TRUE(onGrid(std::fabs(offset.x), 0.99f, 4.99f)) << offset.x;
        ASSERT_TRUE(onGrid(std::fabs(offset.y), 0.99f, 4.99f)) << offset.y;
        // The tolerance is a tenth of the 0.01 grid, so even one grid step left over from an
        // earlier update would fail.
        EXPECT_NEAR(offset.x, camera.getShakeOffset().getX(), 1e-3f) << "only the last step's offset is on the view";
        float rotation = camera.getRotation();
        // SFML keeps a view's rotation within 0 to 360 degrees, so a small negative turn of -0.3
        // reads as 359.7. Subtracting 360 restores the signed angle before the magnitude is
        // checked.
        if (rotation > 180.f)
            rotation -= 360.f;
        ASSERT_TRUE(onGrid(std::fabs(rotation), 0.f, 0.49f)) << rotation;
    }

    // The same seed gives the same shake.
    tools::seedRandom(1234);
    Camera again(Vector2<float>(100.f, 100.f), Vector2<float>(200.f, 200.f));
    requestShake(again, CameraShake::getDefault());
    step(again, 0.001f);
    // The generator is shared, so the step of the second camera has advanced it. Without this
    // reseed the third camera would continue the sequence and land elsewhere.
    tools::seedRandom(1234);
    Camera third(Vector2<float>(100.f, 100.f), Vector2<float>(200.f, 200.f));
    requestShake(third, CameraShake::getDefault());
    step(third, 0.001f);
    EXPECT_EQ(again.getCenter(), third.getCenter());
}

// The sign changes once per update from the second on, and each flip multiplies the offset bounds
// by amplificationOffset and the rotation bound by amplificationR.
TEST_F(CameraTest, ShakeFlipsEveryUpdateFromTheSecondAndScalesItsBounds)
{
    tools::seedRandom(7);
    Camera camera(Vector2<float>(0.f, 0.f), Vector2<float>(100.f, 100.f));
    CameraShake shake;
    shake.amplificationOffset = 0.5f;
    shake.amplificationR = 0.f;
    // Six steps of 1/50 second use 0.12 of these 10 seconds, so the shake can't run out while the
    // flips are counted.
    shake.shakeTime = 10.f;
    requestShake(camera, shake);
    std::vector<int> signs;
    for (int i = 0; i < 5; ++i)
    {
        step(camera, 1.f / 50.f);
        signs.push_back(camera.getShakeSign());
    }
    EXPECT_EQ(signs, (std::vector<int>{1, -1, 1, -1, 1}));
    // Five updates make four flips, so the factor is 0.5 to the fourth power, 1/16. The default
    // bounds of 1 and 5 become 1/16 and 5/16.
    EXPECT_FLOAT_EQ(camera.getShake().minXY.getX(), 1.f / 16.f) << "four flips halve the bounds four times";
    EXPECT_FLOAT_EQ(camera.getShake().maxXY.getY(), 5.f / 16.f);
    EXPECT_EQ(camera.getShake().maxRotation, 0.f);
    step(camera, 1.f / 50.f);
    EXPECT_EQ(camera.getRotation(), 0.f) << "with amplificationR 0 the rotation stops after the first flip";
}

TEST_F(CameraTest, ShakeEndsBackWhereItStartedAndInvalidRequestsDoNotStartOne)
{
    tools::seedRandom(99);
    Camera camera(Vector2<float>(50.f, 60.f), Vector2<float>(100.f, 100.f));
    CameraShake shake;
    shake.shakeTime = 0.05f;
    requestShake(camera, shake);
    step(camera, 0.02f);
    const sf::Vector2f during = camera.getCenter();
    // The smallest default offset is about one unit on each axis, so a running shake can't leave
    // the view at its start by chance.
    EXPECT_NE(during, sf::Vector2f(50.f, 60.f));

    // Zero time stops the running shake, as the sign of 0 shows, yet the view stays displaced.
    // Code that cancels a shake this way doesn't get the old centre back.
    CameraShake none;
    none.shakeTime = 0.f;
    requestShake(camera, none);
    EXPECT_EQ(camera.getShakeSign(), 0);
    EXPECT_EQ(camera.getCenter(), during) << "a request with no time leaves the shake's offset on the view";

    requestShake(camera, shake);
    // Five steps make 0.1 seconds, twice the shake time of 0.05, so the shake ends with updates to
    // spare.
    for (int i = 0; i < 5; ++i)
        step(camera, 0.02f);
    EXPECT_EQ(camera.getShakeSign(), 0);
    EXPECT_EQ(camera.getRotation(), 0.f);
    // Adding and removing offsets in float can leave a rounding error, hence the tolerance instead
    // of exact equality.
    EXPECT_NEAR(camera.getCenter().x, 50.f, 1e-4f) << "a new request takes the old offset off, the end the new one";
    EXPECT_NEAR(camera.getCenter().y, 60.f, 1e-4f);

    Camera still(Vector2<float>(0.f, 0.f), Vector2<float>(10.f, 10.f));
    CameraShake never;
    // A frequency of 0 is refused just like a shake time of 0: no shake starts and the sign stays
    // 0.
    never.frequency = 0;
    requestShake(still, never);
    EXPECT_EQ(still.getShakeSign(), 0);
}

TEST_F(CameraTest, FollowingAppliesAFifthOfTheMoveOnce)
{
    Camera camera(Vector2<float>(0.f, 0.f), Vector2<float>(100.f, 100.f));
    Sprite target;
    camera.setTarget(&target);
    camera.setFollow(true);
    EXPECT_EQ(camera.getCenter(), sf::Vector2f(0.f, 0.f));
    target.setPosition(Vector2<float>(100.f, 0.f), 0);
    camera.refresh();
    step(camera, 0.016f);
    // A fifth of the target's move of 100 is 20. The next step adds nothing because the target
    // stood still; easing towards it by a fifth of the remaining distance would have given 36.
    EXPECT_EQ(camera.getCenter(), sf::Vector2f(20.f, 0.f));
    step(camera, 0.016f);
    EXPECT_EQ(camera.getCenter(), sf::Vector2f(20.f, 0.f));

    // Snapping skips the easing and covers the remaining 80 units at once.
    camera.snapToTarget();
    EXPECT_EQ(camera.getCenter(), sf::Vector2f(100.f, 0.f));
}

TEST_F(CameraTest, ClampingIsOffWhenAComponentIsOne)
{
    struct Case
    {
        float x, y;
        bool on;
    };
    // Either component being exactly 1 turns clamping off for both axes. Values above 1 leave it
    // on, so the check is for equality and not for a limit.
    for (const Case c : {Case{1.f, 0.5f, false}, Case{0.5f, 1.f, false}, Case{0.f, 0.f, true}, Case{2.f, 3.f, true}})
    {
        Camera camera;
        camera.setClampToMap(Vector2<float>(c.x, c.y));
        EXPECT_EQ(camera.isClampingToMap(), c.on) << c.x << "," << c.y;
    }
}

TEST_F(CameraTest, SnapKeepsTheViewInsideAMapWithoutNeighbours)
{
    Map map(1);
    map.setSize(200.f, 100.f);
    MapManager::getInstance()->registerMap(&map);
    MapManager::getInstance()->setCurrentMap(&map);

    struct Case
    {
        float targetX, targetY;
        float viewWidth;
        sf::Vector2f centre;
    };
    // The map is 200 by 100 and the view 64 high, so the centre's y stays within 32 to 68. A view
    // 64 wide keeps x within 32 to 168: a target at 190 yields 168. A view 300 wide can't fit, so
    // its left edge goes to 0 and its centre to 150.
    const Case cases[] = {
        {190.f, 50.f, 64.f, sf::Vector2f(168.f, 50.f)}, // right edge
        {5.f, 95.f, 64.f, sf::Vector2f(32.f, 68.f)},    // bottom-left corner
        {100.f, 50.f, 64.f, sf::Vector2f(100.f, 50.f)}, // inside
        {120.f, 50.f, 300.f, sf::Vector2f(150.f, 50.f)} // wider than the map: left edge on the map's left edge
    };
    for (const Case& c : cases)
    {
        Camera camera(Vector2<float>(100.f, 50.f), Vector2<float>(c.viewWidth, 64.f));
        Sprite target;
        // Placed before the camera follows it, so this move isn't something the camera eases
        // towards; only the snap sets the centre.
        target.setPosition(Vector2<float>(c.targetX, c.targetY), 0);
        camera.setTarget(&target);
        camera.setMap(&map);
        camera.setFollow(true);
        camera.setClampToMap(Vector2<float>(0.f, 0.f));
        camera.snapToTarget();
        EXPECT_EQ(camera.getCenter(), c.centre) << c.targetX << "," << c.targetY;
    }
    // The map is a local and is destroyed before TearDown() kills the manager, so it is taken out
    // of the manager first.
    MapManager::getInstance()->unregisterMap(1);
}

TEST_F(CameraTest, ClampLetsTheViewPassIntoANeighbourOfTheSameZone)
{
    mivom::Zone north;
    north.setName("north");
    mivom::Zone south;
    south.setName("south");
    Map left(1);
    left.setSize(100.f, 100.f);
    Map right(2);
    right.setSize(100.f, 100.f);
    // The right map begins at x 100, exactly where the left one ends, which matches the neighbour
    // link set below.
    right.setPosition(100.f, 0.f);
    left.setNeighbourId(mivom::MapDirectionRight, 2);
    MapManager::getInstance()->registerMap(&left);
    MapManager::getInstance()->registerMap(&right);
    MapManager::getInstance()->setCurrentMap(&left);

    struct Case
    {
        mivom::Zone* leftZone;
        mivom::Zone* rightZone;
        float centreX;
    };
    // With its centre at 95 the 50-wide view spans 70 to 120 and reaches 20 units into the right
    // map. Equal zones allow that, and so does a current map without a zone. Two different zones
    // stop the view at x 100, which puts its centre at 100 - 25 = 75.
    for (const Case c : {Case{&north, &north, 95.f}, Case{&north, &south, 75.f}, Case{nullptr, &south, 95.f}})
    {
        left.setZone(c.leftZone);
        right.setZone(c.rightZone);
        Camera camera(Vector2<float>(50.f, 50.f), Vector2<float>(50.f, 50.f));
        Sprite target;
        target.setPosition(Vector2<float>(95.f, 50.f), 0);
        camera.setTarget(&target);
        camera.setMap(&left);
        camera.setFollow(true);
        camera.setClampToMap(Vector2<float>(0.f, 0.f));
        camera.snapToTarget();
        EXPECT_EQ(camera.getCenter().x, c.centreX);
    }
    MapManager::getInstance()->unregisterMap(1);
    MapManager::getInstance()->unregisterMap(2);
}

TEST_F(CameraTest, MapChangeMovesTheRegistrationAndRefreshDropsTheOldOne)
{
    Map first(1);
    Map second(2);
    first.setPosition(300.f, 0.f);
    second.setPosition(0.f, 400.f);
    MapManager::getInstance()->registerMap(&first);
    MapManager::getInstance()->registerMap(&second);
    Camera camera(Vector2<float>(0.f, 0.f), Vector2<float>(100.f, 100.f));
    mivom::Event toFirst(MapManager::getInstance(), mivom::MapChanged, &first);
    camera.onEvent(&toFirst);
    EXPECT_EQ(camera.getMap(), &first);
    // The view's top-left corner goes to the map's position (300, 0), so the centre is half the
    // view's size further, at (350, 50).
    EXPECT_EQ(camera.getCenter(), sf::Vector2f(350.f, 50.f)) << "without a target the view's corner goes on the map";
    EXPECT_EQ(first.countObservers(mivom::MapChanged), 1u);

    mivom::Event toSecond(MapManager::getInstance(), mivom::MapChanged, &second);
    // Sent through the first map's observers instead of onEvent(), so it arrives only because the
    // earlier change registered the camera there.
    first.notify(&toSecond);
    EXPECT_EQ(camera.getMap(), &second);
    EXPECT_EQ(camera.getPreviousMapId(), 1);
    EXPECT_EQ(second.countObservers(mivom::MapChanged), 1u);
    // Switching maps only remembers the id of the map left behind. After refresh() the
    // registration on that map is gone and the id is back at -1.
    camera.refresh();
    EXPECT_EQ(first.countObservers(mivom::MapChanged), 0u);
    EXPECT_EQ(camera.getPreviousMapId(), -1);

    MapManager::getInstance()->setCurrentMap(&first);
    // Zero frame time shows that taking over the current map doesn't depend on time passing.
    step(camera, 0.f);
    EXPECT_EQ(camera.getMap(), &first) << "the update takes the map manager's current map";
    MapManager::getInstance()->unregisterMap(1);
    MapManager::getInstance()->unregisterMap(2);
}

TEST_F(CameraTest, DestroyedCameraIsNoLongerNotified)
{
    Sprite target;
    Map map(3);
    {
        Camera camera(Vector2<float>(0.f, 0.f), Vector2<float>(100.f, 100.f));
        camera.setTarget(&target);
        camera.setFollow(true);
        // Repeating the call must not register the camera twice, or each move of the target would
        // be handled twice.
        camera.setFollow(true);
        camera.setClampToMap(Vector2<float>(0.f, 0.f));
        EXPECT_EQ(target.countObservers(mivom::GraphicPositionSet), 1u) << "registered once with its target";
        // These two registrations are made from outside the camera, and its destructor still has
        // to remove them. Otherwise the target, the map and the event manager would keep pointers
        // to a destroyed observer.
        map.addObserver(mivom::MapChanged, &camera);
        mivom::EventManager::getInstance()->addObserver(mivom::CameraShakeRequested, &camera);
    }
    EXPECT_EQ(target.countObservers(mivom::GraphicPositionSet), 0u);
    EXPECT_EQ(map.countObservers(mivom::MapChanged), 0u);
    EXPECT_EQ(mivom::EventManager::getInstance()->countObservers(mivom::CameraShakeRequested), 0u);
    // Both notifications are sent after the camera is gone, so a leftover registration would call
    // into a dead object.
    target.setPosition(Vector2<float>(1.f, 1.f), 0);
    CameraShake shake;
    mivom::Event event(nullptr, mivom::CameraShakeRequested, &shake);
    mivom::EventManager::getInstance()->notify(&event);
}

TEST_F(CameraTest, ViewFollowingASpriteStopsAtTheMapsEdge)
{
    REQUIRE_DISPLAY();
    Map map(5);
    map.setSize(200.f, 64.f);
    MapManager::getInstance()->registerMap(&map);
    MapManager::getInstance()->setCurrentMap(&map);

    Sprite ship(drawing::makeImage(drawing::makePattern(8, 8)));
    ship.setPosition(Vector2<float>(180.f, 20.f), 0);
    Camera camera(Vector2<float>(32.f, 32.f), Vector2<float>(64.f, 64.f));
    camera.setTarget(&ship);
    camera.setMap(&map);
    camera.setFollow(true);
    camera.setClampToMap(Vector2<float>(0.f, 0.f));
    camera.snapToTarget();
    ASSERT_EQ(camera.getCenter(), sf::Vector2f(168.f, 32.f));

    const sf::Image shot = drawing::render(64, 64, [&](sf::RenderTexture& target) {
        // SFML draws with the view set on the target at that moment, so the camera has to be
        // applied before the sprite is drawn.
        camera.apply(target);
        target.draw(ship);
    });
    // The view spans x 136..200: the ship at 180 shows 44 pixels from the left.
    for (unsigned y = 0; y < 8; ++y)
        for (unsigned x = 0; x < 8; ++x)
            ASSERT_TRUE(drawing::pixelIs(shot, 44 + x, 20 + y, drawing::texel(x, y))) << x << "," << y;
    // The pattern's blue channel is 200, so each of its 8 x 8 pixels counts as lit. A total of 64
    // means the whole ship is visible and nothing else was drawn.
    EXPECT_EQ(drawing::countLit(shot, 0, 0, 64, 64), 64);
    MapManager::getInstance()->unregisterMap(5);
}

TEST_F(CameraTest, LightMapFollowsTheViewAndTheTarget)
{
    REQUIRE_DISPLAY();
    mivom::LightManager* lights = mivom::LightManager::getInstance();
    ASSERT_TRUE(lights->createLightMap(100, 60));
    Camera camera(Vector2<float>(400.f, 300.f), Vector2<float>(100.f, 60.f));
    Sprite target;
    target.setPosition(Vector2<float>(400.f, 300.f), 0);
    camera.setTarget(&target);
    camera.setFollow(true);

    // Placing the target puts the light map around the view (it is 30 pixels larger).
    target.setPosition(Vector2<float>(410.f, 300.f), 0);
    // This is the view's top-left corner: 400 - 50 and 300 - 30. The target's step to 410 doesn't
    // show yet because the camera hasn't been updated.
    EXPECT_EQ(lights->getLightMapPosition(), Vector2<float>(350.f, 270.f));

    Map next(8);
    lights->setEnabled(true);
    mivom::Event changed(MapManager::getInstance(), mivom::MapChanged, &next);
    camera.onEvent(&changed);
    // After a map change the position comes from the target instead of the view: (410, 300) less
    // 512 on each axis is (-102, -212).
    EXPECT_EQ(lights->getLightMapPosition(), Vector2<float>(410.f - 512.f, 300.f - 512.f));
}

TEST_F(CameraTest, ShakenViewMovesTheSceneByTheShakeOffset)
{
    REQUIRE_DISPLAY();
    tools::seedRandom(5);
    Sprite mark(drawing::makeImage(drawing::makePattern(4, 4)));
    mark.setPosition(Vector2<float>(30.f, 30.f), 0);
    Camera camera(Vector2<float>(32.f, 32.f), Vector2<float>(64.f, 64.f));
    CameraShake shake;
    // Bounds of 3.01 give steps of exactly 3 pixels, and no rotation.
    shake.minXY.set(3.01f, 3.01f);
    // Equal minimum and maximum leave only the direction to chance, so the magnitude is known in
    // advance.
    shake.maxXY.set(3.01f, 3.01f);
    shake.maxRotation = 0.f;
    requestShake(camera, shake);
    // A single step stays ahead of the first flip, so the bounds haven't been scaled yet.
    step(camera, 0.01f);
    const Vector2<float> offset = camera.getShakeOffset();
    ASSERT_EQ(std::fabs(offset.getX()), 3.f);
    ASSERT_EQ(std::fabs(offset.getY()), 3.f);

    const sf::Image shot = drawing::render(64, 64, [&](sf::RenderTexture& target) {
        camera.apply(target);
        target.draw(mark);
    });
    // The unshaken view starts at (0, 0), so world and pixel coordinates agree. Moving the view by
    // +3 shifts the picture by -3, which is why the offset is subtracted: the mark at 30 appears
    // at 27 or 33.
    const unsigned left = static_cast<unsigned>(30.f - offset.getX());
    const unsigned top = static_cast<unsigned>(30.f - offset.getY());
    for (unsigned y = 0; y < 4; ++y)
        for (unsigned x = 0; x < 4; ++x)
            ASSERT_TRUE(drawing::pixelIs(shot, left + x, top + y, drawing::texel(x, y))) << x << "," << y;
    EXPECT_EQ(drawing::countLit(shot, 0, 0, 64, 64), 16);
}
