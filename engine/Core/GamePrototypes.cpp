// The engine's script types, registered with the script factory by the game object.
#include "Core/Game.h"

#include "Graphics/Background.h"
#include "Graphics/Color.h"
#include "Graphics/Shape.h"
#include "Graphics/Sprite.h"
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
#include "Resources/Animation.h"
#include "Resources/AnimationModel.h"
#include "Resources/Image.h"
#include "Scripting/Cutscene.h"
#include "Scripting/Mind.h"
#include "Scripting/PoundedBehavior.h"
#include "Scripting/Seek.h"
#include "World/Entity.h"
#include "World/EntityGroup.h"
#include "World/Map.h"
#include "World/MapLayer.h"
#include "World/Scene.h"
#include "World/Zone.h"
#include "World/ZoneLayerParallax.h"
#include "utils/ScriptFactory.h"

namespace mivom
{
    namespace
    {
        /// Registers one default object of the class under the name.
        template <class T>
        void registerType(const std::string& name)
        {
            // T needs an accessible default constructor, and its pointer must convert to what
            // registerPrototype takes; a class that loses either stops compiling at its
            // registerType line below. The name and the class are separate arguments, so the
            // compiler does not notice when they disagree.
            tools::ScriptFactory::getInstance()->getTypePrototypes().registerPrototype(name, new T(), true);
        }
    }

    // Pairs a class with the name it is registered under, one line per type. The name is a plain
    // string: renaming a class in C++ leaves the registered name as it was, while editing the
    // string changes the name the type is registered under. A new script type needs both its
    // header above and a line here.
    void Game::registerPrototypes()
    {
        registerType<Sprite>("Sprite");
        registerType<Shape>("Shape");
        // Text has no include of its own above; its declaration arrives through one of the other
        // headers, so removing an include that looks unused can break this line.
        registerType<Text>("Text");
        registerType<Background>("Background");
        registerType<Color>("Color");
        registerType<Image>("Image");
        registerType<Animation>("Animation");
        registerType<AnimationModel>("AnimationModel");
        registerType<ZoneLayerParallax>("ZoneLayerParallax");
        registerType<Zone>("Zone");
        registerType<Scene>("Scene");
        registerType<Map>("Map");
        registerType<MapLayer>("MapLayer");
        // The class is nested in Map, but it is registered under the bare name, without the
        // "Map::" part.
        registerType<Map::WarpZone>("WarpZone");
        registerType<Entity>("Entity");
        registerType<EntityGroup>("EntityGroup");
        registerType<ParticleSystem>("ParticleSystem");
        registerType<PointEmitter>("PointEmitter");
        registerType<RectangleEmitter>("RectangleEmitter");
        registerType<CircleEmitter>("CircleEmitter");
        registerType<RingEmitter>("RingEmitter");
        registerType<LinearForceAffector>("LinearForceAffector");
        registerType<DirectionRandomizerAffector>("DirectionRandomizerAffector");
        registerType<ScaleAffector>("ScaleAffector");
        registerType<ColourFaderAffector>("ColourFaderAffector");
        registerType<RotationAffector>("RotationAffector");
        registerType<Cutscene>("Cutscene");
        // The steering blocks, so that those nested in a Mind are built when it is read.
        registerType<Mind>("Mind");
        registerType<PoundedBehavior>("PoundedBehavior");
        registerType<Seek>("Seek");
    }
}
