/*
 * Keeps two indexes over objects it does not own, one by name and one by id. Adding an object
 * settles its id first and then fills both tables, so a lookup by id works with the final id.
 * Removing by name or by object drops the id entry first, then the name. An object being destroyed
 * goes through a static sweep that needs neither its name nor its id.
 */
#include "Core/ObjectRegistry.h"

#include <iterator>

#include "Core/Identifiable.h"

namespace mivom
{
    ObjectRegistry* ObjectRegistry::instance = nullptr;

    ObjectRegistry* ObjectRegistry::getInstance()
    {
        if (!instance)
            instance = new ObjectRegistry();
        return instance;
    }

    void ObjectRegistry::kill()
    {
        if (instance)
            instance->clear();
        delete instance;
        instance = nullptr;
    }

    void ObjectRegistry::add(const std::string& name, Identifiable* object)
    {
        // Checked before the id is touched, so a refused object keeps the id it came with.
        if (!object || byName.count(name))
            return;

        if (object->getId() == Identifiable::NoId)
            object->renewId();
        else
        {
            object->reserveId(object->getId());
            // The object already registered keeps its id; the newcomer moves.
            auto holder = byId.find(object->getId());
            // An object already registered under another name finds itself here and keeps its id:
            // with id 7 under "a", adding it as "b" gives two names and one id entry.
            if (holder != byId.end() && holder->second != object)
                object->renewId();
        }

        byName[name] = object;
        byId[object->getId()] = object;
    }

    Identifiable* ObjectRegistry::find(const std::string& name) const
    {
        auto entry = byName.find(name);
        return entry == byName.end() ? nullptr : entry->second;
    }

    Identifiable* ObjectRegistry::findById(std::uint64_t id) const
    {
        auto entry = byId.find(id);
        return entry == byId.end() ? nullptr : entry->second;
    }

    void ObjectRegistry::remove(const std::string& name)
    {
        auto entry = byName.find(name);
        if (entry == byName.end())
            return;
        // Must come before the name is erased, because the entry supplies the object.
        eraseIdOf(entry->second);
        byName.erase(entry);
    }

    void ObjectRegistry::removeObject(Identifiable* object)
    {
        for (auto entry = byName.begin(); entry != byName.end(); ++entry)
        {
            if (entry->second == object)
            {
                eraseIdOf(object);
                byName.erase(entry);
                return;
            }
        }
    }

    void ObjectRegistry::clear()
    {
        byId.clear();
        byName.clear();
    }

    // Compares addresses only and never reads the object, so it can run during the object's
    // destruction. It tests the instance directly, since getInstance would create a registry just
    // to search it.
    void ObjectRegistry::forgetObject(const Identifiable* object)
    {
        if (!instance)
            return;
        // Scans both tables: the object's id may have changed since it was registered.
        for (auto entry = instance->byName.begin(); entry != instance->byName.end();)
            entry = entry->second == object ? instance->byName.erase(entry) : std::next(entry);
        for (auto entry = instance->byId.begin(); entry != instance->byId.end();)
            entry = entry->second == object ? instance->byId.erase(entry) : std::next(entry);
    }

    void ObjectRegistry::eraseIdOf(const Identifiable* object)
    {
        // The id may by now lead to another object's entry, which the pointer test leaves alone.
        auto entry = byId.find(object->getId());
        if (entry != byId.end() && entry->second == object)
            byId.erase(entry);
    }
}
