#ifndef MIVOM_GLFLUSHLOCK_H
#define MIVOM_GLFLUSHLOCK_H

#include "utils/Mutex.h"

namespace mivom
{
    /// The lock held around every flush of the shared OpenGL context.
    ///
    /// The loader threads create and free textures on OpenGL contexts of their own; the
    /// window's context sees that work only once the thread's context is flushed. The
    /// flushes are made exclusive with each other and with the reading of the flush request.
    /// There is one lock for the process (the driver's contexts share one list of objects),
    /// made on first use and kept until exit, so that a loader thread flushes without going
    /// through the window manager.
    ///
    ///     mivom::GLFlushLock::shared().flush(); // after creating a texture on this thread
    class GLFlushLock
    {
    public:
        /// The process's lock.
        static GLFlushLock& shared();

        /// Flushes the calling thread's current OpenGL context while holding the lock.
        void flush();

        /// Reads the flush request under the lock; nothing sets it.
        bool isFlushRequested();

    private:
        GLFlushLock() = default;
        GLFlushLock(const GLFlushLock&) = delete;
        GLFlushLock& operator=(const GLFlushLock&) = delete;

        tools::Mutex glMutex;
        bool glFlushRequested = false;
    };
}

#endif
