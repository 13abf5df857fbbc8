// The sprite's script text: its "Sprite" block, read and written.
#include "Graphics/Sprite.h"

#include <cstdlib>

#include "Resources/Animation.h"
#include "Resources/AnimationModel.h"
#include "Resources/AnimationState.h"
#include "Resources/DataManager.h"
#include "Resources/Image.h"
#include "utils/ScriptFactory.h"

namespace mivom
{
    namespace
    {
        /// Hands an animation read from text to the data manager, which owns animations; when
        /// it holds one of that name already, that one is kept and the one read is deleted.
        /// Returns the animation the data manager holds under the name.
        Animation* giveToDataManager(DataManager& data, Animation* animation)
        {
            // True means that the data manager has taken the animation over, so it must not be
            // deleted here.
            if (data.addAnimation(animation->getName(), animation))
                return animation;
            // Copied before the delete: the name is still needed for the lookup, and the
            // animation's own goes away with it.
            const std::string name = animation->getName();
            delete animation;
            return data.getAnimation(name, "");
        }
    }

    // Writes the block's heading and braces; writeSpriteBody supplies only the lines between them.
    void Sprite::writeBody(std::ostream& stream)
    {
        stream << "\t\t\tSprite\n\t\t\t{\n";
        writeSpriteBody(stream, *this);
        stream << "\t\t\t}\n";
    }

    void Sprite::readBody(std::istream& stream)
    {
        readSpriteBody(stream, *this);
    }

    // Applies one key and its value. Keys not known here go on to Graphic. The order of keys
    // matters for the frame range, which needs a current state to act on.
    void Sprite::setValue(const std::string& key, const std::string& value)
    {
        DataManager* data = DataManager::getInstance();
        if (key == "filename")
        {
            fileName = value;
            tools::SharedCountedHandle<Resource> image = data->getImage(value, DataManager::generalGroup);
            // The image is loaded only if the data manager doesn't hold it yet. The value serves
            // as both name and path, so the second lookup uses the same name; it is needed because
            // the first handle stays empty after the load.
            if (!image.getImage())
            {
                data->loadImage(value, value, nullptr, false, DataManager::generalGroup);
                image = data->getImage(value, DataManager::generalGroup);
            }
            setImage(image, false);
        }
        else if (key == "imageName")
        {
            fileName = value;
            setImage(data->getImage(value, DataManager::generalGroup), false);
        }
        else if (key == "animationName")
        {
            // An unknown animation name leaves the sprite's current animation as it is.
            if (Animation* animation = data->getAnimation(value, ""))
                setAnimation(animation);
        }
        else if (key == "AnimationModel")
            animationModel = data->getAnimationModel(value);
        else if (key == "AnimationFromFile")
        {
            // A template the file defines stays the factory's: the data manager gets a copy.
            tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();
            // takeObject leaves the object to this method, which must pass it on or delete it.
            tools::Scriptable* loaded = factory->takeObject(factory->loadScriptFile(value));
            Animation* animation = dynamic_cast<Animation*>(loaded);
            if (!animation)
            {
                // The cast fails for an object of another type and also for null; deleting null
                // does nothing, so both cases end here.
                delete loaded;
                return;
            }
            // The animation read may be deleted inside this call when its name is taken, so only
            // the returned pointer may be used from here on.
            setAnimation(giveToDataManager(*data, animation));
        }
        else if (key == "Sprite")
        {
        }
        else if (key == "flipX")
            flipX = std::atoi(value.c_str()) != 0;
        else if (key == "flipY")
            flipY = std::atoi(value.c_str()) != 0;
        else if (key == "animStartFrame")
        {
            // A start frame read before any animation is set is dropped, as is an end frame below.
            // The animation's key has to come first in the text.
            if (currentState)
                currentState->setStartFrame(std::atoi(value.c_str()));
        }
        else if (key == "animEndFrame")
        {
            if (currentState)
                currentState->setEndFrame(std::atoi(value.c_str()));
        }
        else
            Graphic::setValue(key, value);
    }

