/*
 * Holds the scroll ratio of one layer and the offset that scroll builds up from it. Only layer,
 * ratio and resetOffset are copied and written; the offset is running state and starts afresh in a
 * copy or after loading.
 */
#include "World/ZoneLayerParallax.h"

#include <sstream>

#include "utils/ScriptFactory.h"
#include "utils/StringTools.h"

namespace mivom
{
    ZoneLayerParallax::ZoneLayerParallax() : layer(-1), resetOffset(true) {}

    ZoneLayerParallax::ZoneLayerParallax(const ZoneLayerParallax& other)
        : tools::Scriptable(other), ratio(other.ratio), layer(other.layer), resetOffset(other.resetOffset)
    {
    }

    ZoneLayerParallax* ZoneLayerParallax::clone() const
    {
        return new ZoneLayerParallax(*this);
    }

    void ZoneLayerParallax::scroll(const mivop::Vector2<float>& delta)
    {
        // The movement is added to the offset so far: with ratio (0.5, 0), offset (2, 3) and
        // movement (10, 4) the result is (7, 3). A ratio of 0 holds that axis still.
        offset.set(offset.getX() + delta.getX() * ratio.getX(), offset.getY() + delta.getY() * ratio.getY());
    }

    void ZoneLayerParallax::readBody(std::istream& stream)
    {
        tools::ScriptFactory::getInstance()->readBlock(stream, this);
    }

    void ZoneLayerParallax::writeBody(std::ostream& stream)
    {
        stream << "\t\tlayer " << layer << '\n';
        stream << "\t\tratio " << ratio << '\n';
        stream << "\t\tresetOffset " << (resetOffset ? 1 : 0) << '\n';
    }

    void ZoneLayerParallax::setValue(const std::string& key, const std::string& value)
    {
        if (key == "layer")
            tools::fromString(layer, value);
        else if (key == "ratio")
        {
            std::istringstream text(value);
            mivop::Vector2<float> read;
            text >> read;
            ratio = read;
        }
        else if (key == "resetOffset")
        {
            // Any number but 0 sets the flag, though writeBody writes only 1 or 0.
            int flag = resetOffset ? 1 : 0;
            tools::fromString(flag, value);
            resetOffset = flag != 0;
        }
        else
            tools::Scriptable::setValue(key, value);
    }
}
