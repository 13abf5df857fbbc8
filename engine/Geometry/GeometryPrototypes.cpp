/*
 * Fills the script factory's type registry with one default-built shape per block name, so that
 * reading a block can clone the matching shape.
 */
#include "Geometry/GeometryPrototypes.h"

#include "Geometry/BoundingCircle.h"
#include "Geometry/BoundingConvex.h"
#include "Geometry/Circle.h"
#include "Geometry/Convex.h"
#include "Geometry/Rectangle.h"
#include "Geometry/Segment.h"
#include "utils/ScriptFactory.h"

namespace mivop
{
    void registerGeometryPrototypes()
    {
        tools::PrototypeFactory<tools::Scriptable, std::string>& types =
            tools::ScriptFactory::getInstance()->getTypePrototypes();
        types.registerPrototype("BoundingConvex", new BoundingConvex(), true);
        types.registerPrototype("BoundingCircle", new BoundingCircle(), true);
        // From here the names end in the component type and must agree with the header that the
        // shape writes: Convex<float> writes "ConvexFloat", so a block saved under that name finds
        // its prototype again. A new shape needs a line for each component type.
        types.registerPrototype("RectangleFloat", new Rectangle<float>(), true);
        types.registerPrototype("CircleFloat", new Circle<float>(), true);
        types.registerPrototype("ConvexFloat", new Convex<float>(), true);
        types.registerPrototype("SegmentFloat", new Segment<float>(), true);
        types.registerPrototype("RectangleInt", new Rectangle<int>(), true);
        types.registerPrototype("CircleInt", new Circle<int>(), true);
        types.registerPrototype("ConvexInt", new Convex<int>(), true);
        types.registerPrototype("SegmentInt", new Segment<int>(), true);
    }
}
