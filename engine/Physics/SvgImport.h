#ifndef MIVOP_SVGIMPORT_H
#define MIVOP_SVGIMPORT_H

#include <string>

#include "Geometry/Rectangle.h"

namespace mivop
{
    class PhysicGroup;

    /// Reads the static collision outlines of an SVG drawing into a group: every
    /// "polygon", "polyline", "line" and "rect" element whose "id" contains the type word
    /// becomes static colliders (a convex polygon or rectangle one convex collider, a
    /// line, a polyline or a concave polygon a chain of segment colliders). Elements with
    /// display "none" are skipped with what they hold; the transforms of "g" elements are
    /// not applied. The colliders are marked as made by the import, so that the group does
    /// not write them back. False when the file cannot be read as XML.
    bool svgImport(PhysicGroup* group, const std::string& file, const std::string& type);

    /// Turns a points text ("x,y x,y ...") into colliders of the group, each point pressed
    /// into the document area: one convex collider when the outline is closed and convex,
    /// else one segment collider per pair of consecutive points more than 0.01 apart, and
    /// a closing one from the last point to the first for a closed outline of more than
    /// two points. Returns the number of points read.
    int buildOutlineColliders(const std::string& points, const Rectangle<float>& document, PhysicGroup* group,
                              bool closed);
}

#endif
