#ifndef MIVOP_GEOMETRYPROTOTYPES_H
#define MIVOP_GEOMETRYPROTOTYPES_H

namespace mivop
{
    /// Registers the geometry block types with the script factory's type registry,
    /// replacing earlier ones: "BoundingConvex", "BoundingCircle", "RectangleFloat",
    /// "CircleFloat", "ConvexFloat", "SegmentFloat", "RectangleInt", "CircleInt",
    /// "ConvexInt", "SegmentInt", in that order. The physics manager calls it among its
    /// own registrations; a program that only reads geometry may call it alone.
    void registerGeometryPrototypes();
}

#endif
