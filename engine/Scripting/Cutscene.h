#ifndef MIVOM_CUTSCENE_H
#define MIVOM_CUTSCENE_H

#include <istream>

#include "utils/Scriptable.h"

namespace mivom
{
    /// A sequence of actions played one after the other ("Cutscene" blocks). For now a
    /// cutscene without actions: once played, its first update finishes it.
    class Cutscene : public tools::Scriptable
    {
    public:
        /// No action, not playing, not finished.
        Cutscene() = default;
        Cutscene(const Cutscene&) = default;
        ~Cutscene() override = default;

        Cutscene* clone() const override;

        /// Reads the block's key/value lines and keeps them.
        void readBody(std::istream& stream) override;

        /// Starts from the first action.
        virtual void play();

        /// Advances the current action by dt seconds; the cutscene ends after its last action.
        virtual void update(float dt);

        virtual bool isFinished() const { return finished; }
        bool isPlaying() const { return playing; }

    private:
        unsigned currentAction = 0;
        bool playing = false;
        bool finished = false;
    };
}

#endif
