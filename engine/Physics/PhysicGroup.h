#ifndef MIVOP_PHYSICGROUP_H
#define MIVOP_PHYSICGROUP_H

#include <istream>
#include <list>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "Geometry/Vector2.h"
#include "utils/Scriptable.h"

namespace mivop
{
    class PhysicObject;

    /// One entry of a group's interaction list.
    struct GroupInteraction
    {
        int groupId;
        /// Contacts between the two groups are resolved, not only reported.
        bool respond;
    };

    /// A set of physics bodies with an id, and the rules for which other groups its bodies
    /// are tested against and whether those contacts are resolved. The group owns its
    /// bodies. A map layer reads its groups from its block; a group can also import static
    /// colliders from SVG drawings.
    class PhysicGroup : public tools::Scriptable
    {
    public:
        /// Empty, id -1, neither self-testing nor self-colliding.
        PhysicGroup();
        explicit PhysicGroup(int id);

        /// Copies the interactions, the id and both flags, and a clone of every body; each
        /// clone takes the id of the body it copies, so it is kept under a key equal to its
        /// id. The SVG import list is not copied.
        PhysicGroup(const PhysicGroup& other);
        ~PhysicGroup() override;

        PhysicGroup* clone() const override { return new PhysicGroup(*this); }

        /// The group block with its interactions and the bodies not made by SVG imports.
        void writeBody(std::ostream& stream) override;

        /// Reads the group block word by word up to its "}", the stream standing after
        /// the block's "{".
        void readBody(std::istream& stream) override;

        /// The key/value form used by the script factory's line reader.
        void setValue(const std::string& key, const std::string& value) override;

        int getId() const { return physicGroupId; }
        const std::map<int, PhysicObject*>& getObjects() const { return objects; }

        /// The body of that id, or null.
        PhysicObject* getObject(int id) const;

        /// Stores the id and writes it as group id into every body.
        void setId(int id);

        /// Appends an interaction unless that group id is already listed (then false, and
        /// the first respond flag stays).
        bool addInteraction(int groupId, bool respond);

        /// Whether this group's bodies are tested against those of the group of that id.
        /// The own id counts, while the list is walked, when the group is self-testing; so
        /// with an empty list the answer is always false.
        bool interactsWith(int groupId) const;

        /// Whether the interaction list names that group id.
        bool hasInteraction(int groupId) const;

        /// The respond flag of the interaction with that group id; false when none.
        bool respondsTo(int groupId) const;

        /// Stores the body under its id, or, when the id is taken, under the largest id
        /// plus one (renumbering the body). The body becomes held by the manager, is put
        /// into the grid and takes this group's id. Adding a body that the group already
        /// holds changes nothing. Returns true (false for null).
        bool addObject(PhysicObject* object);

        /// Takes out the body stored under the object's id; with destroy, that stored body
        /// is deleted (not the argument, when they differ). False for null or an id that
        /// the group does not hold.
        bool removeObject(PhysicObject* object, bool destroy);

        /// Empties the interaction list and deletes every body.
        void clear();

        /// Moves every body by offset and refreshes its grid cell.
        void translate(const Vector2<float>& offset);

        /// move(dt) on every active body.
        void moveObjects(float dt);

        bool isSelfTesting() const { return selfTesting; }
        void setSelfTesting(bool value) { selfTesting = value; }
        bool isSelfColliding() const { return selfColliding; }
        void setSelfColliding(bool value) { selfColliding = value; }
        const std::list<GroupInteraction>& getInteractingGroups() const { return interactingGroups; }
        const std::vector<std::string>& getSvgImports() const { return svgImports; }

    private:
        PhysicGroup& operator=(const PhysicGroup&) = delete;

        /// The id for an object whose id is taken: the largest id plus one, or, past the
        /// largest int, the lowest free id from 0 up. The group must hold an object.
        int nextFreeId() const;

        /// Reads a "{ ... }" list after its key; false, after the report, when "{" is missing.
        bool expectOpeningBrace(std::istream& stream, const std::string& key);
        void readInteractions(std::istream& stream);
        void readObjects(std::istream& stream);

        std::list<GroupInteraction> interactingGroups;
        std::map<int, PhysicObject*> objects;
        int physicGroupId = -1;
        bool selfTesting = false;
        bool selfColliding = false;
        std::vector<std::string> svgImports;
    };

    /// Reads a group's block word by word up to its "}" (the group's readBody).
    std::istream& operator>>(std::istream& stream, PhysicGroup& group);
}

#endif
