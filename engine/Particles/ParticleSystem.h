#ifndef MIVOM_PARTICLESYSTEM_H
#define MIVOM_PARTICLESYSTEM_H

#include <istream>
#include <string>

#include "utils/Scriptable.h"

namespace mivom
{
    class MapLayer;

    /// A particle system ("ParticleSystem" blocks). For now an inactive script object that
    /// the factory can clone, with its name, its layer and its life cycle; particles,
    /// emitters and affectors come later.
    class ParticleSystem : public tools::Scriptable
    {
    public:
        ParticleSystem() = default;
        ParticleSystem(const ParticleSystem&) = default;
        ~ParticleSystem() override = default;

        ParticleSystem* clone() const override;

        /// Reads the block's "key value" lines and nested blocks up to its "}".
        void readBody(std::istream& stream) override;

        /// "name" sets the name; other keys go to the script base.
        void setValue(const std::string& key, const std::string& value) override;

        /// Marks the system initialised; nothing when it is.
        virtual void init() { initialised = true; }

        /// Marks the system not initialised.
        virtual void deinit() { initialised = false; }

        /// One update of dt seconds; nothing yet.
        void update(float) {}

        bool isInitialised() const { return initialised; }
        std::string getName() const { return name; }
        void setName(const std::string& newName) { name = newName; }
        void setLayer(MapLayer* newLayer) { layer = newLayer; }
        MapLayer* getLayer() const { return layer; }

    private:
        std::string name;
        MapLayer* layer = nullptr;
        bool initialised = false;
    };
}

#endif
