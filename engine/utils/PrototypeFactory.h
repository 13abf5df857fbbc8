#ifndef TOOLS_PROTOTYPEFACTORY_H
#define TOOLS_PROTOTYPEFACTORY_H

#include <map>

namespace tools
{
    /// A registry of prototypes by name; it owns them and makes objects by cloning them.
    template <class Base, class Key>
    class PrototypeFactory
    {
    public:
        PrototypeFactory() = default;
        virtual ~PrototypeFactory() { clear(); }

        /// Stores a prototype under a new name (true). For a name already present, with
        /// replace the old prototype is deleted and the new one stored (true); without it
        /// the given prototype is deleted and false returned.
        bool registerPrototype(const Key& name, Base* prototype, bool replace)
        {
            typename std::map<Key, Base*>::iterator found = prototypes.find(name);
            if (found == prototypes.end())
            {
                prototypes[name] = prototype;
                return true;
            }
            if (!replace)
            {
                if (prototype != found->second)
                    delete prototype;
                return false;
            }
            if (prototype != found->second)
            {
                delete found->second;
                found->second = prototype;
            }
            return true;
        }

        /// A new copy of the named prototype, or null for an unknown name.
        Base* cloneByName(const Key& name) const
        {
            typename std::map<Key, Base*>::const_iterator found = prototypes.find(name);
            return found == prototypes.end() ? nullptr : found->second->clone();
        }

        /// The registered prototype itself (still owned by the registry), or null.
        Base* find(const Key& name) const
        {
            typename std::map<Key, Base*>::const_iterator found = prototypes.find(name);
            return found == prototypes.end() ? nullptr : found->second;
        }

        /// True when no prototype is registered.
        bool empty() const { return prototypes.empty(); }

        /// Deletes every prototype.
        void clear()
        {
            for (auto& entry : prototypes)
                delete entry.second;
            prototypes.clear();
        }

    private:
        PrototypeFactory(const PrototypeFactory&) = delete;
        PrototypeFactory& operator=(const PrototypeFactory&) = delete;

        std::map<Key, Base*> prototypes;
    };
}

#endif
