#ifndef MIVOM_GUISHEET_H
#define MIVOM_GUISHEET_H

#include <string>

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Transformable.hpp>
#include <SFML/System/Vector2.hpp>

namespace mivom
{
    /// A top-level GUI container measured in pixels. For now an empty sheet with a name, a
    /// size and a visibility; its elements come later.
    class GUISheet : public sf::Drawable, public sf::Transformable
    {
    public:
        GUISheet(const std::string& name, const sf::Vector2f& size) : name(name), size(size) {}
        ~GUISheet() override = default;

        const std::string& getName() const { return name; }
        const sf::Vector2f& getSize() const { return size; }

        bool isVisible() const { return visible; }
        void setVisible(bool shown) { visible = shown; }

        /// Refreshes the transforms of the sheet's elements; there are none yet.
        void update() {}

        /// Recomputes the sheet's place after a change of the window's letterbox.
        void updateTransform() {}

    private:
        /// Draws the sheet's elements; there are none yet.
        void draw(sf::RenderTarget&, sf::RenderStates) const override {}

        std::string name;
        sf::Vector2f size;
        bool visible = true;
    };
}

#endif
