#include "Graphics/Graphic.h"

#include <cstdlib>
#include <sstream>

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Transformable.hpp>

#include "Core/EngineEventType.h"
#include "Core/Event.h"
#include "Geometry/FloatHelpers.h"
#include "Graphics/Sprite.h"
#include "utils/ScriptFactory.h"
#include "utils/StringTools.h"
#include "utils/WordIO.h"

namespace mivom
{
    mivop::Vector2<float> toVector(const sf::Vector2f& vector)
    {
        return mivop::Vector2<float>(vector.x, vector.y);
    }

    sf::Vector2f toSfVector(const mivop::Vector2<float>& vector)
    {
        return sf::Vector2f(vector.getX(), vector.getY());
    }

    const char* getBlendModeName(BlendMode mode)
    {
        switch (mode)
        {
        case BlendAlpha:
            return "Alpha";
        case BlendAdd:
            return "Add";
        case BlendMultiply:
            return "Multiply";
        default:
            return "None";
        }
    }

    Graphic::Graphic()
        : initialised(false),
          pendingRemoval(false),
          deleteOnRemoval(false),
          depth(0),
          userFlag(true),
          parent(nullptr),
          userValue(0),
          initCallback(nullptr),
          deinitCallback(nullptr),
          layer(nullptr),
          frameUpdateCallback(nullptr),
          blendMode(BlendAlpha),
          visible(true),
          active(true)
    {
    }

    Graphic::Graphic(const Graphic& other)
        : EventObservable(other),
          Identifiable(other),
          initialised(false),
          pendingRemoval(false),
          deleteOnRemoval(false),
          depth(0),
          userFlag(other.userFlag),
          parent(other.parent),
          anchor(other.anchor),
          positionProperty(other.positionProperty),
          userValue(0),
          initCallback(nullptr),
          deinitCallback(nullptr),
          layer(other.layer),
          frameUpdateCallback(nullptr),
          blendMode(other.blendMode),
          visible(other.visible),
          active(true)
    {
    }

    Graphic& Graphic::operator=(const Graphic& other)
    {
        if (this == &other)
            return *this;
        Identifiable::operator=(other);
        blendMode = other.blendMode;
        userFlag = other.userFlag;
        parent = other.parent;
        layer = other.layer;
        visible = other.visible;
        anchor = other.anchor;
        positionProperty = other.positionProperty;
        return *this;
    }

    Graphic::~Graphic() = default;

    sf::BlendMode Graphic::toRenderBlendMode(BlendMode mode)
    {
        switch (mode)
        {
        case BlendAlpha:
            return sf::BlendAlpha;
        case BlendAdd:
            return sf::BlendAdd;
        case BlendMultiply:
            return sf::BlendMultiply;
        default:
            return sf::BlendNone;
        }
    }

    void Graphic::frameUpdate()
    {
        if (!active)
            return;
        if (layer && areMapUpdatesDisabled())
            return;
        onFrameUpdate();
        if (frameUpdateCallback)
            frameUpdateCallback(this);
    }

    void Graphic::init()
    {
        if (initialised)
            return;
        onInit();
        if (initCallback)
            initCallback(this);
        initialised = true;
    }

    void Graphic::deinit()
    {
        if (!initialised)
            return;
        onDeinit();
        if (deinitCallback)
            deinitCallback(this);
        initialised = false;
    }

    void Graphic::setLayer(MapLayer* newLayer)
    {
        onLayerChange(newLayer);
        layer = newLayer;
    }

    bool Graphic::compareDepth(const sf::Drawable* a, const sf::Drawable* b)
    {
        const Sprite* first = dynamic_cast<const Sprite*>(a);
        const Sprite* second = dynamic_cast<const Sprite*>(b);
        const int depthA = first ? first->getDepth() : 0;
        const int depthB = second ? second->getDepth() : 0;
        return depthA < depthB;
    }

    void Graphic::notifyVector(int type, const mivop::Vector2<float>& vector)
    {
        mivop::Vector2<float> data(vector);
        Event event(this, type, &data);
        notify(&event);
    }

    void Graphic::notifyPositionSet(const mivop::Vector2<float>& position)
    {
        notifyVector(GraphicPositionSet, position);
    }

    void Graphic::setPosition(const mivop::Vector2<float>& position, int mode)
    {
        notifyPositionSet(position);
        const mivop::Vector2<float> local = mode == 1 ? position : position - getParentOffset();
        getTransformable().setPosition(local.getX(), local.getY());
    }

