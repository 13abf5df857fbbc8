#ifndef MIVOM_ZONELAYERPARALLAX_H
#define MIVOM_ZONELAYERPARALLAX_H

#include <istream>
#include <ostream>
#include <string>

#include "Geometry/Vector2.h"
#include "utils/Scriptable.h"

namespace mivom
{
    /// The parallax setting of one layer id in a zone ("ZoneLayerParallax" blocks): a ratio
    /// of the driving movement, per axis, that accumulates into an offset added to that layer
    /// of every map of the zone when it is drawn.
    ///
    ///     ZoneLayerParallax
    ///     {
    ///         layer 2
    ///         ratio { x 0.5 y 0 }
    ///         resetOffset 1
    ///     }
    class ZoneLayerParallax : public tools::Scriptable
    {
    public:
        /// Layer -1, ratio and offset (0, 0), resetOffset set.
        ZoneLayerParallax();

        /// The ratio, layer and resetOffset; the offset starts at (0, 0).
        ZoneLayerParallax(const ZoneLayerParallax& other);

        ZoneLayerParallax* clone() const override;

        /// The offset grows by the movement times the ratio, per axis.
        void scroll(const mivop::Vector2<float>& delta);

        const mivop::Vector2<float>& getOffset() const { return offset; }
        void setOffset(const mivop::Vector2<float>& value) { offset = value; }
        const mivop::Vector2<float>& getRatio() const { return ratio; }
        void setRatio(const mivop::Vector2<float>& value) { ratio = value; }
        int getLayer() const { return layer; }
        void setLayer(int layerId) { layer = layerId; }

        /// Read, written and copied; nothing else uses it.
        bool isResetOffset() const { return resetOffset; }
        void setResetOffset(bool on) { resetOffset = on; }

        /// Reads "key value" lines up to the block's "}".
        void readBody(std::istream& stream) override;

        /// "\t\tlayer N", "\t\tratio { x X y Y }", "\t\tresetOffset 1|0".
        void writeBody(std::ostream& stream) override;

        /// "layer" (a decimal number; unchanged when it is none), "ratio" (a vector),
        /// "resetOffset" (a number, set when not 0); other keys are kept to be written back.
        void setValue(const std::string& key, const std::string& value) override;

    private:
        ZoneLayerParallax& operator=(const ZoneLayerParallax&) = delete;

        mivop::Vector2<float> offset;
        mivop::Vector2<float> ratio;
        int layer;
        bool resetOffset;
    };
}

#endif
