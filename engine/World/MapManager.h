#ifndef MIVOM_MAPMANAGER_H
#define MIVOM_MAPMANAGER_H

#include <map>
#include <string>
#include <vector>

#include "Core/EventObservable.h"
#include "Geometry/Vector2.h"
#include "World/MapLoadRequest.h"

namespace mivom
{
    class Map;
    class Scene;
    class Sprite;
    class WorldMap;
    class Zone;

    /// The bits of the streaming flags: which neighbour links streaming follows.
    enum MapStreamingFlags
    {
        MapStreamingHorizontal = 1, ///< right and left
        MapStreamingVertical = 2,   ///< up and down
        MapStreamingDiagonal = 4    ///< the four diagonals
    };

    /// Owns every map of the world: registers maps by id and by name and scenes by name,
    /// loads and unloads scene files, keeps the current and the previous map, moves the
    /// player (or any sprite) from map to map, updates and draws the current map with its
    /// neighbours once a frame, and streams the maps around the current one in and out, at
    /// once or through the map worker (MapBackgroundQueue).
    ///
    /// Ownership: the manager owns every registered map and every registered scene (a scene
    /// owns its zones, which list their maps without owning them); its destructor
    /// deinitialises and deletes them all. A map that is deleted anywhere is forgotten
    /// everywhere here first (Map's destructor calls onMapDestroyed), so no table keeps a
    /// map that is gone.
    ///
    /// Streamed maps: the maps initialised on the manager's behalf and not yet released.
    /// Those still there when the manager is destroyed are listed in the file
    /// "MapStreamingLeak" ("<tag> > <name> ( <direction> ) , in <file> at <line>", one line
    /// each, in id order), written in the working directory.
    ///
    /// Background jobs: with MapJobInit or MapJobDeinit among the background jobs,
    /// streaming hands those steps to the map worker; a map is then in flight until the
    /// manager hears of its result, and the update neither updates nor draws it meanwhile.
    ///
    /// The work lives in files named after their concern: MapManager.cpp (registry, settings,
    /// life), MapManagerScenes.cpp (scenes, preparation, editor files),
    /// MapManagerTransitions.cpp (current map and moves) and MapManagerStreaming.cpp (the
    /// frame's update and draw, streaming, map jobs).
    ///
    /// Threads: main thread only.
    class MapManager : public EventObservable, public MapJobListener
    {
    public:
        static MapManager* getInstance();

        /// The manager when it exists, else null; never creates it.
        static MapManager* getExistingInstance() { return instance; }

        /// Deletes the manager; nothing when there is none.
        static void kill();

        /// Writes the leak report when maps are still streamed, then deinitialises and
        /// deletes every registered map and scene.
        ~MapManager() override;

        // Registry.

        /// Keeps the map under its id and its name; an id or name already present keeps its
        /// old entry. The manager owns the map from now on (unless it is unregistered).
        void registerMap(Map* map);
        void registerMaps(const std::vector<Map*>& maps);

        /// Forgets the map of that id: the current, previous and last drawn map, the drawn
        /// list, the streamed maps and the parallax zone no longer name it, and its map jobs
        /// are withdrawn. The map is not deleted (nor deinitialised). An unknown id changes
        /// nothing.
        void unregisterMap(int id);
        void unregisterMap(const Map* map);

        /// The registered map of that id, or null.
        Map* getMap(int id) const;

        /// The registered scene of that name, or null.
        Scene* getScene(const std::string& name) const;

        std::map<std::string, Map*> getMapsByName() const { return mapsByName; }
        std::map<std::string, Scene*> getScenes() const { return scenesByName; }

        /// The world's index of maps, used to find the scene of a map that is not loaded;
        /// not owned.
        WorldMap* getWorldMap() const { return worldMap; }
        void setWorldMap(WorldMap* index) { worldMap = index; }

        // Settings.

        /// While false, graphics in map layers skip their per-frame update and the frame's
        /// update neither updates the maps nor streams; true at start.
        bool isUpdateEnabled() const { return updateEnabled; }
        void setUpdateEnabled(bool on) { updateEnabled = on; }
        void enableUpdate() { updateEnabled = true; }
        void disableUpdate() { updateEnabled = false; }

        /// Whether scenes load their resource groups as the player enters them and unload
        /// them as he leaves; true at start.
        bool isAutoResourceLoading() const { return autoResourceLoading; }
        void setAutoResourceLoading(bool on) { autoResourceLoading = on; }

        /// The MapJobFlags that streaming hands to the map worker (0 at start: none).
        void setBackgroundJobs(int flags) { backgroundJobs = flags; }
        void addBackgroundJobs(int flags) { backgroundJobs |= flags; }
        bool hasBackgroundJob(int flags) const { return (backgroundJobs & flags) != 0; }

        /// How many neighbour steps streaming reaches (0 at start) and which links it follows
        /// (MapStreamingFlags, 0 at start).
        void setStreamingRadius(int steps) { streamingRadius = steps; }
        int getStreamingRadius() const { return streamingRadius; }
        void setStreamingFlags(int flags) { streamingFlags = flags; }
        int getStreamingFlags() const { return streamingFlags; }

