#ifndef MIVOM_AREAEMITTER_H
#define MIVOM_AREAEMITTER_H

#include "Geometry/GeomShape.h"
#include "Particles/ParticleEmitter.h"

namespace mivom
{
    /// The base of the emitters that place particles inside an area around their
    /// position. Only the size of the area's shape matters (a rectangle's width and height,
    /// a circle's radius for both); its centre is kept and written but not used.
    ///
    /// The axes `xRange`, `yRange` and `zRange` follow the direction, the up vector and
    /// the area's size (see updateAxes) and can be set by keys; the placements do not use
    /// them.
    class AreaEmitter : public ParticleEmitter
    {
    public:
        /// A copy with its own clone of the area.
        AreaEmitter(const AreaEmitter& other);

        /// Deletes the area.
        ~AreaEmitter() override;

        /// Stores the vector normalised, with up (0, 0, 1), and updates the axes.
        void setDirection(const mivop::Vector3<float>& vector) override;

        /// Size the area; each updates the axes. Depth is not kept.
        void setSize(float width, float height);
        void setSize(const mivop::Vector2<float>& size) { setSize(size.getX(), size.getY()); }
        void setWidth(float width);
        void setHeight(float height);
        void setDepth(float) {}

        float getWidth() const { return area->getWidth(); }
        float getHeight() const { return area->getHeight(); }
        float getDepth() const { return 1.f; }

        const mivop::GeomShape<float>& getArea() const { return *area; }

        /// Direction (0, −10, 0), up (0, 0, 1), the area sized 100 × 100, the axes updated,
        /// and the type name.
        void initArea(const std::string& kindName);

        /// xRange = (up × direction) × (width / 2), yRange = up × (height / 2),
        /// zRange = direction × 0.5.
        void updateAxes();

        const mivop::Vector3<float>& getXRange() const { return xRange; }
        const mivop::Vector3<float>& getYRange() const { return yRange; }
        const mivop::Vector3<float>& getZRange() const { return zRange; }

        /// A child whose header holds "area" and that is a float shape becomes the area;
        /// other children go to the base.
        void addChild(const std::string& key, tools::Scriptable* child) override;

        /// "area" reads the area's centre ("{ center { x X y Y } }"); "XRange", "YRange"
        /// and "ZRange" set the axes; other keys go to the base.
        void setValue(const std::string& key, const std::string& value) override;

    protected:
        /// Owned by the system, with this area; then initArea with the kind's name.
        AreaEmitter(ParticleSystem* owner, mivop::GeomShape<float>* shape, const char* kindName);

        /// The circle the round kinds start with: radius 100 around (400, 400).
        static mivop::GeomShape<float>* makeCircleArea();

        /// The axes and the area as a child block headed "<shape type> area".
        void writeKindKeys(std::ostream& stream) override;

        /// The area's width and height (a circle's radius for both).
        void getAreaSize(float& width, float& height) const;

    private:
        /// The centre of the "area" key's value.
        void readArea(const std::string& value);

        mivop::GeomShape<float>* area;
        mivop::Vector3<float> xRange;
        mivop::Vector3<float> yRange;
        mivop::Vector3<float> zRange;
    };
}

#endif
