#ifndef MIVOM_LIGHTMANAGER_H
#define MIVOM_LIGHTMANAGER_H

#include <map>
#include <vector>

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include "Geometry/Vector2.h"
#include "Graphics/Color.h"
#include "utils/Mutex.h"

namespace mivop
{
    class PhysicObject;
}

namespace mivom
{
    class DirectionalLight;
    class Light;
    class PointLight;
    struct ColorFader;

    /// The engine's 2D lighting. It owns the lights by id, keeps the physics bodies that
    /// cast shadows (the obstacles, not owned), holds the ambient colour and renders every
    /// enabled light into an off-screen light map, which is then multiplied onto the frame.
    ///
    /// While lighting is on, the game object's draw step runs update, renderLights and
    /// drawLightMap once per frame; while it is off, nothing of the light pass runs. The
    /// light map covers the world region whose top-left corner is the light-map position.
    ///
    /// Everything runs on the main thread except addLightDeferred and removeLightDeferred,
    /// which any thread may call: each holds the lock of its own queue, and the main thread
    /// drains the queues in update, taking the two locks one after the other, never both.
    class LightManager
    {
    public:
        /// The manager, created on first use (without a light map).
        static LightManager* getInstance();

        /// The singleton when it exists, else null; for code that must not make one.
        static LightManager* getExistingInstance() { return instance; }

        /// Destroys the manager with its lights (the obstacles stay alive); the next
        /// getInstance creates a new one.
        static void kill();

        /// The game object runs the light pass only while lighting is on (off at start).
        bool isEnabled() const { return enabled; }

        /// Switching lighting on also creates the light map at the size of the frame's
        /// off-screen image when there is none yet.
        void setEnabled(bool on);

        // Light map and ambient colour

        /// (Re)creates the light map at (width + 30) x (height + 30), without depth buffer;
        /// false when it cannot be created.
        bool createLightMap(unsigned width, unsigned height);

        /// The light map, or null until createLightMap has made it.
        const sf::RenderTexture* getLightMap() const { return lightMap; }

        /// Fades the ambient colour from its current value to target over duration seconds,
        /// replacing a fade that runs.
        void fadeAmbientTo(const Color& target, float duration);

        /// The colour the light map is cleared with: what unlit places of the frame are
        /// multiplied by.
        Color getAmbientColor() const { return ambientColor; }
        void setAmbientColor(const Color& color) { ambientColor = color; }

        /// Whether an ambient fade runs.
        bool isAmbientFading() const { return ambientFader != nullptr; }

        /// World position of the light map's top-left corner; the camera keeps it in step
        /// with the view.
        mivop::Vector2<float> getLightMapPosition() const { return lightMapPosition; }
        void setLightMapPosition(const mivop::Vector2<float>& position) { lightMapPosition = position; }

        // The frame's light pass

        /// The ambient fade, then the queued removals, then the queued additions.
        void update();

        /// Clears the light map with the ambient colour, updates every enabled light against
        /// the obstacles and draws it into the light map, in id order.
        void renderLights();

        /// Multiplies the target by the light map placed at the light-map position; nothing
        /// while there is no light map.
        void drawLightMap(sf::RenderTarget* target);

        /// Moves the ambient fade on by the frame time.
        void updateAmbientFade();

        /// Moves the ambient fade on by that many seconds: the ambient colour follows it,
        /// and once it is over takes the target colour and the fade is dropped.
        void advanceAmbientFade(float seconds);

        // Lights, immediate (main thread)

        /// Stores the light under its id, first giving it the next free id when it has
        /// none, and marks it dynamic. A different light stored under that id is deleted.
        /// Returns the light (null for a null light).
        Light* addLight(Light* light);

        /// As addLight, but marks the light static and computes its lit area once.
        Light* addStaticLight(Light* light);

        /// New point lights under the next free id, stored and returned; the updated one
        /// has its lit area computed once at once.
        PointLight* createPointLight();
        PointLight* createPointLight(const mivop::Vector2<float>& position, float intensity, float radius,
                                     int sectorCount, const Color& color);
        PointLight* createUpdatedPointLight(const mivop::Vector2<float>& position, float intensity, float radius,
                                            int sectorCount, const Color& color);

        /// New directional lights (angles in degrees) under the next free id, stored and
        /// returned; the updated one has its lit area computed once at once.
        DirectionalLight* createDirectionalLight();
        DirectionalLight* createDirectionalLight(const mivop::Vector2<float>& position, float intensity,
                                                 float radius, float direction, float aperture, const Color& color);
        DirectionalLight* createUpdatedDirectionalLight(const mivop::Vector2<float>& position, float intensity,
                                                        float radius, float direction, float aperture,
                                                        const Color& color);

        /// The light stored under the id, or null. Queued lights are not found.
        Light* getLight(int id) const;

        /// Number of stored lights.
        std::size_t getLightCount() const { return lights.size(); }

        /// Deletes the light stored under the id; an unknown id is ignored.
        void deleteLight(int id);

        /// Deletes every stored light; ids start again from 1.
        void clearLights();

        /// Switch a stored light on or off; an unknown id is ignored.
        void enableLight(int id);
        void disableLight(int id);

        /// Recomputes the lit area of the light stored under the id.
        void updateLight(int id);

        /// The next id that no stored light holds: ids grow from 1 and are not handed out
        /// again until clearLights.
        int nextFreeLightId();

        // Lights, deferred (any thread)

        /// Queues the light to be stored by the next update, which hands the manager its
        /// ownership; a light without id gets its id there, on the main thread. False (and
        /// nothing queued; the caller keeps the light) for a null light, a light already
        /// queued, or when another light is already queued under the same id.
        bool addLightDeferred(Light* light);

        /// Queues the removal of the light: the next update deletes it when it is still the
        /// light stored under its id. A null light is ignored; the first removal queued
        /// under an id stays.
        void removeLightDeferred(Light* light);

        /// The queued removals, then the queued additions.
        void processPending();
        void processPendingRemovals();
        void processPendingAdditions();

        // Obstacles (main thread)

        /// Keeps the body as a shadow caster under its object id; false when one is already
        /// kept under that id (the kept one stays) or for a null body.
        bool addObstacle(mivop::PhysicObject* object);

        /// Forgets the body kept under the object's id; false when there was none.
        bool removeObstacle(mivop::PhysicObject* object);

        bool hasObstacle(mivop::PhysicObject* object) const;
        void clearObstacles() { obstacles.clear(); }
        const std::map<int, mivop::PhysicObject*>& getObstacles() const { return obstacles; }

    private:
        LightManager() = default;
        ~LightManager();
        LightManager(const LightManager&) = delete;
        LightManager& operator=(const LightManager&) = delete;

        /// Stores the light under its id, deleting a different light stored there before.
        void store(Light* light);

        /// Whether the light waits in the addition queues; additionsMutex is held.
        bool isQueuedForAddition(const Light* light) const;

        /// Lights queued with an id, by id, and lights queued without one, in queue order;
        /// both under additionsMutex.
        std::map<int, Light*> pendingAdditions;
        std::vector<Light*> pendingWithoutId;
        tools::Mutex additionsMutex;
        std::map<int, Light*> pendingRemovals;
        tools::Mutex removalsMutex;

        std::map<int, Light*> lights;
        std::map<int, mivop::PhysicObject*> obstacles;
        int lastLightId = 0;
        Color ambientColor = Color(0, 0, 0, 0);
        mivop::Vector2<float> lightMapPosition;
        bool enabled = false;
        sf::RenderTexture* lightMap = nullptr;
        ColorFader* ambientFader = nullptr;

        static LightManager* instance;
    };
}

#endif
