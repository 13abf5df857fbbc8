#include <cmath>

#include "Physics/PhysicsWorld.h"

using namespace physics_test;

namespace
{
    /// A column of bodies (circles and boxes of size 2 by turns) standing on a floor between
    /// two side walls, the whole pile falling under gravity. The floor's top face is y = 0.
    class WallPile : public PhysicsWorld
    {
    protected:
        struct Case
        {
            int columns;
            int rows;
            bool useGrid;
        };

        void build(const Case& pile)
        {
            const float pitch = 2.1f;
            const float wall = 2.f;
            halfWidth = pile.columns * pitch * 0.5f + 0.5f;
            const float height = pile.rows * pitch + 4.f;
            manager->setGravityDirection(vec(0, 1));
            if (pile.useGrid)
            {
                const int cells = static_cast<int>(std::ceil(height * 2.f / 4.f)) + 4;
                manager->setupGrid(vec(4, 4), cells, cells);
                manager->setGridEnabled(true);
            }
            mivop::PhysicGroup* bodies = group(1);
            bodies->setSelfTesting(true);
            bodies->setSelfColliding(true);
            bodies->addInteraction(2, true);
            for (int row = 0; row < pile.rows; ++row)
                for (int column = 0; column < pile.columns; ++column)
                {
                    const int i = row * pile.columns + column;
                    const float x = -halfWidth + 1.5f + column * pitch + ((i * 7) % 5) * 0.01f;
                    const float y = -1.05f - row * pitch;
                    mivop::BoundingShape* shape = i % 2 ? static_cast<mivop::BoundingShape*>(boxAt(2, 2, x, y))
                                                        : circleAt(1, x, y);
                    mivop::DynamicObject* body = new mivop::DynamicObject(shape);
                    body->setUsesGravity(true);
                    body->setMaxSpeed(50);
                    bodies->addObject(body);
                }
            mivop::PhysicGroup* walls = group(2);
            walls->addObject(wallAt(2 * (halfWidth + wall), wall, 0, wall / 2));
            walls->addObject(wallAt(wall, height, -halfWidth - wall / 2, -height / 2));
            walls->addObject(wallAt(wall, height, halfWidth + wall / 2, -height / 2));
        }

        /// Bodies whose centre lies between the walls' inner faces.
        int countInside() const
        {
            int inside = 0;
            for (const auto& entry : manager->getGroup(1)->getObjects())
            {
                const Vector2<float> position = entry.second->getPosition();
                if (std::fabs(position.getX()) < halfWidth && position.getY() < 0.f)
                    ++inside;
            }
            return inside;
        }

        float halfWidth = 0.f;
    };
}

TEST_F(WallPile, NoBodyOfAPilePassesThroughTheWallsItPressesOn)
{
    // Piles tall enough that the position corrections between the bodies, which move the
    // first body of each pair, pushed bodies of the bottom row through the floor.
    const Case cases[] = {
        {1, 60, false},
        {1, 100, true},
        {3, 60, true},
    };
    for (const Case& pile : cases)
    {
        SCOPED_TRACE(testing::Message() << pile.columns << " x " << pile.rows << (pile.useGrid ? " grid" : " groups"));
        TearDown();
        SetUp();
        build(pile);
        for (int step = 1; step <= 160; ++step)
        {
            manager->update(1.f / 60.f);
            if (step % 40 == 0)
            {
                ASSERT_EQ(countInside(), pile.columns * pile.rows) << "after step " << step;
            }
        }
    }
}
