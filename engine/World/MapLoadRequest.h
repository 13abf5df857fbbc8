#ifndef MIVOM_MAPLOADREQUEST_H
#define MIVOM_MAPLOADREQUEST_H

#include <string>

namespace mivom
{
    class Map;
    struct MapLoadResult;

    /// The steps of a map job, worked through in this order.
    enum MapJobFlags
    {
        MapJobCreate = 1,         ///< make an empty map with the request's id
        MapJobFetchPrototype = 2, ///< read the map file the request names
        MapJobInit = 4,           ///< initialise the map
        MapJobDeinit = 8,         ///< deinitialise the map
        MapJobDelete = 16         ///< delete the map
    };

    /// Who hears, on the main thread, that a map job has ended. A listener must outlive the
    /// jobs it posted, or cancel them.
    class MapJobListener
    {
    public:
        /// Called once per job, on the main thread, with the map the job leaves (null after
        /// MapJobDelete or a fetch that gave no map).
        virtual void onMapJobDone(const MapLoadResult& result) = 0;

    protected:
        ~MapJobListener() = default;
    };

    /// One job of the map queue. A key of 0 or less means that there is no request.
    struct MapLoadRequest
    {
        MapLoadRequest() = default;
        MapLoadRequest(int flags, int key, int mapId, const std::string& name, Map* map, MapJobListener* listener = nullptr)
            : flags(flags), key(key), mapId(mapId), name(name), map(map), listener(listener)
        {
        }

        int flags = 0;
        int key = -1;
        int mapId = -1;

        /// The map file for MapJobFetchPrototype, else empty.
        std::string name;

        /// The map to work on; null for a job that makes its own.
        Map* map = nullptr;

        /// Told when the job has ended; may be null.
        MapJobListener* listener = nullptr;

        // Filled in on the way: the steps done so far, and the map file's text, read by the
        // worker, for the main thread to parse.
        int done = 0;
        std::string text;
    };

    /// A finished map job.
    struct MapLoadResult
    {
        int key = -1;
        int mapId = -1;

        /// The map after the steps; null after MapJobDelete.
        Map* map = nullptr;

        /// The bit of every step that ran.
        int done = 0;
    };
}

#endif
