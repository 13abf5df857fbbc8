#ifndef MIVOM_CUTSCENE_H
#define MIVOM_CUTSCENE_H

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "utils/Scriptable.h"

namespace mivom
{
    class Action;

    /// An ordered list of actions played one after the other, each over as many frames as it
    /// needs ("Cutscene" blocks). The game object plays one on PlayCutscene, updates it every
    /// frame and deletes it once it has finished.
    ///
    /// A frame's update advances the running action; when that action reads finished, it is
    /// ended and the next one started in the same frame (its first update comes in the next
    /// frame). The frame in which the last action ends stops the cutscene; a cutscene without
    /// actions stops on its first update. An action that gives up is reported in one line
    /// naming the cutscene and the action, and the cutscene goes on with the next.
    ///
    /// Every play starts from the first action with every action unfinished, so a replay
    /// plays each action again.
    ///
    /// Block, read word by word up to its "}"; each action block follows its type word
    /// (see ActionBlock.h), other words are skipped:
    ///
    ///     Cutscene intro
    ///     {
    ///         playOnce 1
    ///         ActionBreak
    ///         {
    ///             time 2
    ///         }
    ///     }
    ///
    /// The cutscene owns its actions; a copy holds copies of them.
    class Cutscene : public tools::Scriptable
    {
    public:
        /// No action, index 0, not playing, not finished, not play-once.
        Cutscene();

        /// The flags and copies of the actions (the running one is not started again).
        Cutscene(const Cutscene& other);

        /// Deletes the actions.
        ~Cutscene() override;

        Cutscene* clone() const override;

        /// "Cutscene", "{", "playOnce", then every action's block, "}".
        void writeBody(std::ostream& stream) override;

        /// Reads the block's words up to its "}" (or the end of the input).
        void readBody(std::istream& stream) override;

        /// The header's name becomes the cutscene's name; "playOnce" (from a block of a
        /// template) as in the block; other keys go to the script base.
        void setValue(const std::string& key, const std::string& value) override;

        /// From the first action: index 0, playing, not finished, every action unfinished;
        /// then starts the first action. A cutscene still playing ends its running action
        /// first.
        virtual void play();

        /// Index 0 and finished; a cutscene that is not play-once also stops playing.
        virtual void stop();

        /// Starts the action at the current index, when there is one.
        virtual void startCurrentAction();

        /// The frame's step (see the class comment); nothing once finished.
        virtual void update(float dt);

        /// Ends the running action, if the cutscene is playing one, then stops: what is left
        /// of a cutscene that goes before its end (a dialogue shown, a behaviour given).
        virtual void interrupt();

        /// Ends every action, in list order.
        virtual void endAll();

        virtual void setPlayOnce(bool once) { playOnce = once; }
        virtual void setFinished(bool done) { finished = done; }
        virtual void setUserFlag(bool flag) { userFlag = flag; }
        virtual void setUserFlag2(bool flag) { userFlag2 = flag; }
        virtual bool isPlayOnce() const { return playOnce; }
        virtual bool isFinished() const { return finished; }
        virtual bool getUserFlag() const { return userFlag; }

        /// Playing and not finished.
        virtual bool isPlaying() const { return playing && !finished; }

        /// False only for a play-once cutscene that was played to its end.
        virtual bool canPlay() const { return !(playOnce && playing && finished); }

        /// Appends the action, which the cutscene owns from now on; null is ignored.
        virtual void addAction(Action* action);

        /// Deletes every action.
        virtual void clearActions();

        const std::vector<Action*>& getActions() const { return actions; }

        /// The index of the running action (the number of actions once past the last).
        unsigned getCurrentIndex() const { return currentIndex; }

        /// The name of the block's header (or of the template it defines), "" when none.
        std::string getName() const;

    private:
        Cutscene& operator=(const Cutscene&) = delete;

        /// The action's script part, or null for an action that has none.
        static tools::Scriptable* blockOf(Action* action);

        /// Says, in one line, which action gave up (counted from 1) and why.
        void reportGiveUp(const Action& action) const;

        std::vector<Action*> actions;
        unsigned currentIndex;
        bool playOnce;
        bool playing;
        bool finished;
        bool userFlag;
        bool userFlag2;
        std::string name;
    };
}

#endif
