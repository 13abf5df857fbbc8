/*
 * Runs a list of owned actions in order and converts that list to and from a script block. play
 * resets the flags and starts the first action; update then advances the action at currentIndex
 * and, when it finishes, ends it, moves the index and starts its successor, until the index passes
 * the last and stop is called. playing and finished together tell a running cutscene from an ended
 * one, and playOnce changes what stop leaves in them. Actions with no script part can be played,
 * but are neither copied nor written.
 */
#include "Scripting/Cutscene.h"

#include <cstdio>

#include "Scripting/Action.h"
#include "Scripting/ActionBlock.h"
#include "Scripting/ActionBreak.h"
#include "Scripting/ActionChangeEntityAnimation.h"
#include "Scripting/ActionChangeEntityPosition.h"
#include "Scripting/ActionDialog.h"
#include "Scripting/ActionEnableController.h"
#include "Scripting/ActionEntityChangeState.h"
#include "Scripting/ActionEntityChangeVelocity.h"
#include "Scripting/ActionEntityFlip.h"
#include "Scripting/ActionEntitySeek.h"
#include "Scripting/ActionSetStat.h"
#include "Scripting/ActionShakeCamera.h"
#include "utils/Logger.h"
#include "utils/WordIO.h"

namespace mivom
{
    namespace
    {
        /// A new action of the class, its block read from the stream.
        template <class T>
        Action* readAction(std::istream& stream)
        {
            // The pointer stays a T* until the block is read, as readBody comes with the script
            // part. The caller owns the result.
            T* action = new T();
            action->readBody(stream);
            return action;
        }

        struct ActionType
        {
            const char* word;
            Action* (*read)(std::istream&);
        };

        // A type word is matched exactly against these rows; an action class without a row can't
        // be created from a block.
        const ActionType actionTypes[] = {
            {"ActionDialog", &readAction<ActionDialog>},
            {"ActionSetStat", &readAction<ActionSetStat>},
            {"ActionChangeEntityPosition", &readAction<ActionChangeEntityPosition>},
            {"ActionChangeEntityAnimation", &readAction<ActionChangeEntityAnimation>},
            {"ActionEntitySeek", &readAction<ActionEntitySeek>},
            {"ActionEntityFlip", &readAction<ActionEntityFlip>},
            {"ActionEntityChangeState", &readAction<ActionEntityChangeState>},
            {"ActionEntityChangeVelocity", &readAction<ActionEntityChangeVelocity>},
            {"ActionEnableController", &readAction<ActionEnableController>},
            {"ActionShakeCamera", &readAction<ActionShakeCamera>},
            {"ActionBreak", &readAction<ActionBreak>},
        };
    }

    Cutscene::Cutscene()
        : currentIndex(0), playOnce(false), playing(false), finished(false), userFlag(true), userFlag2(false)
    {
    }

    Cutscene::Cutscene(const Cutscene& other)
        : tools::Scriptable(other),
          currentIndex(other.currentIndex),
          playOnce(other.playOnce),
          playing(other.playing),
          finished(other.finished),
          userFlag(other.userFlag),
          userFlag2(other.userFlag2),
          name(other.name)
    {
        for (Action* action : other.actions)
        {
            // The clone comes back as a Prototype and is cast to Action again; one that fails the
            // cast is deleted, not leaked. Without a script part copy is null, which both the cast
            // and the delete accept.
            tools::Scriptable* block = blockOf(action);
            tools::Prototype* copy = block ? block->clone() : nullptr;
            if (Action* copied = dynamic_cast<Action*>(copy))
                actions.push_back(copied);
            else
                delete copy;
        }
        // Skipped actions can leave the copy shorter: index 3 over two copied actions becomes 2,
        // which means past the last.
        if (currentIndex > actions.size())
            currentIndex = static_cast<unsigned>(actions.size());
    }

    Cutscene::~Cutscene()
    {
        clearActions();
    }

    Cutscene* Cutscene::clone() const
    {
        return new Cutscene(*this);
    }