    mivop::Vector2<float> Graphic::getPosition(int mode) const
    {
        const mivop::Vector2<float> local = toVector(getTransformable().getPosition());
        return mode == 0 ? local + getParentOffset() : local;
    }

    void Graphic::setScale(float x, float y)
    {
        getTransformable().setScale(x, y);
    }

    void Graphic::move(float dx, float dy)
    {
        getTransformable().move(dx, dy);
    }

    void Graphic::setScale(const mivop::Vector2<float>& scale)
    {
        setScale(scale.getX(), scale.getY());
    }

    void Graphic::move(const mivop::Vector2<float>& offset)
    {
        move(offset.getX(), offset.getY());
    }

    void Graphic::writeProperties(std::ostream& stream, const sf::Drawable* self) const
    {
        const sf::Transformable* transformable = dynamic_cast<const sf::Transformable*>(self);
        stream << "position " << positionProperty << '\n';
        if (transformable)
            stream << "scale " << toVector(transformable->getScale()) << '\n';

        const mivop::Vector2<float> relative = getRelativeOrigin();
        if (relative.getSquaredLength() > mivop::zeroTolerance)
            stream << "relativOrigin " << relative << '\n';
        else
            stream << "origin " << (transformable ? toVector(transformable->getOrigin()) : mivop::Vector2<float>())
                   << '\n';

        if (transformable)
            stream << "rotation " << transformable->getRotation() << '\n';
        if (const Graphic* graphic = dynamic_cast<const Graphic*>(self))
            stream << "blendMode " << getBlendModeName(graphic->blendMode) << '\n';
    }

    void Graphic::readProperties(std::istream& stream, sf::Drawable* self, std::string& token)
    {
        sf::Transformable* transformable = dynamic_cast<sf::Transformable*>(self);
        Graphic* graphic = dynamic_cast<Graphic*>(self);
        tools::ScriptFactory* factory = tools::ScriptFactory::getInstance();

        // The line reader needs the line before a "{" to know which block opens there.
        std::string previousLine;
        while (token != "}")
        {
            if (token == "position")
            {
                mivop::Vector2<float> position;
                stream >> position;
                positionProperty = position;
                if (transformable)
                    transformable->setPosition(toSfVector(position));
            }
            else if (token == "scale" || token == "origin" || token == "relativOrigin")
            {
                mivop::Vector2<float> vector;
                stream >> vector;
                if (token == "scale" && transformable)
                    transformable->setScale(toSfVector(vector));
                else if (token == "origin" && transformable)
                    transformable->setOrigin(toSfVector(vector));
                else if (token == "relativOrigin" && graphic)
                    graphic->setRelativeOrigin(vector);
            }
            else if (token == "rotation")
            {
                std::string word;
                stream >> word;
                if (transformable)
                    transformable->setRotation(static_cast<float>(std::atof(word.c_str())));
            }
            else if (token == "color")
            {
                sf::Color color;
                readUint8(stream, color.r);
                readUint8(stream, color.g);
                readUint8(stream, color.b);
                readUint8(stream, color.a);
                if (sf::Sprite* sprite = dynamic_cast<sf::Sprite*>(self))
                    sprite->setColor(color);
            }
            else if (token == "blendMode")
            {
                BlendMode mode = BlendAlpha;
                readBlendMode(stream, mode);
                if (graphic)
                    graphic->blendMode = mode;
            }
            else
                factory->readUnknownLine(stream, *this, token, previousLine);

            if (!(stream >> token))
                token = "}";
        }
    }

    void Graphic::addChild(const std::string&, tools::Scriptable* child)
    {
        delete child;
    }

    void Graphic::setValue(const std::string& key, const std::string& value)
    {
        std::istringstream input(value);
        sf::Transformable* transformable = dynamic_cast<sf::Transformable*>(this);
        if (key == "position" || key == "scale" || key == "origin")
        {
            mivop::Vector2<float> vector;
            input >> vector;
            if (key == "scale")
                setScale(vector.getX(), vector.getY());
            else if (transformable && key == "position")
                transformable->setPosition(toSfVector(vector));
            else if (transformable)
                transformable->setOrigin(toSfVector(vector));
        }
        else if (key == "rotation")
        {
            float rotation = 0.f;
            tools::fromString(rotation, value, std::fixed);
            if (transformable)
                transformable->setRotation(rotation);
        }
        else if (key == "color")
        {
            // A colour is applied only by the block reader.
        }
        else if (key == "blendMode")
        {
            BlendMode mode = BlendAlpha;
            readBlendMode(input, mode);
            blendMode = mode;
        }
        else
            Identifiable::setValue(key, value);
    }
}
