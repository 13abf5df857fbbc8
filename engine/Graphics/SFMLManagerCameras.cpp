// The window manager's table of named cameras. It lives beside the camera because its
// members hand cameras to the off-screen image as views; the manager itself knows the
// camera by name only.
#include "Core/SFMLManager.h"

#include <iterator>

#include "Graphics/Camera.h"

namespace mivom
{
    void SFMLManager::addCamera(const std::string& name, Camera* camera)
    {
        // insert leaves an entry already stored under this name as it is, so a second camera does
        // not take the place of the first.
        cameras.insert(std::make_pair(name, camera));
    }

    Camera* SFMLManager::findCamera(const std::string& name) const
    {
        auto found = cameras.find(name);
        return found == cameras.end() ? nullptr : found->second;
    }

    Camera* SFMLManager::useCamera(const std::string& name)
    {
        Camera* camera = findCamera(name);
        if (camera)
        {
            // An unknown name skips this block and keeps the current camera. SFML copies the view
            // in setView, so moving the camera later shows in the image only once a view is set
            // again.
            currentCamera = camera;
            if (renderTexture)
                renderTexture->setView(*camera);
        }
        return camera;
    }

    void SFMLManager::removeCamera(const std::string& name)
    {
        auto found = cameras.find(name);
        if (found == cameras.end())
            return;
        // Compared before the erase, which invalidates the iterator.
        const bool wasCurrent = found->second == currentCamera;
        cameras.erase(found);
        if (wasCurrent)
            chooseCameraAfterRemoval();
    }

    void SFMLManager::forgetCamera(const Camera* camera)
    {
        if (!camera)
            return;
        // One camera may be stored under several names, so the walk covers the whole table. Only
        // addresses are compared; the camera itself is not read.
        for (auto entry = cameras.begin(); entry != cameras.end();)
            entry = entry->second == camera ? cameras.erase(entry) : std::next(entry);
        // Checked apart from the table, because setDefaultCamera without an image makes a camera
        // current but does not store it.
        if (currentCamera == camera)
            chooseCameraAfterRemoval();
    }

    void SFMLManager::chooseCameraAfterRemoval()
    {
        currentCamera = cameras.size() >= 2 ? cameras.begin()->second : nullptr;
        applyCamera();
    }

    void SFMLManager::setDefaultCamera(Camera* camera)
    {
        if (renderTexture && camera)
        {
            renderTexture->setView(*camera);
            addCamera("DefaultCamera", camera);
        }
        currentCamera = camera;
    }

    void SFMLManager::applyCamera()
    {
        if (!renderTexture)
            return;
        if (currentCamera)
            renderTexture->setView(*currentCamera);
        else
            renderTexture->setView(renderTexture->getDefaultView());
    }

    const sf::View& SFMLManager::getCamera() const
    {
        // The member at the end of the fallbacks gives the reference something to bind to even
        // without a camera or an image.
        if (currentCamera)
            return *currentCamera;
        if (renderTexture)
            return renderTexture->getView();
        return defaultView;
    }
}
