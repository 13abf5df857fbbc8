/*
 * Sends the loading and unloading of a named resource either straight to the data manager or
 * through the background queue, and tells listeners when a job has ended. Both routes carry a
 * LoadRequest with a counted handle that keeps the object alive, so load first settles ownership
 * through getOwningHandle.
 */
#include "Resources/Resource.h"

#include <algorithm>
#include <map>

#include "Resources/DataManager.h"
#include "Resources/ResourceBackgroundQueue.h"
#include "Resources/ResourceListener.h"
#include "utils/Logger.h"

namespace mivom
{
    Resource::Resource() : loaded(false), completionCallback(nullptr), ownedByHandle(false) {}

    Resource::Resource(const std::string& name, const std::string& path)
        : loaded(false), completionCallback(nullptr), name(name), path(path), ownedByHandle(false)
    {
    }

    Resource::Resource(const Resource& other)
        : loaded(other.loaded), completionCallback(other.completionCallback), listeners(other.listeners),
          name(other.name), path(other.path), ownedByHandle(false)
    {
    }

    Resource::~Resource() = default;

    RequestId Resource::load(bool background)
    {
        LoadRequest request(LoadRequestKind::Load, name, path, getOwningHandle());
        if (!request.resource.get())
        {
            tools::Logger::print("[Resource] ", name, " is owned elsewhere and cannot be loaded again\n");
            return background ? LoadRequest::refused : 0;
        }
        if (background)
        {
            // The image becomes visible to lookups only once the worker has finished it.
            loaded = true;
            // The lookup here only decides on the message; postRequest looks again and refuses a
            // load whose name is in the table.
            const std::map<std::string, tools::SharedCountedHandle<Resource>>& images =
                DataManager::getInstance()->getImages();
            if (images.find(name) != images.end())
                tools::Logger::print("[Resource] Image already registered\n");
            return ResourceBackgroundQueue::getInstance()->postRequest(request);
        }
        // When the load fails nothing else holds the request's handle: the resource goes with
        // it, so nothing of it is touched after this call.
        return DataManager::getInstance()->loadImageNow(request).get() ? LoadRequest::completed : 0;
    }

    RequestId Resource::unload(bool background)
    {
        DataManager* data = DataManager::getInstance();
        // The handle comes from the data manager alone, so ownership is never taken for an unload;
        // when it is empty, postRequest refuses the background job.
        const LoadRequest request(LoadRequestKind::Unload, name, path, data->findImageHandle(this));
        if (background)
            return ResourceBackgroundQueue::getInstance()->postRequest(request);
        return data->unloadImageNow(request) ? 1 : 0;
    }

    void Resource::addListener(Listener* listener)
    {
        if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
            listeners.push_back(listener);
    }

    void Resource::setCallback(CompletionCallback callback)
    {
        completionCallback = callback;
    }

    void Resource::removeListener(Listener* listener)
    {
        listeners.remove(listener);
    }

    bool Resource::isLoaded() const
    {
        return loaded;
    }

    void Resource::notifyListeners(const LoadResult& result)
    {
        // A listener may remove itself, or another one, while it is told: walk a copy of the
        // list and skip those that left it meanwhile.
        const std::list<Listener*> told = listeners;
        // With A and B listed, if A removes B while it is told, B is not called. A listener added
        // during the walk is not in the copy and first hears of the next result.
        for (Listener* listener : told)
            if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
                listener->onResourceEvent(result);
        if (completionCallback)
            completionCallback(result);
    }

    tools::SharedCountedHandle<Resource> Resource::getOwningHandle()
    {
        if (const DataManager* data = DataManager::getExistingInstance())
        {
            tools::SharedCountedHandle<Resource> held = data->findImageHandle(this);
            if (held.get())
                return held;
        }
        // A second, separate count on the same object would delete it twice, so once ownership has
        // been taken, the only handles given out are those the data manager holds.
        if (ownedByHandle)
            return tools::SharedCountedHandle<Resource>();
        ownedByHandle = true;
        return tools::SharedCountedHandle<Resource>(tools::SharedCounted<Resource>(this));
    }
}
