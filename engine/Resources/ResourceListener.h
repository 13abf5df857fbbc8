#ifndef MIVOM_RESOURCELISTENER_H
#define MIVOM_RESOURCELISTENER_H

#include "Resources/LoadResult.h"
#include "Resources/Resource.h"

namespace mivom
{
    /// What wants to hear when a background job of a resource has ended. The queue calls
    /// onResourceEvent on the main thread with the job's result; the two other hooks are there
    /// for listeners that want them, nothing calls them. The listener is not owned by the
    /// resources it listens to and must remove itself (Resource::removeListener) or outlive
    /// the jobs it waits for.
    class Resource::Listener
    {
    public:
        /// A hook that nothing calls.
        virtual void onResourceRequested(const LoadResult&) {}

        /// Called on the main thread when a background job of the resource ends.
        virtual void onResourceEvent(const LoadResult&) {}

        /// A hook that nothing calls.
        virtual void onResourceReleased(const LoadResult&) {}

    protected:
        ~Listener() = default;
    };
}

#endif
