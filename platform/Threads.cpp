/*
 * Ends the calling thread through pthread_exit, the code becoming its result.
 */
#include "platform/Threads.h"

#include <pthread.h>

namespace platform
{
    void exitCurrentThread(int code)
    {
        pthread_exit(reinterpret_cast<void*>(static_cast<long>(code)));
    }
}
