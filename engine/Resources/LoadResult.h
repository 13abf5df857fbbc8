#ifndef MIVOM_LOADRESULT_H
#define MIVOM_LOADRESULT_H

#include <string>

#include "Resources/LoadRequest.h"

namespace mivom
{
    namespace LoadStatus
    {
        /// How a background job ended.
        enum Status
        {
            LoadFailed = 0,   ///< a Load that did not give an image
            UnloadFailed = 1, ///< an Unload that could not be done
            Loaded = 4,       ///< a Load that gave an image
            Unloaded = 5      ///< an Unload that was done
        };
    }

    /// A finished background job, handed to the resource's listeners on the main thread.
    struct LoadResult
    {
        LoadResult() = default;

        /// The result of the request with the given status.
        LoadResult(const LoadRequest& request, int status)
            : id(request.id), name(request.name), path(request.path), resource(request.resource),
              status(status), kind(request.kind)
        {
        }

        /// Whether the job did what it was asked.
        bool succeeded() const { return status == LoadStatus::Loaded || status == LoadStatus::Unloaded; }

        RequestId id = -1;
        std::string name;
        std::string path;
        tools::SharedCountedHandle<Resource> resource;
        int status = LoadStatus::LoadFailed;

        /// The kind of the request (LoadRequestKind::Kind), so that the main thread knows what to
        /// publish or forget when it takes the result.
        int kind = LoadRequestKind::None;
    };
}

#endif
