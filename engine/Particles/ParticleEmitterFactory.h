#ifndef MIVOM_PARTICLEEMITTERFACTORY_H
#define MIVOM_PARTICLEEMITTERFACTORY_H

#include <algorithm>
#include <string>
#include <vector>

#include "Particles/CircleEmitter.h"
#include "Particles/PointEmitter.h"
#include "Particles/RectangleEmitter.h"
#include "Particles/RingEmitter.h"

namespace mivom
{
    class ParticleSystem;

    /// Makes emitters of one kind by its name, for the particle manager.
    ///
    /// What create returns belongs to the caller (in the end to the system it is attached
    /// to). The factory also keeps a list of objects handed to it: destroy deletes an object
    /// of that list, and the destructor deletes what is left in it.
    class ParticleEmitterFactory
    {
    public:
        virtual ~ParticleEmitterFactory();

        /// The kind's factory name ("Point", ...).
        virtual std::string getName() const = 0;

        /// A new emitter of the kind, owned by the system (which does not list it yet).
        virtual ParticleEmitter* create(ParticleSystem* owner) = 0;

        /// Deletes the object when the factory keeps it; anything else is left alone.
        virtual void destroy(ParticleEmitter* emitter);

    protected:
        std::vector<ParticleEmitter*> created;
    };

    /// The factory of one emitter class under one name.
    template <class Emitter>
    class EmitterFactoryOf : public ParticleEmitterFactory
    {
    public:
        explicit EmitterFactoryOf(const char* kindName) : kindName(kindName) {}

        std::string getName() const override { return kindName; }
        ParticleEmitter* create(ParticleSystem* owner) override { return new Emitter(owner); }

    private:
        const char* kindName;
    };

    /// The built-in emitter factories.
    class CircleEmitterFactory : public EmitterFactoryOf<CircleEmitter>
    {
    public:
        CircleEmitterFactory() : EmitterFactoryOf("Circle") {}
    };

    class RectangleEmitterFactory : public EmitterFactoryOf<RectangleEmitter>
    {
    public:
        RectangleEmitterFactory() : EmitterFactoryOf("Rectangle") {}
    };

    class RingEmitterFactory : public EmitterFactoryOf<RingEmitter>
    {
    public:
        RingEmitterFactory() : EmitterFactoryOf("Ring") {}
    };

    class PointEmitterFactory : public EmitterFactoryOf<PointEmitter>
    {
    public:
        PointEmitterFactory() : EmitterFactoryOf("Point") {}
    };
}

#endif
