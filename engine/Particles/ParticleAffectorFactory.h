#ifndef MIVOM_PARTICLEAFFECTORFACTORY_H
#define MIVOM_PARTICLEAFFECTORFACTORY_H

#include <algorithm>
#include <string>
#include <vector>

#include "Particles/ColourFaderAffector.h"
#include "Particles/DirectionRandomizerAffector.h"
#include "Particles/DynamicAffector.h"
#include "Particles/LinearForceAffector.h"
#include "Particles/RotationAffector.h"
#include "Particles/ScaleAffector.h"

namespace mivom
{
    class ParticleSystem;

    /// Makes affectors of one kind by its name, for the particle manager.
    ///
    /// What create returns belongs to the caller (in the end to the system it is attached
    /// to). The factory also keeps a list of objects handed to it: destroy deletes an object
    /// of that list, and the destructor deletes what is left in it.
    class ParticleAffectorFactory
    {
    public:
        virtual ~ParticleAffectorFactory();

        /// The kind's name ("LinearForce", ...), also the default name of its affectors.
        virtual std::string getName() const = 0;

        /// A new affector of the kind, owned by the system (which does not list it yet).
        virtual ParticleAffector* create(ParticleSystem* owner) = 0;

        /// Deletes the object when the factory keeps it; anything else is left alone.
        virtual void destroy(ParticleAffector* affector);

    protected:
        std::vector<ParticleAffector*> created;
    };

    /// The factory of one affector class under one name.
    template <class Affector>
    class AffectorFactoryOf : public ParticleAffectorFactory
    {
    public:
        explicit AffectorFactoryOf(const char* kindName) : kindName(kindName) {}

        std::string getName() const override { return kindName; }
        ParticleAffector* create(ParticleSystem* owner) override { return new Affector(owner); }

    private:
        const char* kindName;
    };

    /// The built-in affector factories.
    class LinearForceAffectorFactory : public AffectorFactoryOf<LinearForceAffector>
    {
    public:
        LinearForceAffectorFactory() : AffectorFactoryOf("LinearForce") {}
    };

    class DirectionRandomizerAffectorFactory : public AffectorFactoryOf<DirectionRandomizerAffector>
    {
    public:
        DirectionRandomizerAffectorFactory() : AffectorFactoryOf("DirectionRandomizer") {}
    };

    class ColourFaderAffectorFactory : public AffectorFactoryOf<ColourFaderAffector>
    {
    public:
        ColourFaderAffectorFactory() : AffectorFactoryOf("ColourFader") {}
    };

    class RotationAffectorFactory : public AffectorFactoryOf<RotationAffector>
    {
    public:
        RotationAffectorFactory() : AffectorFactoryOf("Rotator") {}
    };

    class ScaleAffectorFactory : public AffectorFactoryOf<ScaleAffector>
    {
    public:
        ScaleAffectorFactory() : AffectorFactoryOf("Scaler") {}
    };

    class DynamicAffectorFactory : public AffectorFactoryOf<DynamicAffector>
    {
    public:
        DynamicAffectorFactory() : AffectorFactoryOf("Physicalize") {}
    };
}

#endif
