#ifndef TOOLS_SHAREDCOUNTEDHANDLE_H
#define TOOLS_SHAREDCOUNTEDHANDLE_H

#include "utils/SharedCountedRef.h"

namespace mivom
{
    class Image;
}

namespace tools
{
    /// The handle in which the data manager hands out its resources.
    template <class T>
    class SharedCountedHandle : public SharedCountedRef<T>
    {
    public:
        using SharedCountedRef<T>::SharedCountedRef;
        SharedCountedHandle() = default;
        SharedCountedHandle(const SharedCounted<T>& other) : SharedCountedRef<T>(other) {}

        /// The held resource as an image; null when it is another kind or the handle is empty.
        /// (The image class is only named here; callers that use this include its header.)
        template <class I = mivom::Image>
        I* getImage() const
        {
            return dynamic_cast<I*>(this->get());
        }
    };
}

#endif
