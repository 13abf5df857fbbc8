#ifndef PLATFORM_THREADS_H
#define PLATFORM_THREADS_H

namespace platform
{
    /// Ends the calling thread at once with the given exit code; the rest of the process runs
    /// on. Objects on the thread's stack are not destroyed.
    [[noreturn]] void exitCurrentThread(int code);
}

#endif
