/*
 * Keeps the size, direction and axes shared by emitters that place particles inside an area.
 * Construction takes over a heap-allocated shape, and initArea then gives it its starting size and
 * axes. The size setters and setDirection each finish with updateAxes, because the axes are stored
 * results that would otherwise go stale. Keys can also set the axes directly, and such values last
 * until the next updateAxes.
 */
#include "Particles/AreaEmitter.h"

#include <sstream>

#include "Geometry/Circle.h"
#include "Particles/ParticleBlock.h"
#include "utils/StringTools.h"

namespace mivom
{
    namespace
    {
        const float areaSide = 100.f;
    }

    AreaEmitter::AreaEmitter(ParticleSystem* owner, mivop::GeomShape<float>* shape, const char* kindName)
        : ParticleEmitter(owner), area(shape)
    {
        initArea(kindName);
    }

    // The clone gives the copy a shape of its own, since each emitter's destructor deletes its
    // area.
    AreaEmitter::AreaEmitter(const AreaEmitter& other)
        : ParticleEmitter(other),
          area(other.area->clone()),
          xRange(other.xRange),
          yRange(other.yRange),
          zRange(other.zRange)
    {
    }

    AreaEmitter::~AreaEmitter()
    {
        delete area;
    }

    void AreaEmitter::setDirection(const mivop::Vector3<float>& vector)
    {
        ParticleEmitter::setDirection(vector);
        updateAxes();
    }

    void AreaEmitter::setSize(float width, float height)
    {
        area->setSize(width, height);
        updateAxes();
    }

    void AreaEmitter::setWidth(float width)
    {
        area->setWidth(width);
        updateAxes();
    }

    void AreaEmitter::setHeight(float height)
    {
        area->setHeight(height);
        updateAxes();
    }

    void AreaEmitter::initArea(const std::string& kindName)
    {
        // Assigned directly and not through setDirection, so the length of 10 stays and enters the
        // axes.
        direction.set(0.f, -10.f, 0.f);
        up.set(0.f, 0.f, 1.f);
        area->setSize(areaSide, areaSide);
        updateAxes();
        typeName = kindName;
    }

    void AreaEmitter::updateAxes()
    {
        // With the starting values up × direction is (10, 0, 0), so a size of 100 × 100 gives
        // xRange (500, 0, 0), yRange (0, 0, 50) and zRange (0, -5, 0).
        xRange = up.cross(direction) * (area->getWidth() / 2.f);
        yRange = up * (area->getHeight() / 2.f);
        zRange = direction * 0.5f;
    }

    // Static, so derived constructors can call it for the base's argument; the emitter that
    // receives the shape deletes it.
    mivop::GeomShape<float>* AreaEmitter::makeCircleArea()
    {
        return new mivop::Circle<float>(mivop::Point<float>(400.f, 400.f), areaSide);
    }

    void AreaEmitter::getAreaSize(float& width, float& height) const
    {
        area->getSize(width, height);
    }

    void AreaEmitter::addChild(const std::string& key, tools::Scriptable* child)
    {
        mivop::GeomShape<float>* shape = dynamic_cast<mivop::GeomShape<float>*>(child);
        if (shape && key.find("area") != std::string::npos)
        {
            // From here the emitter owns the child and deletes it like the area it replaces.
            delete area;
            area = shape;
            return;
        }
        ParticleEmitter::addChild(key, child);
    }

    void AreaEmitter::setValue(const std::string& key, const std::string& value)
    {
        if (key == "area")
            readArea(value);
        else if (key == "XRange")
            xRange = readVector3(value, xRange);
        else if (key == "YRange")
            yRange = readVector3(value, yRange);
        else if (key == "ZRange")
            zRange = readVector3(value, zRange);
        else
            ParticleEmitter::setValue(key, value);
    }

    void AreaEmitter::readArea(const std::string& value)
    {
        std::istringstream text(value);
        std::string word;
        text >> word;
        // The opening brace is optional; a value whose next word is not center leaves the area as
        // it was.
        if (word == "{")
            text >> word;
        if (word == "center")
            text >> area->getCenter();
    }

    void AreaEmitter::writeKindKeys(std::ostream& stream)
    {
        writeKey(stream, nestedKeyIndent, "XRange", xRange);
        writeKey(stream, nestedKeyIndent, "YRange", yRange);
        writeKey(stream, nestedKeyIndent, "ZRange", zRange);
        writeNamedChild(stream, *area, "area");
    }
}
