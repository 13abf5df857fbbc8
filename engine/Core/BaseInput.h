#ifndef MIVOM_BASEINPUT_H
#define MIVOM_BASEINPUT_H

#include <map>
#include <set>

#include "Core/KeyState.h"

namespace mivom
{
    /// The key states that every input device keeps, code by code, and the rules by
    /// which they move from frame to frame.
    ///
    /// A code pressed and released within one frame is never lost: it reads KeyPressed in
    /// that frame, and its release is kept back until the next frame, which reads
    /// KeyReleased.
    class BaseInput
    {
    public:
        /// The state of a code; KeyUp for a code not tracked.
        KeyState getState(int code) const;

        /// The tracked codes and their states.
        const std::map<int, int>& getStates() const { return states; }

    protected:
        BaseInput() = default;
        ~BaseInput() = default;

        /// The code reads KeyPressed; a release held back for it is dropped.
        void press(int code);

        /// The code reads KeyReleased, or, when it was pressed in this very frame, keeps
        /// reading KeyPressed and turns to KeyReleased at the next frame. With onlyTracked,
        /// a code that is not tracked stays untracked.
        void release(int code, bool onlyTracked);

        /// Frame step of the keyboard: pressed becomes held (or released, for a release
        /// held back), released codes are dropped.
        void ageDroppingReleased();

        /// Frame step of the mouse and the joystick: as the keyboard's, but a released code
        /// reads KeyUp for one frame before it is dropped.
        void ageKeepingUpOneFrame();

        /// Pressed and held codes become released, released ones stay so; codes that read
        /// KeyUp are dropped.
        void releaseAllStates();

        /// Drops every code.
        void clearStates();

    private:
        /// Pressed becomes held, or released when a release was held back for the code.
        int agePressed(int code);

        std::map<int, int> states;

        /// Codes released in the frame they were pressed in.
        std::set<int> pendingReleases;
    };
}

#endif
