#include "Graphics/LightManager.h"

#include <set>

#include <SFML/Graphics/Sprite.hpp>

#include "Core/SFMLManager.h"
#include "Graphics/ColorFader.h"
#include "Graphics/DirectionalLight.h"
#include "Graphics/PointLight.h"
#include "Physics/PhysicObject.h"
#include "utils/ScopedLock.h"

namespace mivom
{
    LightManager* LightManager::instance = nullptr;

    LightManager* LightManager::getInstance()
    {
        if (!instance)
            instance = new LightManager();
        return instance;
    }

    void LightManager::kill()
    {
        delete instance;
        instance = nullptr;
    }

    LightManager::~LightManager()
    {
        // Queued lights were handed over as well; each light is deleted once.
        std::set<Light*> owned;
        for (const auto& entry : lights)
            owned.insert(entry.second);
        for (const auto& entry : pendingAdditions)
            owned.insert(entry.second);
        owned.insert(pendingWithoutId.begin(), pendingWithoutId.end());
        for (Light* light : owned)
            delete light;
        dropFade(ambientFader);
        delete lightMap;
    }

    void LightManager::setEnabled(bool on)
    {
        enabled = on;
        if (!on || lightMap)
            return;
        // The natural size of the light map is that of the frame it is multiplied onto.
        if (const sf::RenderTexture* frame = SFMLManager::getInstance()->getRenderTexture())
            createLightMap(frame->getSize().x, frame->getSize().y);
    }

    bool LightManager::createLightMap(unsigned width, unsigned height)
    {
        if (!lightMap)
            lightMap = new sf::RenderTexture();
        return lightMap->create(width + 30, height + 30, sf::ContextSettings());
    }

    void LightManager::fadeAmbientTo(const Color& target, float duration)
    {
        restartFade(ambientFader, ambientColor, target, duration);
    }

    void LightManager::update()
    {
        updateAmbientFade();
        processPending();
    }

    void LightManager::updateAmbientFade()
    {
        if (ambientFader)
            advanceAmbientFade(SFMLManager::getInstance()->getFrameTime());
    }

    void LightManager::advanceAmbientFade(float seconds)
    {
        advanceFade(ambientFader, ambientColor, seconds);
    }

    void LightManager::renderLights()
    {
        if (lightMap)
            lightMap->clear(ambientColor);
        // Without a light map the lights still compute and fade, with nothing to draw on.
        for (const auto& entry : lights)
        {
            Light* light = entry.second;
            if (!light->isEnabled())
                continue;
            light->update(obstacles);
            light->draw(lightMap);
        }
        if (lightMap)
            lightMap->display();
    }

    void LightManager::drawLightMap(sf::RenderTarget* target)
    {
        if (!lightMap || !target)
            return;
        sf::Sprite sprite(lightMap->getTexture());
        sprite.setPosition(lightMapPosition.getX(), lightMapPosition.getY());
        target->draw(sprite, sf::RenderStates(sf::BlendMultiply));
    }

    void LightManager::store(Light* light)
    {
        Light*& slot = lights[light->getId()];
        if (slot != light)
            delete slot;
        slot = light;
    }

    Light* LightManager::addLight(Light* light)
    {
        if (!light)
            return nullptr;
        if (light->getId() < 0)
            light->setId(nextFreeLightId());
        light->setDynamic(true);
        store(light);
        return light;
    }

    Light* LightManager::addStaticLight(Light* light)
    {
        if (!light)
            return nullptr;
        light->setDynamic(false);
        if (light->getId() < 0)
            light->setId(nextFreeLightId());
        store(light);
        light->update(obstacles);
        return light;
    }

    PointLight* LightManager::createPointLight()
    {
        PointLight* light = new PointLight(nextFreeLightId(), true);
        store(light);
        return light;
    }

    PointLight* LightManager::createPointLight(const mivop::Vector2<float>& position, float intensity, float radius,
                                               int sectorCount, const Color& color)
    {
        PointLight* light = new PointLight(nextFreeLightId(), true, position, intensity, radius, sectorCount, color);
        store(light);
        return light;
    }

    PointLight* LightManager::createUpdatedPointLight(const mivop::Vector2<float>& position, float intensity,
                                                      float radius, int sectorCount, const Color& color)
    {
        PointLight* light = createPointLight(position, intensity, radius, sectorCount, color);
        light->update(obstacles);
        return light;
    }

    DirectionalLight* LightManager::createDirectionalLight()
    {
        DirectionalLight* light = new DirectionalLight(nextFreeLightId(), true);
        store(light);
        return light;
    }

