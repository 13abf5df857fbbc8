// libFuzzer target: the steering blocks ("Mind", "PoundedBehavior", "Seek") read through the
// script factory must end on any input, never crash or leak; what they give must steer and be
// written again. The same bytes are also read as the body of a Seek block.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "Scripting/Behavior.h"
#include "Scripting/Mind.h"
#include "Scripting/PoundedBehavior.h"
#include "Scripting/Seek.h"
#include "World/Entity.h"
#include "utils/Logger.h"
#include "utils/ScriptFactory.h"

namespace
{
    int quiet(FILE*, const char*, va_list)
    {
        return 0;
    }

    void registerTypes()
    {
        tools::PrototypeFactory<tools::Scriptable, std::string>& types =
            tools::ScriptFactory::getInstance()->getTypePrototypes();
        types.registerPrototype("Mind", new mivom::Mind(), true);
        types.registerPrototype("PoundedBehavior", new mivom::PoundedBehavior(), true);
        types.registerPrototype("Seek", new mivom::Seek(), true);
    }

    /// Steers an entity with what was read and writes it again.
    void use(tools::Scriptable* object, mivom::Entity& entity)
    {
        std::ostringstream sink;
        if (mivom::Mind* mind = dynamic_cast<mivom::Mind*>(object))
        {
            mivom::Mind copy(*mind);
            copy.restoreDefaultBehaviors();
            mivop::Vector2<float> steering(1.f, 1.f);
            copy.computeSteering(entity, steering);
            copy.clearBehaviors();
        }
        object->writeBody(sink);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tools::Logger::setPrintHook(&quiet);
    // A fresh factory each time: templates that one input defines do not pile up.
    registerTypes();
    const std::string text(reinterpret_cast<const char*>(data), size);
    mivom::Entity entity;

    tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
    std::istringstream input(text);
    std::string previous;
    while (input)
    {
        tools::Scriptable* object = nullptr;
        previous = factory->readLine(input, &object, previous);
        // A template that the input defines belongs to the factory.
        if (!object || factory->getTemplatePrototypes().find(object->getDeclaredName()) == object)
            continue;
        use(object, entity);
        delete object;
    }

    std::istringstream body(text);
    mivom::Seek seek;
    seek.readBody(body);
    mivop::Vector2<float> direction;
    seek.compute(entity, direction);
    tools::ScriptFactory::kill();
    return 0;
}
