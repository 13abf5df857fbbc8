// The sprite's animations: the playback states it keeps, switching between them, and the
// per-frame step that shows a new frame's image.
#include "Graphics/Sprite.h"

#include "Graphics/AnimationStateTable.h"
#include "Resources/Animation.h"
#include "Resources/AnimationModel.h"
#include "Resources/AnimationState.h"
#include "Resources/DataManager.h"
#include "utils/Logger.h"

namespace mivom
{
    namespace
    {
        // Used by setAnimation(key) only once both the stored states and the data manager have
        // come up empty. It gets the key the caller asked for, not the name the model turned it
        // into.
        void reportMissingAnimation(const std::string& key)
        {
            tools::Logger::print("No animation found with name ", key, "\n");
        }
    }

    // The key is what later lookups in `states` go by; the name is handed over separately.
    // setAnimation(key) passes the key for both, while getOrAddState(key) passes the animation's
    // own name as the second.
    AnimationState* Sprite::addState(const std::string& key, const std::string& name, Animation* animation)
    {
        return storeState(states, currentState, key, name, animation);
    }

    void Sprite::pauseCurrent()
    {
        pauseState(currentState);
    }

    AnimationState* Sprite::setAnimation(const std::string& key)
    {
        // Stored states come first: a key used before needs neither the model nor the data manager
        // again, and goes on with the state it had.
        const auto stored = states.find(key);
        if (stored != states.end())
        {
            pauseCurrent();
            currentState = stored->second;
            currentState->setAnimation(currentState->getAnimation());
            showCurrentFrame();
        }
        else
        {
            // Without a model the key is itself the animation's name. With one, the model
            // translates it, and an empty answer counts as not found without asking the data
            // manager.
            std::string name = key;
            if (animationModel)
                name = animationModel->getFirstAnimationName(key);
            Animation* animation = name.empty() ? nullptr : DataManager::getInstance()->getAnimation(name, "");
            if (animation)
            {
                pauseCurrent();
                // Stored under the key, not the translated name, so that the next call finds it
                // above. If a model turns "walk" into "hero_walk", the state sits under "walk";
                // setAnimation(Animation*) would look for the same animation under "hero_walk".
                currentState = addState(key, key, animation);
                showCurrentFrame();
            }
            else
                reportMissingAnimation(key);
        }
        // Also reached when nothing was found: the former state was not paused then, keeps playing
        // and is returned. A result that is not null therefore doesn't prove that the key was
        // found.
        if (currentState)
            currentState->play();
        return currentState;
    }

    AnimationState* Sprite::setAnimation(Animation* animation)
    {
        // Null changes nothing: the current state is neither paused nor told to play.
        if (!animation)
            return currentState;
        pauseCurrent();
        const auto stored = states.find(animation->getName());
        if (stored != states.end())
            currentState = stored->second;
        else
        {
            currentState = addState(animation->getName(), animation->getName(), animation);
            showCurrentFrame();
        }
        currentState->play();
        return currentState;
    }

    AnimationState* Sprite::setAnimationModel(const std::string& modelName, const std::string& key)
    {
        AnimationModel* model = DataManager::getInstance()->getAnimationModel(modelName);
        // An unknown model name leaves the present model in place, whereas the overload below,
        // given a null model, removes it.
        if (!model)
            return currentState;
        return setAnimationModel(model, key);
    }

    AnimationState* Sprite::setAnimationModel(AnimationModel* model, const std::string& key)
    {
        // Set before the check, so a null model takes effect too: from then on setAnimation(key)
        // reads its keys as plain animation names.
        animationModel = model;
        if (!model || model->isEmpty())
            return currentState;
        pauseCurrent();
        const std::string name = key.empty() ? std::string() : model->getFirstAnimationName(key);
        Animation* animation = name.empty() ? nullptr : DataManager::getInstance()->getAnimation(name, "");
        if (animation)
        {
            const auto stored = states.find(key);
            currentState = stored != states.end() ? stored->second : addState(key, key, animation);
            showCurrentFrame();
            currentState->play();
        }
        return currentState;
    }

    // Here the key is taken as an animation's name, without the model's translation that
    // setAnimation(key) applies. Null means that there is neither a stored state nor an animation
    // of that name.
    AnimationState* Sprite::getOrAddState(const std::string& key)
    {
        const auto stored = states.find(key);
        if (stored != states.end())
            return stored->second;
        Animation* animation = DataManager::getInstance()->getAnimation(key, "");
        return animation ? addState(key, animation->getName(), animation) : nullptr;
    }

    AnimationState* Sprite::getOrAddState(Animation* animation)
    {
        if (!animation)
            return nullptr;
        const auto stored = states.find(animation->getName());
        if (stored != states.end())
            return stored->second;
        return addState(animation->getName(), animation->getName(), animation);
    }

    void Sprite::clearAnimationStates()
    {
        // The current state goes in along with the map because it points at one of the map's
        // states, and would dangle once they are deleted.
        deleteStates(states, currentState);
    }

    void Sprite::playAnimation()
    {
        playState(currentState);
    }

    void Sprite::pauseAnimation()
    {
        pauseCurrent();
    }

    void Sprite::stopAnimation()
    {
        pauseCurrent();
    }

    void Sprite::toggleAnimation()
    {
        toggleState(currentState);
    }

    void Sprite::setAnimationSpeed(float speed)
    {
        setStateSpeed(currentState, speed);
    }

    void Sprite::setCurrentFrame(int index)
    {
        setStateFrame(currentState, index);
    }

    void Sprite::restartAnimation()
    {
        if (!currentState)
            return;
        // The image is brought up to date right here, so the rewound frame shows without waiting
        // for onFrameUpdate to notice a change.
        currentState->rewind();
        showCurrentFrame();
    }

    Animation* Sprite::getAnimation() const
    {
        return currentState ? currentState->getAnimation() : nullptr;
    }

    std::string Sprite::getAnimationName() const
    {
        return currentState ? currentState->getAnimationName() : std::string();
    }

    AnimationState* Sprite::findAnimationState(const std::string& key) const
    {
        return findState(states, key);
    }

    void Sprite::onFrameUpdate()
    {
        // An inactive sprite's state is not updated, so its animation stands still until the
        // sprite is active again.
        if (!active || !currentState)
            return;
        currentState->update();
        // The image is set only when the step moved to another frame; most of the work is skipped
        // while a frame lasts.
        if (!currentState->hasFrameChanged())
            return;
        if (currentState->getCurrentFrame())
            setImage(currentState->getCurrentFrameImage(), false);
        else
        {
            // With no frame to show, the image stays as it was and the failure is logged. The
            // animation itself may be null here, hence the empty name in its place.
            Animation* animation = currentState->getAnimation();
            tools::Logger::print("Error while running animation : ", animation ? animation->getName() : std::string(),
                                 " at frame : ", currentState->getCurrentFrameIndex(), "\n");
        }
    }

    void Sprite::onInit()
    {
        if (currentState)
            currentState->reset();
    }
}
