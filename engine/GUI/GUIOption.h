#ifndef MIVOM_GUIOPTION_H
#define MIVOM_GUIOPTION_H

#include <string>

#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

namespace mivom
{
    class GUIElement;

    /// A decoration that a GUI element holds by name and draws after its background (a
    /// border, for instance). The element owns its options and deletes them through this
    /// base; copying an element clones them.
    class GUIOption
    {
    public:
        virtual ~GUIOption() = default;

        /// The name under which an element stores the option; one option per name.
        virtual std::string getName() const = 0;

        /// Draws the option for the element into the target, with the element's states (the
        /// element's transform included, so coordinates are relative to its top-left corner).
        virtual void draw(sf::RenderTarget& target, const GUIElement& element, sf::RenderStates states) = 0;

        /// A new option of the same kind and settings, owned by the caller.
        virtual GUIOption* clone() const = 0;
    };
}

#endif
