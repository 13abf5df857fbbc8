#ifndef MIVOM_BLENDMODE_H
#define MIVOM_BLENDMODE_H

namespace mivom
{
    /// How a drawable is blended into its target. The numbers are those of the script files.
    enum BlendMode
    {
        BlendAlpha = 0,
        BlendAdd = 1,
        BlendMultiply = 2,
        BlendNone = 3
    };
}

#endif
