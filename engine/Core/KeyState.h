#ifndef MIVOM_KEYSTATE_H
#define MIVOM_KEYSTATE_H

namespace mivom
{
    /// Where a key, button or stick direction stands in its frame-by-frame cycle. A press
    /// seen in a frame reads KeyPressed in that frame and KeyHeld from the next; a release
    /// reads KeyReleased in its frame and KeyUp afterwards.
    enum KeyState
    {
        KeyUp = -1,       ///< not pressed; also what a code the device never saw reads
        KeyReleased = 0,  ///< released during this frame
        KeyPressed = 1,   ///< pressed during this frame
        KeyHeld = 2       ///< held since an earlier frame
    };
}

#endif