        /// Streaming after a map change runs only while the offset is (0, 0).
        void setStreamingOffset(const mivop::Vector2<float>& offset) { streamingOffset = offset; }

        /// When set, streaming initialises the maps nearest to it first.
        void setStreamingFocus(Sprite* focus) { streamingFocus = focus; }

        /// The sprite whose movement drives the current zone's parallax layers, and its last
        /// seen position.
        void setParallaxTarget(Sprite* target) { parallaxTarget = target; }
        void setParallaxReference(const mivop::Vector2<float>& position) { parallaxReference = position; }

        /// The four direction bits not in directions.
        static int complementDirections(int directions) { return directions ^ 15; }

        /// The map worker: started when it does not run, or stopped.
        void startBackgroundLoading();
        void stopBackgroundLoading();

        // Scenes (MapManagerScenes.cpp).

        /// Reads the scene file; when it gives a scene, the path becomes its file name and it
        /// is registered (true). False, nothing registered, otherwise.
        bool loadScene(const std::string& path);

        /// Keeps a scene that has zones under its name (replacing, and deleting, an older
        /// scene of that name), and registers the maps of its zones. A scene without zones is
        /// not kept: it is deleted. The manager owns the scenes it keeps.
        void registerScene(Scene* scene);

        /// Deletes the scene of that name with its zones and their maps (deinitialised
        /// first); when it holds the current map, deinitAll runs first. Nothing for an unknown
        /// name.
        void unloadScene(const std::string& name);

        /// deinitAll, then unloadScene for every scene.
        void unloadAllScenes();

        /// deinitAll, then every registered map and scene deinitialised and deleted.
        void destroyAll();

        /// Reads the map file into a new map; on success the new map takes the place of the
        /// registered map of that id (its name, zone and, for the current or previous map,
        /// that role; the tracked sprite moves over), the old one is deinitialised and
        /// deleted, and the new one returned. Null, the old map left as it was, when the id
        /// is unknown or the file gives no map.
        Map* reloadMap(const std::string& path, int id);

        /// For the map of that id (and, withNeighbours, each loaded neighbour in direction
        /// order): with preloadImages, its layers' background images are loaded at once; with
        /// initialise, it is initialised and streamed (direction -1, tag "default"). Clears
        /// the map-changed flag. Nothing for an unknown id.
        void prepareMap(int id, bool withNeighbours, bool preloadImages, bool initialise);

        /// Withdraws every map job (waiting for the one the worker may be on), cancels the
        /// waiting resource loads, deinitialises every streamed and every initialised map and
        /// empties the streamed maps; flushes the physics world's pending changes.
        void deinitAll();

        /// The pack file: a banner, then "Node Root { <name> <file> ... }" for every map with a
        /// file, in name order; names that are not plain words are left out. Written through
        /// a temporary file (mode "text" or binary); false, after one line, when it cannot be.
        bool savePack(const std::string& path, const std::string& mode);

        /// Every scene written as directory + its name + ".scene"; a scene whose name is no
        /// plain file name is refused. False, after one line each, when any scene is refused
        /// or cannot be written.
        bool saveScenes(const std::string& directory);

        // Current map and moves (MapManagerTransitions.cpp).

        /// The old current map becomes the previous one (none when map is null); the new one
        /// hears onEnter; the map-changed flag is set.
        void setCurrentMap(Map* map);

        Map* getCurrentMap() const { return currentMap; }
        Map* getPreviousMap() const { return previousMap; }
        bool hasMapChanged() const { return mapChanged; }

        /// A change to the map of that id at the end of the next update (the position, when
        /// given, is copied); a later request replaces it.
        void requestMapChange(int id, const mivop::Vector2<float>* position);

        /// Moves the sprite (null: the current map's tracked sprite) into the loaded map, to
        /// the layer of that id (negative: the tracked sprite's layer, or the sprite's own).
        /// For the tracked sprite the map becomes current (MapChanged is sent on the map left,
        /// the manager as sender) and tracks the sprite there. Deferred moves go through the
        /// layers' queues. The sprite stands at position (map coordinates) when given, else
        /// keeps its world position.
        void moveToMap(Map* map, int direction, Sprite* sprite, int layer, bool deferred,
                       const mivop::Vector2<float>* position);

        /// moveToMap for the map of that id, loading its scene through the world map first
        /// when it is not registered and the move is the player's (then the scene left is
        /// unloaded, with MapTransitionStarted and MapTransitionFinished around the change).
        void changeMap(int id, Sprite* sprite, int layer, bool deferred, const mivop::Vector2<float>* position);

        /// Through the current map's warp zone of that side: enters its target (through the
        /// world map's scene when it is not loaded) and clears the moved entity's contacts.
        /// Nothing for a negative side, a missing warp zone or one that leads nowhere.
        void warpThrough(int direction, Sprite* sprite, int layer);

        /// The direction bits present in directions, in the order 1, 2, 4, 8; while streaming
        /// follows any links, each bit that follows a present bit is followed by their union.
        std::vector<int> splitDirections(int directions) const;