    DirectionalLight* LightManager::createDirectionalLight(const mivop::Vector2<float>& position, float intensity,
                                                           float radius, float direction, float aperture,
                                                           const Color& color)
    {
        DirectionalLight* light =
            new DirectionalLight(nextFreeLightId(), true, position, intensity, radius, direction, aperture, color);
        store(light);
        return light;
    }

    DirectionalLight* LightManager::createUpdatedDirectionalLight(const mivop::Vector2<float>& position,
                                                                  float intensity, float radius, float direction,
                                                                  float aperture, const Color& color)
    {
        DirectionalLight* light = createDirectionalLight(position, intensity, radius, direction, aperture, color);
        light->update(obstacles);
        return light;
    }

    Light* LightManager::getLight(int id) const
    {
        const auto found = lights.find(id);
        return found == lights.end() ? nullptr : found->second;
    }

    void LightManager::deleteLight(int id)
    {
        const auto found = lights.find(id);
        if (found == lights.end())
            return;
        delete found->second;
        lights.erase(found);
    }

    void LightManager::clearLights()
    {
        for (const auto& entry : lights)
            delete entry.second;
        lights.clear();
        lastLightId = 0;
    }

    void LightManager::enableLight(int id)
    {
        if (Light* light = getLight(id))
            light->setEnabled(true);
    }

    void LightManager::disableLight(int id)
    {
        if (Light* light = getLight(id))
            light->setEnabled(false);
    }

    void LightManager::updateLight(int id)
    {
        if (Light* light = getLight(id))
            light->update(obstacles);
    }

    int LightManager::nextFreeLightId()
    {
        do
            ++lastLightId;
        while (getLight(lastLightId));
        return lastLightId;
    }

    bool LightManager::addLightDeferred(Light* light)
    {
        if (!light)
            return false;
        tools::ScopedLock lock(additionsMutex);
        if (isQueuedForAddition(light))
            return false;
        // A light without id waits for one: ids are handed out on the main thread only.
        if (light->getId() < 0)
        {
            pendingWithoutId.push_back(light);
            return true;
        }
        return pendingAdditions.emplace(light->getId(), light).second;
    }

    void LightManager::removeLightDeferred(Light* light)
    {
        if (!light)
            return;
        // The id is handed out under the additions lock; read it under that lock, then
        // queue under the removals lock, never holding both.
        int id = 0;
        {
            tools::ScopedLock lock(additionsMutex);
            id = light->getId();
        }
        tools::ScopedLock lock(removalsMutex);
        pendingRemovals.emplace(id, light);
    }

    void LightManager::processPending()
    {
        processPendingRemovals();
        processPendingAdditions();
    }

    void LightManager::processPendingRemovals()
    {
        std::map<int, Light*> removals;
        {
            tools::ScopedLock lock(removalsMutex);
            removals.swap(pendingRemovals);
        }
        if (removals.empty())
            return;

        // A light queued again for addition is only taken out: the addition stores it back.
        tools::ScopedLock lock(additionsMutex);
        for (const auto& entry : removals)
        {
            const auto stored = lights.find(entry.first);
            // Only the light the removal was queued for goes; one that replaced it stays.
            if (stored == lights.end() || stored->second != entry.second)
                continue;
            lights.erase(stored);
            if (!isQueuedForAddition(entry.second))
                delete entry.second;
        }
    }

    void LightManager::processPendingAdditions()
    {
        tools::ScopedLock lock(additionsMutex);
        for (const auto& entry : pendingAdditions)
        {
            entry.second->setDynamic(true);
            store(entry.second);
        }
        pendingAdditions.clear();
        // Lights without id come after those that brought one, so that no id given out
        // here is taken over by a light stored under it in the same update.
        for (Light* light : pendingWithoutId)
        {
            light->setId(nextFreeLightId());
            light->setDynamic(true);
            store(light);
        }
        pendingWithoutId.clear();
    }

    bool LightManager::isQueuedForAddition(const Light* light) const
    {
        for (const auto& entry : pendingAdditions)
            if (entry.second == light)
                return true;
        for (const Light* queued : pendingWithoutId)
            if (queued == light)
                return true;
        return false;
    }

    bool LightManager::addObstacle(mivop::PhysicObject* object)
    {
        if (!object)
            return false;
        return obstacles.emplace(object->getObjectId(), object).second;
    }

    bool LightManager::removeObstacle(mivop::PhysicObject* object)
    {
        return object && obstacles.erase(object->getObjectId()) > 0;
    }

    bool LightManager::hasObstacle(mivop::PhysicObject* object) const
    {
        return object && obstacles.count(object->getObjectId()) > 0;
    }
}