    // Sorts a child by its type name, then checks the real type with a cast. A child whose type
    // doesn't match its name is handed to Graphic, as are children of other types.
    void Sprite::addChild(const std::string& typeName, tools::Scriptable* child)
    {
        DataManager* data = DataManager::getInstance();
        if (typeName == "Image")
        {
            Image* image = dynamic_cast<Image*>(child);
            if (!image)
            {
                Graphic::addChild(typeName, child);
                return;
            }
            // From the load on, counted handles own the image (a failed load deletes it, and
            // a name already taken keeps the image registered under it): what is shown is the
            // image the data manager holds under the name.
            const std::string name = image->getName();
            if (image->load(false) == 0)
                return;
            // Looked up by the copied name, since `image` may already be deleted by now and must
            // not be touched.
            const auto registered = data->getImages().find(name);
            if (registered == data->getImages().end() || !registered->second.getImage())
                return;
            // The hold is taken before the texture is set: setTexture gets the image by reference,
            // while its lifetime rests with the counted handles.
            holdShownImage(registered->second, registered->second.getImage());
            setTexture(*registered->second.getImage(), false);
        }
        else if (typeName == "Animation")
        {
            Animation* animation = dynamic_cast<Animation*>(child);
            if (!animation)
            {
                Graphic::addChild(typeName, child);
                return;
            }
            setAnimation(giveToDataManager(*data, animation));
        }
        else if (typeName == "AnimationModel")
        {
            AnimationModel* model = dynamic_cast<AnimationModel*>(child);
            // The same rule as for animations: the first model registered under a name stays, and
            // a second one is deleted and replaced by it. No animation starts here; the model is
            // consulted when setAnimation(key) is called.
            if (model && !data->addAnimationModel(model->getName(), model))
            {
                const std::string name = model->getName();
                delete model;
                model = data->getAnimationModel(name);
            }
            else if (!model)
                Graphic::addChild(typeName, child);
            animationModel = model;
        }
        else
            Graphic::addChild(typeName, child);
    }

    void writeSpriteBody(std::ostream& stream, const Sprite& sprite)
    {
        std::string file = sprite.getFileName();
        // One source is written for the picture, the first that applies: the file name, the
        // current animation, then the image shown.
        if (file.empty())
        {
            const Animation* animation = sprite.getAnimation();
            if (sprite.getAnimationState() && animation)
                stream << "\t\t\t\tanimationName " << animation->getName() << '\n';
            else if (sprite.getTexture())
            {
                const Image* shown = sprite.getImageOverride() ? sprite.getImageOverride() : sprite.getImage().getImage();
                // An image loaded through "filename" has its path as its name, so equal values are
                // written as a filename. An image named "hero" with the path "img/hero.png" is
                // written as "imageName hero"; one without a name falls back to its path.
                if (shown && !shown->getName().empty() && shown->getName() != shown->getPath())
                    stream << "\t\t\t\timageName " << shown->getName() << '\n';
                else if (shown)
                    file = shown->getPath();
            }
        }
        if (sprite.isFlipX())
            stream << "\t\t\t\tflipX 1\n";
        if (sprite.isFlipY())
            stream << "\t\t\t\tflipY 1\n";
        if (!file.empty())
        {
            Identifiable::writeId(stream, sprite);
            stream << "\t\t\t\tfilename " << file << '\n';
        }
        // Written after animationName, because setValue ignores a frame range while there is no
        // current state.
        if (const AnimationState* state = sprite.getAnimationState())
        {
            // Only -1 is left out. A start frame of 0 is written like any other, and so is an end
            // frame of 0 below.
            if (state->getStartFrame() != -1)
                stream << "\t\t\t\tanimStartFrame " << state->getStartFrame() << '\n';
            if (state->getEndFrame() != -1)
                stream << "\t\t\t\tanimEndFrame " << state->getEndFrame() << '\n';
        }
        sprite.writeProperties(stream, &sprite);
    }

    // Handles the leading filename entries itself and leaves the rest to readProperties. For
    // "filename a.png flipX 1 }" it loads a.png, then meets flipX and hands over.
    void readSpriteBody(std::istream& stream, Sprite& sprite)
    {
        DataManager* data = DataManager::getInstance();
        std::string token;
        while (stream >> token && token != "}")
        {
            if (token != "filename")
            {
                // The token is already off the stream, so it is passed along; otherwise its value
                // would be read as a key. The loop ends here, so a filename further down is not
                // read by this function.
                sprite.readProperties(stream, &sprite, token);
                break;
            }
            std::string path;
            stream >> path;
            // Zero means that the load failed. The path is then kept as the file name alone, so
            // that writeSpriteBody can still write it out.
            if (data->loadImage(path, path, nullptr, false, DataManager::generalGroup) != 0)
                sprite.setImage(data->getImage(path, DataManager::generalGroup), false);
            else
                sprite.setFileName(path);
        }
    }
}
