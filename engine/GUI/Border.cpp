#include "GUI/Border.h"

#include <cmath>
#include <utility>

#include "GUI/GUIContainer.h"
#include "GUI/GUIElement.h"
#include "Graphics/Shape.h"
#include "Graphics/Sprite.h"
#include "Resources/DataManager.h"
#include "Resources/Image.h"

namespace mivom
{
    namespace
    {
        /// Rotations smaller than this count as none.
        const float negligibleRotation = 0.0001f;

        /// The dash and dot pattern along each side: a mark every 6 pixels, dashes 4 long.
        const int patternStep = 6;
        const float dashLength = 4.f;

        const std::uint8_t cornerMask = 0x55;
        const std::uint8_t horizontalEdgeMask = 0x22;
        const std::uint8_t verticalEdgeMask = 0x88;

        bool isNegligible(float rotation)
        {
            return std::fabs(rotation) < negligibleRotation;
        }

        /// A shape drawn in the border's colour.
        Shape* colour(Shape* shape, const sf::Color& color)
        {
            shape->setFillColor(Color(color));
            shape->setOutlineColor(Color(color));
            return shape;
        }

        /// A dash along one axis from (x, y), as the shape factory makes lines (one unit
        /// thick). The line is made at the shape's origin and then placed there, so that
        /// the shape's fan around its origin covers the dash and nothing else.
        Shape* makeDash(float x, float y, bool vertical, float thickness, const sf::Color& color)
        {
            Shape* dash = vertical ? Shape::createLine(0.f, 0.f, 0.f, dashLength, thickness, color)
                                   : Shape::createLine(0.f, 0.f, dashLength, 0.f, thickness, color);
            dash->sf::Transformable::setPosition(x, y);
            return colour(dash, color);
        }

        /// The outline of the rectangle from (x0, y0) to (x1, y1), moved by the offset.
        Shape* makeFrame(float x0, float y0, float x1, float y1, float offset, float thickness)
        {
            Shape* frame = new Shape();
            frame->addPoint(x0 + offset, y0 + offset);
            frame->addPoint(x1 + offset, y0 + offset);
            frame->addPoint(x1 + offset, y1 + offset);
            frame->addPoint(x0 + offset, y1 + offset);
            frame->setFillEnabled(false);
            frame->setOutlineEnabled(true);
            frame->setOutlineThickness(thickness);
            return frame;
        }
    }

    Border::Border() : Border(1, sf::Color(0, 0, 0, 255), Plain) {}

    Border::Border(int thickness, const sf::Color& color, int style)
        : edgesSet(false),
          cornersSet(false),
          thickness(thickness),
          color(color),
          style(style),
          built(false),
          builtX0(0),
          builtY0(0),
          builtWidth(0),
          builtHeight(0)
    {
    }

    Border::Border(const Border& other)
        : GUIOption(other),
          edgesSet(other.edgesSet),
          cornersSet(other.cornersSet),
          thickness(other.thickness),
          color(other.color),
          style(other.style),
          pieces(other.pieces),
          built(false),
          builtX0(0),
          builtY0(0),
          builtWidth(0),
          builtHeight(0)
    {
    }

    Border& Border::operator=(const Border& other)
    {
        if (this != &other)
        {
            edgesSet = other.edgesSet;
            cornersSet = other.cornersSet;
            thickness = other.thickness;
            color = other.color;
            style = other.style;
            pieces = other.pieces;
            built = false;
        }
        return *this;
    }

    Border::~Border()
    {
        clearDrawables();
    }

    std::string Border::getName() const
    {
        return "border";
    }

    Border* Border::clone() const
    {
        return new Border(*this);
    }

    void Border::setPiece(const std::string& image, std::uint8_t side, float rotation)
    {
        pieces[side] = Piece{image, rotation};
        built = false;
    }

    void Border::setFourPieces(const std::string& image, std::uint8_t firstSide, float firstRotation,
                               std::uint8_t lastSide, std::uint8_t wrappedSide)
    {
        int side = firstSide;
        float rotation = firstRotation;
        for (int i = 0; i < 4; ++i)
        {
            pieces[static_cast<std::uint8_t>(side)] = Piece{image, rotation};
            side = side == lastSide ? wrappedSide : side * 4;
            rotation += 90.f;
        }
        built = false;
    }

    void Border::setEdgeImage(const std::string& image, std::uint8_t firstSide, float firstRotation)
    {
        setFourPieces(image, firstSide, firstRotation, Left, Top);
        edgesSet = true;
    }

    void Border::setCornerImage(const std::string& image, std::uint8_t firstSide, float firstRotation)
    {
        setFourPieces(image, firstSide, firstRotation, BottomLeft, TopLeft);
        cornersSet = true;
    }

    std::string Border::getPieceImage(std::uint8_t side)
    {
        return pieces[side].image;
    }

    void Border::removePiece(std::uint8_t side)
    {
        if (pieces.erase(side) > 0)
            built = false;
    }

    void Border::setThickness(int newThickness)
    {
        thickness = newThickness;
        built = false;
    }

    void Border::setColor(const Color& newColor)
    {
        color = newColor;
        built = false;
    }

    void Border::setStyle(int newStyle)
    {
        style = newStyle;
        built = false;
    }

    float Border::rotationOf(std::uint8_t side) const
    {
        const auto found = pieces.find(side);
        return found == pieces.end() ? 0.f : found->second.rotation;
    }

