#ifndef TESTS_PARTICLES_PARTICLESCRIPTS_H
#define TESTS_PARTICLES_PARTICLESCRIPTS_H

#include <sstream>
#include <string>

#include "Geometry/GeometryPrototypes.h"
#include "Graphics/Color.h"
#include "Graphics/Shape.h"
#include "Particles/CircleEmitter.h"
#include "Particles/ColourFaderAffector.h"
#include "Particles/DirectionRandomizerAffector.h"
#include "Particles/LinearForceAffector.h"
#include "Particles/ParticleSystem.h"
#include "Particles/PointEmitter.h"
#include "Particles/RectangleEmitter.h"
#include "Particles/RingEmitter.h"
#include "Particles/RotationAffector.h"
#include "Particles/ScaleAffector.h"
#include "support/ScriptBlocks.h"
#include "utils/ScriptFactory.h"

// Reading and writing particle blocks, for the tests and the fuzzer.
namespace particles
{
    /// The particle block types, as the engine registers them at start-up, with the shapes
    /// and colours that their children are, and the float shapes that area blocks hold.
    inline void registerBlockTypes()
    {
        tools::PrototypeFactory<tools::Scriptable, std::string>& types =
            tools::ScriptFactory::getInstance()->getTypePrototypes();
        types.registerPrototype("Shape", new mivom::Shape(), true);
        types.registerPrototype("Color", new mivom::Color(), true);
        types.registerPrototype("ParticleSystem", new mivom::ParticleSystem(), true);
        types.registerPrototype("PointEmitter", new mivom::PointEmitter(), true);
        types.registerPrototype("RectangleEmitter", new mivom::RectangleEmitter(), true);
        types.registerPrototype("CircleEmitter", new mivom::CircleEmitter(), true);
        types.registerPrototype("RingEmitter", new mivom::RingEmitter(), true);
        types.registerPrototype("LinearForceAffector", new mivom::LinearForceAffector(), true);
        types.registerPrototype("DirectionRandomizerAffector", new mivom::DirectionRandomizerAffector(), true);
        types.registerPrototype("ScaleAffector", new mivom::ScaleAffector(), true);
        types.registerPrototype("ColourFaderAffector", new mivom::ColourFaderAffector(), true);
        types.registerPrototype("RotationAffector", new mivom::RotationAffector(), true);
        mivop::registerGeometryPrototypes();
    }

    /// Whether the object is a template that the factory registered and owns.
    inline bool isFactoryTemplate(const tools::Scriptable* object)
    {
        return object->isTemplateObject() &&
               tools::ScriptFactory::getInstance()->getTemplatePrototypes().find(object->getDeclaredName()) == object;
    }

    /// Reads the first block of the text through the script factory, as a file is read; null
    /// when it is no T or a template (which the factory keeps).
    template <class T>
    T* readBlock(const std::string& text)
    {
        std::istringstream input(text);
        tools::Scriptable* object = testing_support::readObject(input);
        if (!object || isFactoryTemplate(object))
            return nullptr;
        T* typed = dynamic_cast<T*>(object);
        if (!typed)
            delete object;
        return typed;
    }

    /// The block the object writes.
    inline std::string written(tools::Scriptable& object)
    {
        std::ostringstream text;
        object.writeBody(text);
        return text.str();
    }

}

#endif
