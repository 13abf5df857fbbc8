#ifndef TESTS_GEOMETRY_GEOMETRYTESTSUPPORT_H
#define TESTS_GEOMETRY_GEOMETRYTESTSUPPORT_H

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "Geometry/GeomShape.h"
#include "Geometry/GeometryPrototypes.h"
#include "support/ScriptBlocks.h"
#include "utils/ScriptFactory.h"

namespace geometry_test
{
    /// A test that reads shape blocks through the script factory, the geometry blocks
    /// registered with it.
    class ShapeBlockTest : public testing::Test
    {
    protected:
        void SetUp() override { mivop::registerGeometryPrototypes(); }

        /// Builds the first block of the text through the factory, as a file reader would.
        /// `after` receives the next non-empty line once the block has been read.
        static std::unique_ptr<tools::Scriptable> readFirstBlock(const std::string& text, std::string* after = nullptr)
        {
            std::istringstream in(text);
            std::unique_ptr<tools::Scriptable> object(testing_support::readObject(in));
            if (after)
            {
                after->clear();
                while (after->empty() && in)
                    *after = tools::ScriptFactory::getInstance()->readLine(in, nullptr, std::string());
            }
            return object;
        }
    };

    /// Checks the width and height that getSize hands back. Both start at values no shape
    /// of the tests has, so a getSize that leaves one unwritten fails.
    template <class T>
    void expectSize(const mivop::GeomShape<T>& shape, T width, T height)
    {
        T actualWidth = static_cast<T>(123);
        T actualHeight = static_cast<T>(456);
        shape.getSize(actualWidth, actualHeight);
        EXPECT_EQ(actualWidth, width);
        EXPECT_EQ(actualHeight, height);
    }
}

#endif
