#ifndef MIVOM_BORDER_H
#define MIVOM_BORDER_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Drawable.hpp>

#include "GUI/GUIOption.h"
#include "Graphics/Color.h"

namespace mivom
{
    /// A frame around a GUI element, stored by elements under "border".
    ///
    /// With image pieces it draws up to eight sprites: four corners, each a thickness by
    /// thickness square centred on an element corner pushed out by half the thickness, and
    /// four edges centred on the middle of each side, pushed out the same way and stretched
    /// to the side's length. Without pieces it draws a line frame in one of four styles:
    /// plain, dots (filled circles of radius thickness every 6 pixels), dashes (4 pixels on,
    /// 2 off) or double (a second frame moved by twice the thickness).
    ///
    /// Sides are single bits, clockwise from the top left: 1 top-left corner, 2 top edge,
    /// 4 top-right corner, 8 right edge, 16 bottom-right corner, 32 bottom edge, 64
    /// bottom-left corner, 128 left edge. Piece images come from the data manager; a piece
    /// whose image it does not hold is skipped.
    ///
    /// Cost: the sprites and shapes are built on the first draw and again only after a
    /// setter ran or the element's size changed; other frames draw them as they are.
    class Border : public GUIOption
    {
    public:
        /// The sides by name.
        enum Side : std::uint8_t
        {
            TopLeft = 1,
            Top = 2,
            TopRight = 4,
            Right = 8,
            BottomRight = 16,
            Bottom = 32,
            BottomLeft = 64,
            Left = 128
        };

        /// The line styles used when there are no pieces.
        enum Style
        {
            Plain = 0,
            Dots = 1,
            Dashes = 2,
            Double = 3
        };

        /// One image piece: the image's name and its rotation in degrees.
        struct Piece
        {
            std::string image;
            float rotation = 0.f;
        };

        /// Thickness 1, opaque black, plain, no pieces.
        Border();
        Border(int thickness, const sf::Color& color, int style);

        /// Copies the settings and pieces; the copy builds its own sprites and shapes.
        Border(const Border& other);
        Border& operator=(const Border& other);
        ~Border() override;

        /// "border".
        std::string getName() const override;

        void draw(sf::RenderTarget& target, const GUIElement& element, sf::RenderStates states) override;

        Border* clone() const override;

        /// Stores the piece of one side.
        void setPiece(const std::string& image, std::uint8_t side, float rotation);

        /// Stores the image on four edges: the side given with the rotation given, then, going
        /// clockwise, each next edge with 90 degrees more (from the top edge with 0: top 0,
        /// right 90, bottom 180, left 270).
        void setEdgeImage(const std::string& image, std::uint8_t firstSide, float firstRotation);

        /// The same for the four corners (from the top-left one with 0: top left 0, top
        /// right 90, bottom right 180, bottom left 270).
        void setCornerImage(const std::string& image, std::uint8_t firstSide, float firstRotation);

        /// The image of that side; an empty piece is stored when there is none.
        std::string getPieceImage(std::uint8_t side);

        /// Forgets the piece of that side, when there is one.
        void removePiece(std::uint8_t side);

        const std::map<std::uint8_t, Piece>& getPieces() const { return pieces; }

        void setThickness(int newThickness);
        int getThickness() const { return thickness; }

        void setColor(const Color& newColor);
        Color getColor() const { return Color(color); }

        void setStyle(int newStyle);
        int getStyle() const { return style; }

        /// The drawables the last draw used, in drawing order (for tests and tools).
        const std::vector<sf::Drawable*>& getDrawables() const { return drawables; }

    private:
        /// Whether the frame must be built again for a frame of that corner and size.
        bool isStale(int x0, int y0, int width, int height) const;

        /// Deletes what the last build made.
        void clearDrawables();

        /// Builds the drawables for a frame from (x0, y0) to (width, height).
        void build(int x0, int y0, int width, int height);
        void buildPieces(int width, int height);
        void buildFrame(int x0, int y0, int width, int height);
        void buildDashesOrDots(int x0, int y0, int width, int height);

        /// Stores the image on four sides, each next side four times the last (the last side
        /// wrapping round to the first), each 90 degrees more.
        void setFourPieces(const std::string& image, std::uint8_t firstSide, float firstRotation,
                           std::uint8_t lastSide, std::uint8_t wrappedSide);

        /// The rotation stored for a side, 0 when there is no piece there.
        float rotationOf(std::uint8_t side) const;

        bool edgesSet;
        bool cornersSet;
        int thickness;
        sf::Color color;
        int style;
        std::map<std::uint8_t, Piece> pieces;

        /// What draw shows, owned; valid while built is true and the frame is the same.
        std::vector<sf::Drawable*> drawables;
        bool built;
        int builtX0;
        int builtY0;
        int builtWidth;
        int builtHeight;
    };
}

#endif