        // Frame (MapManagerStreaming.cpp).

        /// The frame's world step: map jobs, parallax, the drawn maps' update and draw in
        /// layer order, the warp check, streaming, then a requested map change.
        void update();

        /// Initialises the maps around the current one and releases those left behind (see
        /// MapManagerStreaming.cpp); nothing when paused.
        void stream(bool paused);

        /// The maps the last update drew around the current map, the current map last.
        const std::vector<Map*>& getDrawnMaps() const { return drawnMaps; }

        /// Whether the map is with the map worker (a job posted, its result not taken).
        bool isInFlight(const Map* map) const { return jobsInFlight.count(map) != 0; }

        /// Whether the map is among the streamed maps.
        bool isStreamed(const Map* map) const;

        /// The ids of the streamed maps, in order.
        std::vector<int> getStreamedMapIds() const;

        /// Told by a map that it was deinitialised: it leaves the streamed maps.
        void onMapDeinitialised(const Map* map);

        /// Told by a map that is being deleted: it is forgotten everywhere (see
        /// unregisterMap) and its jobs are withdrawn.
        void onMapDestroyed(const Map* map);

        /// A map job of the manager's has ended (main thread).
        void onMapJobDone(const MapLoadResult& result) override;

    private:
        MapManager();
        MapManager(const MapManager&) = delete;
        MapManager& operator=(const MapManager&) = delete;

        /// Why a map is streamed and who streamed it.
        struct StreamedMapRecord
        {
            Map* map;
            int line;
            const char* file;
            int direction;
            std::string tag;
        };

        /// A map change asked for the end of the next update.
        struct PendingChange
        {
            int mapId = -1;
            bool hasPosition = false;
            mivop::Vector2<float> position;
        };

        /// Enters the map among the streamed maps (keeping an older entry).
        void recordStreamed(Map* map, int direction, const std::string& tag, const char* file, int line);

        /// Forgets the map in every table but the registry.
        void forgetMap(const Map* map);

        /// Deinitialises and deletes every registered map and scene; the tables end empty.
        void destroyEverything();

        /// The maps of the zones of the scene are deinitialised, unregistered and deleted,
        /// and the scene deleted.
        void destroyScene(Scene* scene);

        /// Writes the leak report when maps are still streamed.
        void writeLeakReport() const;

        /// Posts a job of the flags for the map to the map worker (after takeBack: a map has
        /// one job out at most); whether it was posted.
        bool postJob(Map* map, int flags);

        /// Withdraws the map's job when one is out and finishes what its worker half began,
        /// so that the main thread may work on the map.
        void takeBack(Map* map);

        /// The scene that holds the map, or null.
        static Scene* sceneOf(const Map* map);

        /// What the player case of a move needs: the sprite moved (null: the tracked sprite)
        /// and the layer it goes to.
        bool isPlayerMove(const Sprite* sprite) const;
        int resolveLayer(const Sprite* sprite, int layer, bool player) const;

        /// Steps 5 to 9 of a move: MapChanged and the new current map for the player, the
        /// sprite out of its old layer and into the new map.
        void placeInMap(Map* map, Sprite* sprite, int layer, bool deferred, const mivop::Vector2<float>* position,
                        bool player);
        void enterCurrentMap(Map* map);

        /// Loads the scene of the world map's entry for the id, with the scene left unloaded
        /// around it; the map of that id afterwards, or null.
        Map* crossToScene(int id, Sprite* sprite, int layer, const mivop::Vector2<float>* position, bool player);

        /// Sends a transition event with the two scene names.
        void notifyTransition(int type, const std::string& left, const std::string& entered);

        /// The drawn list around the current map.
        void rebuildDrawnMaps();

        /// Steps 5 and 6 of the update: each drawn map's update, and its layers drawn by
        /// descending layer id across all drawn maps.
        void updateAndDrawMaps();

        /// Step 3 of the update.
        void updateParallax();

        /// The neighbour directions streaming follows.
        std::vector<int> streamedDirections() const;

        std::map<int, Map*> mapsById;
        std::map<int, StreamedMapRecord> streamedMaps;
        std::map<std::string, Map*> mapsByName;
        std::map<std::string, Scene*> scenesByName;
        WorldMap* worldMap;
        Map* currentMap;
        Map* previousMap;
        PendingChange pendingChange;
        bool mapChanged;
        int streamingRadius;
        int streamingFlags;
        mivop::Vector2<float> streamingOffset;
        Sprite* streamingFocus;
        bool updateEnabled;
        bool autoResourceLoading;
        int backgroundJobs;
        Sprite* parallaxTarget;
        mivop::Vector2<float> parallaxReference;
        Zone* parallaxZone;

        /// The map current at the last update (compared, never followed) and the maps drawn.
        const Map* lastUpdatedMap;
        std::vector<Map*> drawnMaps;

        /// Each map's job key (positive, one per map), and the maps with a job out (at most
        /// one each), with its key.
        std::map<const Map*, int> jobKeys;
        std::map<const Map*, int> jobsInFlight;
        int nextJobKey;

        static MapManager* instance;
    };
}

#endif
