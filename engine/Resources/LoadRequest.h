#ifndef MIVOM_LOADREQUEST_H
#define MIVOM_LOADREQUEST_H

#include <cstdint>
#include <string>

#include "utils/SharedCountedHandle.h"

namespace mivom
{
    class Resource;

    /// The identity of a background job: a 64-bit number drawn from the queue's counter.
    /// 0 means no request, -1 a refused one; 1 is never drawn (it reports a job that was done
    /// at once, see LoadRequest::completed).
    typedef std::int64_t RequestId;

    namespace LoadRequestKind
    {
        /// What a request asks for.
        enum Kind
        {
            None = 0,  ///< an empty request
            Load = 1,  ///< decode and upload an image
            Unload = 2 ///< let an image go
        };
    }

    /// One job of the background queue: what to do with which image. The counted handle keeps
    /// the image alive while the job is pending, running or waiting to be delivered.
    struct LoadRequest
    {
        /// What a refused post returns.
        static constexpr RequestId refused = -1;

        /// What a load returns when the work was done at once and there is nothing to track.
        static constexpr RequestId completed = 1;

        /// An empty request: kind None, id -1.
        LoadRequest() = default;

        /// A request not posted yet (id 0): the queue gives it its id.
        LoadRequest(int kind, const std::string& name, const std::string& path,
                    const tools::SharedCountedHandle<Resource>& resource)
            : kind(kind), id(0), name(name), path(path), resource(resource)
        {
        }

        /// True for the empty request that popRequest hands out when nothing is pending.
        bool isEmpty() const { return kind == LoadRequestKind::None || id <= 0; }

        /// Two requests are the same job when they have the same kind and id.
        bool operator==(const LoadRequest& other) const { return kind == other.kind && id == other.id; }
        bool operator!=(const LoadRequest& other) const { return !(*this == other); }

        int kind = LoadRequestKind::None;
        RequestId id = -1;
        std::string name;
        std::string path;
        tools::SharedCountedHandle<Resource> resource;
    };
}

#endif
