/*
 * Moves codes through pressed, held and released in one map, with a side set for codes released in
 * the frame of their press. press and release record what happens during a frame, and one of the
 * two ageing steps then advances the entries. A code absent from the map reads KeyUp, so erasing
 * an entry is how a code returns to rest.
 */
#include "Core/BaseInput.h"

namespace mivom
{
    KeyState BaseInput::getState(int code) const
    {
        auto entry = states.find(code);
        return entry == states.end() ? KeyUp : static_cast<KeyState>(entry->second);
    }

    void BaseInput::press(int code)
    {
        states[code] = KeyPressed;
        // After press, release, press in one frame the code is down, so the earlier release must
        // not show up in the next one.
        pendingReleases.erase(code);
    }

    void BaseInput::release(int code, bool onlyTracked)
    {
        auto entry = states.find(code);
        if (entry == states.end())
        {
            if (!onlyTracked)
                states[code] = KeyReleased;
        }
        else if (entry->second == KeyPressed)
            pendingReleases.insert(code);
        else
            entry->second = KeyReleased;
    }

    int BaseInput::agePressed(int code)
    {
        // erase returns how many elements it removed, so one call both tests for the held-back
        // release and uses it up.
        if (pendingReleases.erase(code))
            return KeyReleased;
        return KeyHeld;
    }

    void BaseInput::ageDroppingReleased()
    {
        for (auto entry = states.begin(); entry != states.end();)
        {
            if (entry->second == KeyReleased)
            {
                entry = states.erase(entry);
                continue;
            }
            if (entry->second == KeyPressed)
                entry->second = agePressed(entry->first);
            ++entry;
        }
    }

    void BaseInput::ageKeepingUpOneFrame()
    {
        for (auto entry = states.begin(); entry != states.end();)
        {
            switch (entry->second)
            {
            case KeyUp:
                // This KeyUp was stored by the previous step; a tap thus reads KeyPressed,
                // KeyReleased, KeyUp over three frames, then its entry goes.
                entry = states.erase(entry);
                continue;
            case KeyPressed:
                entry->second = agePressed(entry->first);
                break;
            case KeyReleased:
                entry->second = KeyUp;
                break;
            default:
                break;
            }
            ++entry;
        }
    }

    void BaseInput::releaseAllStates()
    {
        pendingReleases.clear();
        for (auto entry = states.begin(); entry != states.end();)
        {
            // A code released in this frame (a tap of the last frame) keeps its reading.
            if (entry->second != KeyUp)
            {
                entry->second = KeyReleased;
                ++entry;
            }
            else
                entry = states.erase(entry);
        }
    }

    void BaseInput::clearStates()
    {
        states.clear();
        pendingReleases.clear();
    }
}
