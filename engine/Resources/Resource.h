#ifndef MIVOM_RESOURCE_H
#define MIVOM_RESOURCE_H

#include <list>
#include <string>

#include "Resources/LoadRequest.h"
#include "Resources/LoadResult.h"
#include "utils/SharedCountedHandle.h"

namespace mivom
{
    /// The base of the engine's loadable resources (images, animations, animation models): a
    /// name (its key in the data manager's tables), a path, a loaded flag, and the way to load
    /// or unload it at once or on the resource worker. Objects that want to hear when a
    /// background job of the resource has ended register as listeners; the main thread tells
    /// them, one finished job per frame (ResourceBackgroundQueue::update).
    ///
    /// Only images are loaded through load and unload. The first load takes ownership of a
    /// resource that no counted handle holds yet: from then on the counted handles (the
    /// request's, then the data manager's table) own it, and it is deleted with the last one.
    /// So a caller must not delete a resource after handing it to load, whatever the outcome.
    class Resource
    {
    public:
        class Listener;

        /// Called after the listeners when a background job of the resource ends.
        typedef void (*CompletionCallback)(const LoadResult& result);

        /// Not loaded, no callback, no listeners, empty name and path.
        Resource();

        Resource(const std::string& name, const std::string& path);

        /// Copies the name, the path, the loaded flag, the callback and the listener list.
        /// The copy is a new object that no counted handle owns yet.
        Resource(const Resource& other);

        Resource& operator=(const Resource&) = delete;

        /// Frees the listener list (the listeners are not owned).
        virtual ~Resource();

        /// Loads the image in the foreground (through DataManager::loadImageNow, which keeps it
        /// in the image table on success) or posts a background load on the resource queue.
        /// Foreground: LoadRequest::completed on success, 0 on failure (the resource is then
        /// deleted when nothing else holds it). When the image table holds another image under
        /// the name, that image stays and this one is not loaded: the result is
        /// LoadRequest::completed, and this resource is deleted when nothing else holds it. Background: the loaded flag is set at once and
        /// the request id is returned, or LoadRequest::refused when the queue did not take it;
        /// when the image table holds the name already, "[Resource] Image already registered"
        /// is written on the output first and the request is still posted.
        /// A resource owned by handles that the data manager does not hold cannot be loaded
        /// again: that is refused (0 or LoadRequest::refused) with a line on the output.
        virtual RequestId load(bool background);

        /// Unloads the image: in the foreground through DataManager::unloadImageNow (returns
        /// 1), in the background by posting an Unload (the request id, or LoadRequest::refused).
        virtual RequestId unload(bool background);

        /// Appends the listener unless it is listed already.
        virtual void addListener(Listener* listener);

        /// Stores the completion function (null for none).
        virtual void setCallback(CompletionCallback callback);

        /// Removes the listener; nothing when it is not listed.
        virtual void removeListener(Listener* listener);

        /// Set when a load was started or done.
        virtual bool isLoaded() const;

        std::string getName() const { return name; }
        std::string getPath() const { return path; }
        void setName(const std::string& newName) { name = newName; }
        void setPath(const std::string& newPath) { path = newPath; }
        void setLoaded(bool value) { loaded = value; }

        /// The listeners, in the order they were added.
        const std::list<Listener*>& getListeners() const { return listeners; }

        /// Tells every listener of the result, in list order, then calls the completion
        /// function when one is set. Called on the main thread by the background queue.
        void notifyListeners(const LoadResult& result);

        /// A counted handle that shares ownership of this resource: the data manager's when it
        /// holds the resource, a new one that takes ownership when no handle holds it yet, or an
        /// empty handle when other handles own it and the data manager does not.
        tools::SharedCountedHandle<Resource> getOwningHandle();

        /// Whether a counted handle has taken ownership of the resource (a handle made with
        /// getOwningHandle or DataManager::addImage). Handles made elsewhere are not seen.
        bool isOwnedByHandle() const { return ownedByHandle; }

        /// Marks the resource as owned by a counted handle made by the caller, so that no
        /// second owner is made for it.
        void markOwnedByHandle() { ownedByHandle = true; }

    private:
        bool loaded;
        CompletionCallback completionCallback;
        std::list<Listener*> listeners;
        std::string name;
        std::string path;
        bool ownedByHandle;
    };
}

#endif
