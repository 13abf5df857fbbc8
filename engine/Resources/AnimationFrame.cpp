/*
 * Ties each frame to one image of the data manager and counts, per image, how many frames show it.
 * Constructors, loadImage, setImage and the destructor all change the image through holdImage,
 * which counts the new image, swaps the handle and then releases the old one. loadImage turns a
 * frame line's path into a normalised key and uses that key both to look the image up and to load
 * it. A frame filled from a stream has its path, colour and duration only; its image has to come
 * from a later loadImage or setImage.
 */
#include "Resources/AnimationFrame.h"

#include <algorithm>
#include <map>
#include <vector>

#include "Resources/DataManager.h"
#include "Resources/Image.h"
#include "Resources/Resource.h"
#include "utils/StringTools.h"

namespace mivom
{
    namespace
    {
        /// How many frames show each image. Frames are made and destroyed on the thread
        /// that uses the data manager, so the table needs no lock of its own. It is never
        /// destroyed, so that frames that outlive the program's statics still find it.
        std::map<const Resource*, int>& frameUsers()
        {
            static std::map<const Resource*, int>* users = new std::map<const Resource*, int>();
            return *users;
        }

        /// One frame fewer on the image; the last one unloads it from the data manager,
        /// when the data manager still holds this very image under its name.
        void releaseFrameUser(const tools::SharedCountedHandle<Resource>& handle)
        {
            Resource* resource = handle.get();
            if (!resource)
                return;
            std::map<const Resource*, int>& users = frameUsers();
            const std::map<const Resource*, int>::iterator found = users.find(resource);
            // With two users the count drops to 1 and the image stays; with one it drops to 0 and
            // the code goes on to unload it.
            if (found != users.end() && --found->second > 0)
                return;
            if (found != users.end())
                users.erase(found);

            // At shut-down the data manager may be gone already, with every image it held.
            DataManager* dataManager = DataManager::getExistingInstance();
            // Uses getExistingInstance rather than getInstance, so that a frame destroyed late
            // does not ask for a new data manager.
            if (!dataManager)
                return;
            const std::string name = resource->getName();
            // Compares the resource itself, not just the name: another image may have been stored
            // under that name since, and it must not be unloaded in place of this one.
            if (dataManager->getImage(name, DataManager::generalGroup).get() == resource)
                dataManager->unloadImage(name, nullptr, false);
        }

        void addFrameUser(const tools::SharedCountedHandle<Resource>& handle)
        {
            // operator[] starts an unknown image at 0, so its first frame brings it to 1. An empty
            // handle is not counted, which matches the early return in releaseFrameUser.
            if (handle.get())
                ++frameUsers()[handle.get()];
        }
    }

    AnimationFrame::AnimationFrame()
        : duration(100.f),
          transparencyRed(-1),
          transparencyGreen(-1),
          transparencyBlue(-1),
          textureRect(0, 0, 1, 1)
    {
    }

    AnimationFrame::AnimationFrame(const AnimationFrame& other)
        : tools::Scriptable(other),
          imagePath(other.imagePath),
          duration(other.duration),
          transparencyRed(other.transparencyRed),
          transparencyGreen(other.transparencyGreen),
          transparencyBlue(other.transparencyBlue),
          textureRect(other.textureRect)
    {
        // The image is left out of the initialiser list on purpose. Were it copied there,
        // holdImage would find the same image already held, return early and leave this frame
        // uncounted.
        holdImage(other.image);
    }

    AnimationFrame::AnimationFrame(const std::string& path, const std::string& baseDirectory) : AnimationFrame()
    {
        // During construction this virtual call runs AnimationFrame's own loadImage, even when a
        // derived object is being built.
        loadImage(path, baseDirectory);
    }

    AnimationFrame::~AnimationFrame()
    {
        // Swapping in an empty handle gives up this frame's count, which unloads the image if this
        // was its last frame.
        holdImage(tools::SharedCountedHandle<Resource>());
    }

    AnimationFrame* AnimationFrame::clone() const
    {
        return new AnimationFrame(*this);
    }

    void AnimationFrame::writeBody(std::ostream& stream)
    {
        stream << *this;
    }

    void AnimationFrame::readBody(std::istream& stream)
    {
        stream >> *this;
    }

    mivop::Vector2<int> AnimationFrame::getFrameSize() const
    {
        const Image* texture = image.getImage();
        if (!texture)
            return mivop::Vector2<int>(0, 0);
        return mivop::Vector2<int>(static_cast<int>(texture->getSize().x), static_cast<int>(texture->getSize().y));
    }

