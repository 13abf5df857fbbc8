#ifndef MIVOM_OBJECTREGISTRY_H
#define MIVOM_OBJECTREGISTRY_H

#include <cstdint>
#include <map>
#include <string>

namespace mivom
{
    class Identifiable;

    /// Finds objects by a name, and keeps them indexed by their id. The registry does not
    /// own the objects; an object that is destroyed leaves it on its own.
    ///
    /// Ids are unique among registered objects: an object added with the id of another
    /// registered object is given a fresh id, and the one already there keeps its own.
    class ObjectRegistry
    {
    public:
        /// The singleton, created on first use.
        static ObjectRegistry* getInstance();

        /// The singleton when it exists, else null; for code that must not make one.
        static ObjectRegistry* getExistingInstance() { return instance; }

        /// Empties and deletes the singleton; nothing when there is none.
        static void kill();

        /// Registers the object under the name. Nothing happens for a null object or a name
        /// already registered. An object without an id gets a fresh one; otherwise its id
        /// is marked used, and when another registered object holds that id, the object
        /// being added gets a fresh id.
        void add(const std::string& name, Identifiable* object);

        /// The object registered under the name, or null.
        Identifiable* find(const std::string& name) const;

        /// The registered object with that id, or null.
        Identifiable* findById(std::uint64_t id) const;

        /// Forgets the name and the id entry of its object.
        void remove(const std::string& name);

        /// Forgets the first name (in name order) that holds the object, and its id entry;
        /// nothing when the object is not registered.
        void removeObject(Identifiable* object);

        /// Forgets every name and id.
        void clear();

        /// Forgets every entry of the object, when a registry exists (objects call it as
        /// they are destroyed).
        static void forgetObject(const Identifiable* object);

    private:
        ObjectRegistry() = default;
        ~ObjectRegistry() = default;
        ObjectRegistry(const ObjectRegistry&) = delete;
        ObjectRegistry& operator=(const ObjectRegistry&) = delete;

        /// Erases the id entry when it holds that object.
        void eraseIdOf(const Identifiable* object);

        std::map<std::uint64_t, Identifiable*> byId;
        std::map<std::string, Identifiable*> byName;

        static ObjectRegistry* instance;
    };
}

#endif
