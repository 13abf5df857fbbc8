// libFuzzer target: cutscene files and action blocks from any text must read, write, copy and
// play without a crash, a hang, a leak or undefined behaviour, and a cutscene once written must
// read back to the same text. The input is a set of files (see FuzzSupport.h): the first is
// loaded as a cutscene file, so that templates and dependencies take part; the same bytes are
// also read as the body of a cutscene block.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "Core/EventManager.h"
#include "World/MapManager.h"
#include "Core/ObjectRegistry.h"
#include "Core/StatManager.h"
#include "FuzzSupport.h"
#include "Physics/DynamicObject.h"
#include "Scripting/ActionDialog.h"
#include "Scripting/Cutscene.h"
#include "World/Entity.h"
#include "World/Map.h"
#include "World/MapLayer.h"
#include "utils/ScriptFactory.h"

namespace
{
    std::string writtenText(mivom::Cutscene& cutscene)
    {
        std::ostringstream text;
        cutscene.writeBody(text);
        return text.str();
    }

    /// Reads back what the cutscene wrote; the second writing must match the first.
    void checkRoundTrip(mivom::Cutscene& cutscene)
    {
        const std::string first = writtenText(cutscene);
        std::istringstream body(first);
        std::string header;
        std::getline(body, header);
        std::getline(body, header);
        mivom::Cutscene again;
        again.readBody(body);
        const std::string second = writtenText(again);
        if (second != first)
        {
            std::cerr << "written:\n" << first << "read back and written:\n" << second << std::flush;
            std::abort();
        }
    }

    /// The world the entity actions find: entity "e" with a body in map 1.
    struct World
    {
        World()
        {
            map.setPosition(10.f, 20.f);
            mivom::MapManager::getInstance()->registerMap(&map);
            entity.setPhysicObject(new mivop::DynamicObject());
            entity.setParent(&map);
            mivom::ObjectRegistry::getInstance()->add("e", &entity);
        }

        /// A layer owns what it holds: the entity, which a position action may have put in
        /// one of the map's layers, leaves it before either goes.
        ~World()
        {
            if (mivom::MapLayer* layer = entity.getLayer())
                layer->removeSprite(&entity);
        }

        mivom::Map map{1};
        mivom::Entity entity;
    };

    /// A few frames of the cutscene, a replay, and one of a copy. Dialogues need the GUI's
    /// OpenGL context: cutscenes that hold one are read and written only.
    void play(mivom::Cutscene& cutscene, World& world)
    {
        for (mivom::Action* action : cutscene.getActions())
            if (dynamic_cast<mivom::ActionDialog*>(action))
                return;
        std::unique_ptr<mivom::Cutscene> copy(cutscene.clone());
        for (mivom::Cutscene* played : {&cutscene, &cutscene, copy.get()})
        {
            played->play();
            for (int frame = 0; frame < 30 && !played->isFinished(); ++frame)
            {
                world.entity.frameUpdate();
                played->update(0.02f);
            }
            played->interrupt();
        }
        world.entity.clearBehaviors();
    }

    void use(mivom::Cutscene& cutscene, World& world)
    {
        checkRoundTrip(cutscene);
        play(cutscene, world);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static World world;
    fuzz_support::writeFiles(data, size);
    tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
    factory->getTypePrototypes().registerPrototype("Cutscene", new mivom::Cutscene(), true);

    std::unique_ptr<tools::Scriptable> loaded(factory->takeObject(factory->loadScriptFile("f0")));
    if (mivom::Cutscene* cutscene = dynamic_cast<mivom::Cutscene*>(loaded.get()))
        use(*cutscene, world);

    std::istringstream body(fuzz_support::splitFiles(data, size)[0]);
    mivom::Cutscene read;
    read.readBody(body);
    use(read, world);

    tools::ScriptFactory::kill();
    mivom::StatManager::kill();
    mivom::EventManager::kill();
    return 0;
}