    void Cutscene::writeBody(std::ostream& stream)
    {
        stream << "Cutscene\n{\n\tplayOnce ";
        writeBool(stream, playOnce);
        stream << '\n';
        for (Action* action : actions)
            if (tools::Scriptable* block = blockOf(action))
                writeIndented(stream, *block);
        stream << "}\n";
    }

    void Cutscene::readBody(std::istream& stream)
    {
        std::string word;
        while (stream >> word && word != "}")
        {
            if (word == "playOnce")
            {
                readBool(stream, playOnce);
                continue;
            }
            for (const ActionType& type : actionTypes)
                if (word == type.word)
                {
                    // The reader has to consume the action's own "}", or the loop would take it
                    // for the end of the cutscene.
                    addAction(type.read(stream));
                    break;
                }
        }
    }

    void Cutscene::setValue(const std::string& key, const std::string& value)
    {
        if (key == "playOnce")
            playOnce = value != "0";
        else if (key == typeName)
            name = value;
        else
            tools::Scriptable::setValue(key, value);
    }

    void Cutscene::play()
    {
        // Played again before its end: the running action ends first.
        if (isPlaying() && currentIndex < actions.size())
            actions[currentIndex]->end();
        currentIndex = 0;
        playing = true;
        finished = false;
        // Finished flags outlast a run, and an action such as ActionSetStat does nothing while its
        // flag is set, so without this a replay would skip it.
        for (Action* action : actions)
            action->setFinished(false);
        startCurrentAction();
    }

    void Cutscene::stop()
    {
        currentIndex = 0;
        finished = true;
        // A play-once cutscene that was playing keeps that flag beside finished, the combination
        // that makes canPlay false; otherwise playing drops and it can be played again.
        if (!playOnce)
            playing = false;
    }

    void Cutscene::startCurrentAction()
    {
        if (currentIndex < actions.size())
            actions[currentIndex]->start();
    }

    void Cutscene::update(float dt)
    {
        if (finished)
            return;
        if (currentIndex < actions.size())
        {
            Action* action = actions[currentIndex];
            action->update(dt);
            if (action->isFinished())
            {
                // Reported before the index moves, as the message counts from currentIndex.
                if (!action->getGiveUpReason().empty())
                    reportGiveUp(*action);
                action->end();
                ++currentIndex;
                startCurrentAction();
            }
        }
        // With three actions, ending the third moves the index from 2 to 3, startCurrentAction
        // finds nothing to start, and stop sets the index back to 0.
        if (currentIndex >= actions.size())
            stop();
    }

    void Cutscene::interrupt()
    {
        // Tested before stop, which resets the index and the flags this condition reads.
        if (isPlaying() && currentIndex < actions.size())
            actions[currentIndex]->end();
        stop();
    }

    void Cutscene::endAll()
    {
        for (Action* action : actions)
            action->end();
    }

    void Cutscene::addAction(Action* action)
    {
        if (action)
            actions.push_back(action);
    }

    void Cutscene::clearActions()
    {
        for (Action* action : actions)
            delete action;
        actions.clear();
        currentIndex = 0;
    }

    std::string Cutscene::getName() const
    {
        return declaredName.empty() ? name : declaredName;
    }

    tools::Scriptable* Cutscene::blockOf(Action* action)
    {
        // Action and Scriptable are separate bases of the same object, so crossing from one to the
        // other needs the run-time cast.
        return dynamic_cast<tools::Scriptable*>(action);
    }

    void Cutscene::reportGiveUp(const Action& action) const
    {
        const tools::Scriptable* block = dynamic_cast<const tools::Scriptable*>(&action);
        const std::string type = block ? block->getTypeName() : std::string("Action");
        // The space is part of the name: cutscene intro at index 1 prints "Cutscene intro : action
        // 2", an unnamed one "Cutscene : action 2".
        const std::string cutsceneName = getName().empty() ? std::string() : " " + getName();
        tools::Logger::report(stderr, "Cutscene%s : action %u (%s) ends unfinished, %s\n", cutsceneName.c_str(),
                              currentIndex + 1, type.c_str(), action.getGiveUpReason().c_str());
    }
}
