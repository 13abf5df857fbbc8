/*
 * Guards glFlush and the request flag with one mutex, held through a scoped lock until each method
 * returns.
 */
#include "Core/GLFlushLock.h"

#include <SFML/OpenGL.hpp>

#include "utils/ScopedLock.h"

namespace mivom
{
    GLFlushLock& GLFlushLock::shared()
    {
        static GLFlushLock lock;
        return lock;
    }

    void GLFlushLock::flush()
    {
        tools::ScopedLock held(glMutex);
        glFlush();
    }

    bool GLFlushLock::isFlushRequested()
    {
        tools::ScopedLock held(glMutex);
        return glFlushRequested;
    }
}
