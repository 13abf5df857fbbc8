// libFuzzer target: the blocks of the geometry shapes and of the bounding shapes, read by their
// own readers from the text after the block's "{" line, then written back. The first byte picks
// the block type.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "Geometry/BoundingShape.h"
#include "Geometry/GeomShape.h"
#include "Geometry/GeometryPrototypes.h"
#include "Geometry/Rectangle.h"
#include "utils/ScriptFactory.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const char* const types[] = {"ConvexFloat", "ConvexInt", "RectangleFloat", "RectangleInt",
                                        "SegmentFloat", "SegmentInt", "CircleFloat", "CircleInt",
                                        "BoundingConvex", "BoundingCircle"};
    static bool ready = false;
    if (!ready)
    {
        fuzz_support::enterWorkFolder();
        mivop::registerGeometryPrototypes();
        ready = true;
    }
    if (size == 0)
        return 0;
    const std::string type = types[data[0] % (sizeof types / sizeof types[0])];
    tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
    tools::Scriptable* object = factory->getTypePrototypes().cloneByName(type);
    std::istringstream body(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    object->readBody(body);
    object->onLoaded();

    std::ostringstream written;
    object->writeBody(written);
    if (auto* bounding = dynamic_cast<mivop::BoundingShape*>(object))
        bounding->getInertia(1.f);
    if (auto* shape = dynamic_cast<mivop::GeomShape<float>*>(object))
        shape->getBoundingRectangle();
    delete object;

    // Templates that the text defined stay for this input only.
    factory->getTemplatePrototypes().clear();
    return 0;
}
