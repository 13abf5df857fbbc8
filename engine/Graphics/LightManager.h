#ifndef MIVOM_LIGHTMANAGER_H
#define MIVOM_LIGHTMANAGER_H

#include <SFML/Graphics/RenderTarget.hpp>

namespace mivom
{
    /// The engine's 2D lighting. For now the switch and the three steps of the frame's
    /// light pass, which do nothing; the lights and the light map come later.
    class LightManager
    {
    public:
        static LightManager* getInstance();
        static void kill();

        /// The game object runs the light pass only while lighting is on (off at start).
        bool isEnabled() const { return enabled; }
        void setEnabled(bool on) { enabled = on; }

        /// Ambient fade and queued light changes.
        void update() {}

        /// Every enabled light drawn into the light map.
        void renderLights() {}

        /// The light map multiplied onto the target.
        void drawLightMap(sf::RenderTarget*) {}

    private:
        LightManager() = default;
        LightManager(const LightManager&) = delete;
        LightManager& operator=(const LightManager&) = delete;

        bool enabled = false;

        static LightManager* instance;
    };
}

#endif
