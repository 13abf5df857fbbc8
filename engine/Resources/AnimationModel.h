#ifndef MIVOM_ANIMATIONMODEL_H
#define MIVOM_ANIMATIONMODEL_H

#include <istream>
#include <map>
#include <set>
#include <string>

#include "Resources/Resource.h"
#include "utils/Scriptable.h"

namespace mivom
{
    class Animation;

    /// Maps what a sprite wants to show ("walk", "idle", ...) to sets of animation names, so
    /// that several sprites share one naming scheme while their animations differ. Read
    /// from a model file of its own or from an "AnimationModel" block of a script:
    ///     AnimationModel hero
    ///     {
    ///     walk hero_walk1 hero_walk2
    ///     idle hero_idle
    ///     }
    /// Names are separated by blanks; a key may take several lines.
    class AnimationModel : public tools::Scriptable, public Resource
    {
    public:
        /// Empty, unnamed, not loaded.
        AnimationModel();

        /// Reads the model file at path; isLoaded tells whether it opened.
        explicit AnimationModel(const std::string& path);

        AnimationModel(const AnimationModel& other);
        ~AnimationModel() override = default;

        AnimationModel* clone() const override;

        /// Writes nothing.
        void writeBody(std::ostream&) override {}

        /// Reads "key name name ..." lines up to a line starting with "}".
        void readBody(std::istream& stream) override;

        /// The block header ("AnimationModel" name) names the model; any other key files
        /// the value's blank-separated names under it.
        void setValue(const std::string& key, const std::string& value) override;

        /// Reads a model file; false when it cannot be opened.
        bool loadFromFile(const std::string& path);

        std::string getName() const { return modelName; }
        void setName(const std::string& name);

        bool isLoaded() const override { return loaded; }

        /// True while no name was read from text.
        bool isEmpty() const { return nameCount == 0; }

        /// Names read from text (repeats included), less names removed.
        int getNameCount() const { return nameCount; }

        std::map<std::string, std::set<std::string>>& getTable() { return table; }

        /// The names of the smallest key; the table must not be empty.
        std::set<std::string>& getFirstNames() { return table.begin()->second; }

        /// A copy of the names under key, in byte order; empty for an unknown key.
        std::set<std::string> getAnimationNames(const std::string& key) const;

        /// The first name under key, in byte order; "" for an unknown key.
        std::string getFirstAnimationName(const std::string& key) const;

        /// Files a name under key; false for an empty name or one already there.
        bool addAnimationName(const std::string& key, const std::string& name);

        /// Files the animation's name under key; false for null or a name already there.
        bool addAnimation(const std::string& key, Animation* animation);

        /// Removes a name from key (true). A key without that name is erased when its set
        /// is empty (false).
        bool removeAnimationName(const std::string& key, const std::string& name);

    private:
        AnimationModel& operator=(const AnimationModel&) = delete;

        /// Files each blank-separated name of text under key, counting each.
        void addNames(const std::string& key, const std::string& text);

        std::map<std::string, std::set<std::string>> table;
        std::string modelName;
        int nameCount;
        bool loaded;
    };
}

#endif