    void Border::draw(sf::RenderTarget& target, const GUIElement& element, sf::RenderStates states)
    {
        const mivop::Vector2<float> size = element.getAbsoluteSize();
        const int width = static_cast<int>(GUIElement::roundHalfUp(size.getX()));
        const int height = static_cast<int>(GUIElement::roundHalfUp(size.getY()));

        // Inside a container the frame starts at the element's corner, as the container's
        // inner scale is (1, 1); an element on its own starts it at its far corner.
        int x0 = width;
        int y0 = height;
        if (const GUIContainer* parent = element.getParent())
        {
            const mivop::Vector2<float> inner = parent->getInnerScale();
            x0 = static_cast<int>((1.f - inner.getX()) / 2.f * static_cast<float>(width));
            y0 = static_cast<int>((1.f - inner.getY()) / 2.f * static_cast<float>(height));
        }

        if (isStale(x0, y0, width, height))
            build(x0, y0, width, height);
        for (const sf::Drawable* drawable : drawables)
            target.draw(*drawable, states);
    }

    bool Border::isStale(int x0, int y0, int width, int height) const
    {
        return !built || x0 != builtX0 || y0 != builtY0 || width != builtWidth || height != builtHeight;
    }

    void Border::clearDrawables()
    {
        for (sf::Drawable* drawable : drawables)
            delete drawable;
        drawables.clear();
        built = false;
    }

    void Border::build(int x0, int y0, int width, int height)
    {
        clearDrawables();
        if (!pieces.empty())
            buildPieces(width, height);
        else if (style == Dots || style == Dashes)
            buildDashesOrDots(x0, y0, width, height);
        else
            buildFrame(x0, y0, width, height);
        built = true;
        builtX0 = x0;
        builtY0 = y0;
        builtWidth = width;
        builtHeight = height;
    }

    void Border::buildPieces(int width, int height)
    {
        const float t = static_cast<float>(thickness);
        const float w = static_cast<float>(width);
        const float h = static_cast<float>(height);
        const bool swapHorizontal = edgesSet && (isNegligible(rotationOf(Left)) || isNegligible(rotationOf(Right)));
        const bool swapVertical = edgesSet && (isNegligible(rotationOf(Top)) || isNegligible(rotationOf(Bottom)));

        for (const auto& entry : pieces)
        {
            const std::uint8_t side = entry.first;
            const Piece& piece = entry.second;
            const DataManager::ImageHandle image = DataManager::getInstance()->getImage(piece.image, "General");
            if (!image.getImage())
                continue;
            Sprite* sprite = new Sprite(image);
            const int frameWidth = sprite->getFrameWidth();
            const int frameHeight = sprite->getFrameHeight();
            // An empty picture would scale by infinity: the piece is left out.
            if (frameWidth <= 0 || frameHeight <= 0)
            {
                delete sprite;
                continue;
            }
            const float tw = static_cast<float>(frameWidth);
            const float th = static_cast<float>(frameHeight);

            mivop::Vector2<float> scale(t / tw, t / th);
            mivop::Vector2<float> position(0.f, 0.f);
            if (side & cornerMask)
            {
                const bool right = side == TopRight || side == BottomRight;
                const bool bottom = side == BottomRight || side == BottomLeft;
                position.set(right ? w + t / 2.f : -t / 2.f, bottom ? h + t / 2.f : -t / 2.f);
            }
            else if (side & horizontalEdgeMask)
            {
                scale.set(w / tw, t / th);
                position.set(w / 2.f, side == Bottom ? h + t / 2.f : -t / 2.f);
                if (swapHorizontal)
                    scale.set(scale.getY(), scale.getX());
            }
            else if (side & verticalEdgeMask)
            {
                scale.set(t / tw, h / th);
                position.set(side == Right ? w + t / 2.f : -t / 2.f, h / 2.f);
                if (swapVertical)
                    scale.set(scale.getY(), scale.getX());
            }

            sprite->sf::Transformable::setOrigin(static_cast<float>(frameWidth / 2), static_cast<float>(frameHeight / 2));
            if (!isNegligible(piece.rotation))
                sprite->setRotation(piece.rotation);
            sprite->setScale(scale);
            sprite->setPosition(position, 1);
            sprite->setColor(color);
            drawables.push_back(sprite);
        }
    }

    void Border::buildFrame(int x0, int y0, int width, int height)
    {
        const float t = static_cast<float>(thickness);
        const float left = static_cast<float>(x0);
        const float top = static_cast<float>(y0);
        const float right = static_cast<float>(width);
        const float bottom = static_cast<float>(height);
        // The double frame's second outline, moved down and right, goes under the first.
        if (style == Double)
            drawables.push_back(colour(makeFrame(left, top, right, bottom, 2.f * t, t), color));
        drawables.push_back(colour(makeFrame(left, top, right, bottom, 0.f, t), color));
    }

    void Border::buildDashesOrDots(int x0, int y0, int width, int height)
    {
        const float t = static_cast<float>(thickness);
        // Centres the pattern on each side: the remainder keeps the sign of the dividend.
        const int q = ((width - 12) % 4) / 2;
        const int r = ((height - 12) % 4) / 2;
        auto mark = [&](int x, int y, bool vertical) {
            if (style == Dashes)
                drawables.push_back(makeDash(static_cast<float>(x), static_cast<float>(y), vertical, t, color));
            else
                drawables.push_back(
                    colour(Shape::createCircle(static_cast<float>(x), static_cast<float>(y), t, color, true), color));
        };
        for (int x = x0 - q; x < width + q; x += patternStep)
        {
            mark(x, y0, false);
            mark(x, height, false);
        }
        for (int y = y0 - r; y < height + r; y += patternStep)
        {
            mark(x0, y, true);
            mark(width, y, true);
        }
    }
}