    bool AnimationFrame::loadImage(const std::string& path, const std::string& baseDirectory, bool)
    {
        setImagePath(path);
        const std::string key = makeImageKey(baseDirectory, path);

        DataManager* dataManager = DataManager::getInstance();
        tools::SharedCountedHandle<Resource> found = dataManager->getImage(key, DataManager::generalGroup);
        bool loaded = true;
        if (!found.get())
        {
            // The same key serves as the image's name and its file path, so a later frame with an
            // equal key finds this image instead of loading it again.
            loaded = dataManager->loadImage(key, key, nullptr, false, DataManager::generalGroup) != 0;
            found = dataManager->getImage(key, DataManager::generalGroup);
        }
        // Also runs after a failed load: if the handle is then empty, the frame lets go of the
        // image it showed before.
        holdImage(found);

        // Without an image the rectangle keeps its former value.
        if (const Image* texture = image.getImage())
            textureRect = sf::IntRect(0, 0, static_cast<int>(texture->getSize().x), static_cast<int>(texture->getSize().y));
        return loaded;
    }

    Image* AnimationFrame::setImage(const tools::SharedCountedHandle<Resource>& handle, bool)
    {
        holdImage(handle);
        return image.getImage();
    }

    Image* AnimationFrame::setTransparencyColor(int red, int green, int blue)
    {
        transparencyRed = red;
        transparencyGreen = green;
        transparencyBlue = blue;
        return image.getImage();
    }

    void AnimationFrame::setTextureRectFromShape(const mivop::GeomShape<int>& shape)
    {
        const int width = shape.getWidth();
        const int height = shape.getHeight();
        // The halves are integer divisions: a width of 5 around centre x 10 gives left 8, covering
        // columns 8 to 12.
        textureRect = sf::IntRect(shape.getCenter().x - width / 2, shape.getCenter().y - height / 2, width, height);
    }

    void AnimationFrame::setImagePath(const std::string& path)
    {
        imagePath = path;
        // The stored form uses backslashes while image keys use "/"; makeImageKey accepts both, so
        // a stored path can be passed back to it.
        std::replace(imagePath.begin(), imagePath.end(), '/', '\\');
    }

    std::string AnimationFrame::makeImageKey(const std::string& baseDirectory, const std::string& path)
    {
        // Base "anims/walk" with path "..\img/./w0.png" joins to "anims/walk/../img/./w0.png" and
        // folds to "anims/img/w0.png".
        std::string joined = path;
        std::replace(joined.begin(), joined.end(), '\\', '/');
        // An absolute frame path stands on its own.
        if (!baseDirectory.empty() && (joined.empty() || joined[0] != '/'))
            joined = baseDirectory + "/" + joined;
        std::replace(joined.begin(), joined.end(), '\\', '/');
        const bool absolute = !joined.empty() && joined[0] == '/';

        // Fold the steps: "." and empty steps go, "dir/.." cancel out, leading ".." stay.
        std::vector<std::string> steps;
        for (const std::string& step : tools::split("/", joined))
        {
            if (step == ".")
                continue;
            // A ".." removes the step before it unless that is itself a kept "..". With nothing to
            // remove, a relative path keeps it ("../a" stays "../a"), while an absolute one drops
            // it, as nothing lies above the root.
            if (step == ".." && !steps.empty() && steps.back() != "..")
                steps.pop_back();
            else if (step != ".." || !absolute)
                steps.push_back(step);
        }

        std::string key = absolute ? "/" : "";
        for (std::size_t i = 0; i < steps.size(); ++i)
            key += (i ? "/" : "") + steps[i];
        return key;
    }

    void AnimationFrame::holdImage(const tools::SharedCountedHandle<Resource>& handle)
    {
        if (handle.get() == image.get())
            return;
        // Count the new image first, so that a frame moving between two frames' images
        // never drops an image that it is about to show.
        addFrameUser(handle);
        // This copy keeps the old image reachable after the member is overwritten, because
        // releaseFrameUser still has to read its name.
        const tools::SharedCountedHandle<Resource> previous = image;
        image = handle;
        releaseFrameUser(previous);
    }

    std::ostream& operator<<(std::ostream& stream, const AnimationFrame& frame)
    {
        // The field order must match operator>>, which ends the path at the first blank; a path
        // written here must therefore hold none.
        return stream << frame.getImagePath() << ' ' << frame.getTransparencyRed() << ' '
                      << frame.getTransparencyGreen() << ' ' << frame.getTransparencyBlue() << ' '
                      << frame.getDuration() << std::endl;
    }

    std::istream& operator>>(std::istream& stream, AnimationFrame& frame)
    {
        std::string path;
        int red = -1, green = -1, blue = -1;
        // If the input ends early, the missing values keep these starting values, so the duration
        // stays as it was. A word where a number belongs makes that number 0 and stops the reads
        // after it.
        float duration = frame.getDuration();
        stream >> path >> red >> green >> blue >> duration;
        frame.setImagePath(path);
        frame.setTransparencyColor(red, green, blue);
        frame.setDuration(duration);
        return stream;
    }
}
