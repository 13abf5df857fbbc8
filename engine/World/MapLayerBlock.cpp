// The "MapLayer" block: its reader, its writer and the nested objects it takes.
//
//     MapLayer 2
//     {
//         Background { ... }            the background
//         Sprite 12 { ... }             a sprite (its id optional), an "Entity" block for an entity
//         Shape { ... }                 a shape, moved by the map's and the layer's positions
//         Text 5 { ... }                a text (showing the number, when one is given)
//         EntityGroup 3 { ... }         an entity group (its physics group joins the layer's)
//         PhysicGroup 1 { ... }         a physics group
//         ParticleSystem { ... }        a nested block of a registered type, built by the factory
//         someKey some value            kept and written back
//         Unknown thing { ... }         kept whole and written back
//         position { x 0 y 0 }          the transform block
//         ...
//     }
//
// An item word followed by something else than "{" (after its optional header word) gives
// one line "Error while loading Layer <id> : invalid syntax near <word>, '{' missing"; the
// item is added empty and reading goes on with the next word.

#include "Core/Identifiable.h"
#include "Graphics/Background.h"
#include "Graphics/Shape.h"
#include "Graphics/Sprite.h"
#include "Graphics/Text.h"
#include "Particles/ParticleSystem.h"
#include "Physics/PhysicGroup.h"
#include "World/EntityGroup.h"
#include "World/Map.h"
#include "World/MapLayer.h"
#include "World/ScriptText.h"
#include "World/TransformBlock.h"
#include "utils/Logger.h"
#include "utils/ScriptFactory.h"
#include "utils/StringTools.h"

namespace mivom
{
    bool MapLayer::isItemWord(const std::string& word)
    {
        return word == "Background" || word == "Sprite" || word == "Shape" || word == "Text" || word == "EntityGroup" ||
               word == "PhysicGroup";
    }

    void MapLayer::writeBody(std::ostream& stream)
    {
        stream << "\t\tMapLayer " << id << '\n' << "\t\t{" << '\n';
        if (background)
            background->writeBody(stream);
        tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
        for (auto& entry : sprites)
        {
            // A sprite made from a template needs the template's file when the map is read.
            const std::string templateFile = factory->getTemplateFile(entry.second->getTemplateName());
            if (map && !templateFile.empty())
                map->addDependency(templateFile);
            entry.second->writeBody(stream);
        }
        for (auto& entry : shapes)
            entry.second->writeBody(stream);
        for (auto& entry : texts)
            entry.second->writeBody(stream);
        for (auto& entry : physicGroups)
            entry.second->writeBody(stream);
        for (auto& entry : particleSystems)
            entry.second->writeBody(stream);
        writeUnknownValues(stream, 3);
        writeUnknownBlocks(stream);
        writeTransformBlock(stream, *this, 0);
        stream << "\t\t}" << '\n';
    }

    void MapLayer::readBody(std::istream& stream)
    {
        std::string word;
        std::streampos start;
        while (readWord(stream, word, &start))
        {
            if (word == "}")
                return;
            if (isItemWord(word))
                readItem(stream, word);
            else if (readLayerTail(stream, *this, word, start))
                return;
        }
    }

    void MapLayer::readItem(std::istream& stream, const std::string& word)
    {
        // "{" at once, or one header word (an id, or a text's number) and then "{".
        std::string header;
        std::string next;
        bool opened = false;
        if (readWord(stream, next))
        {
            opened = next == "{";
            if (!opened)
            {
                header = next;
                opened = readWord(stream, next) && next == "{";
            }
        }
        if (!opened)
            tools::Logger::report(stderr, "Error while loading Layer %d : invalid syntax near %s, '{' missing\n", id,
                                  word.c_str());

        int number = 0;
        const bool numbered = !header.empty() && tools::fromString(number, header);
        if (word == "Background")
        {
            Background* read = new Background();
            if (opened)
                readBackgroundBody(stream, *read);
            setBackground(read);
        }
        else if (word == "Sprite")
        {
            Sprite* sprite = new Sprite();
            std::uint64_t spriteId = 0;
            if (!header.empty() && parseNumber(spriteId, header, std::dec))
                sprite->setId(spriteId, true);
            if (opened)
                readSpriteBody(stream, *sprite);
            if (!addSprite(sprite, true))
                delete sprite;
        }
        else if (word == "Shape")
        {
            Shape* shape = new Shape();
            if (opened)
                readShapeBody(stream, *shape);
            if (!addShape(shape, true))
                delete shape;
        }
        else if (word == "Text")
        {
            Text* text = numbered ? new Text(number) : new Text();
            if (opened)
                readTextBody(stream, *text);
            if (!addText(text, true))
                delete text;
        }
        else if (word == "EntityGroup")
        {
            EntityGroup* group = numbered ? new EntityGroup(number) : new EntityGroup();
            if (opened)
                group->readBody(stream);
            adoptEntityGroup(group);
            // Refused (its id is taken), it stays the group's and goes with it.
            if (group->getPhysicGroup())
                addPhysicGroup(group->getPhysicGroup());
        }
        else if (word == "PhysicGroup")
        {
            mivop::PhysicGroup* group = new mivop::PhysicGroup();
            if (numbered && number >= 0)
                group->setId(number);
            if (opened)
                stream >> *group;
            if (!addPhysicGroup(group))
                delete group;
        }
    }

    void MapLayer::addChild(const std::string& name, tools::Scriptable* child)
    {
        if (name == "EntityGroup" || dynamic_cast<EntityGroup*>(child))
        {
            if (EntityGroup* group = dynamic_cast<EntityGroup*>(child))
            {
                adoptEntityGroup(group);
                return;
            }
        }
        else if (Sprite* sprite = dynamic_cast<Sprite*>(child))
        {
            // An entity keeps its position as read; a sprite built from a template comes in
            // world coordinates.
            if (addSprite(sprite, name == "Entity"))
                return;
        }
        else if (Text* text = dynamic_cast<Text*>(child))
        {
            if (addText(text, false))
                return;
        }
        else if (Background* read = dynamic_cast<Background*>(child))
        {
            setBackground(read);
            return;
        }
        else if (mivop::PhysicGroup* group = dynamic_cast<mivop::PhysicGroup*>(child))
        {
            if (addPhysicGroup(group))
                return;
        }
        else if (ParticleSystem* system = dynamic_cast<ParticleSystem*>(child))
        {
            if (addParticleSystem(system))
                return;
        }
        // Not kept: a shape (shapes come in through the "Shape" item only), anything else,
        // or an item whose key the layer holds already.
        delete child;
    }

    void MapLayer::setValue(const std::string& key, const std::string& value)
    {
        if (key == "MapLayer")
            tools::fromString(id, value);
        else
            tools::Scriptable::setValue(key, value);
    }
}
