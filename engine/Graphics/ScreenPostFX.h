#ifndef MIVOM_SCREENPOSTFX_H
#define MIVOM_SCREENPOSTFX_H

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>

namespace mivom
{
    /// A full-screen pass: it takes the finished frame from a render texture and draws a
    /// processed copy into its own. The game object chains its effects every frame, each one
    /// reading the previous one's output, and shows the last output; derived effects supply
    /// apply, typically drawing the input through a fragment shader. Effects are deleted
    /// through this base.
    class ScreenPostFX
    {
    public:
        /// The render texture is not created; the derived effect creates it before use.
        explicit ScreenPostFX(int value);

        /// The render texture is created at width x height without a depth buffer.
        ScreenPostFX(int width, int height, int value);

        virtual ~ScreenPostFX();

        /// Draws the processed contents of input into this effect's render texture.
        virtual void apply(sf::RenderTexture* input) = 0;

        /// The output, which the next effect receives as input.
        sf::RenderTexture* getRenderTexture() { return &renderTexture; }
        const sf::Texture& getTexture() const { return renderTexture.getTexture(); }

        /// The value given to the constructor, kept for the effect's creator.
        int getUserValue() const { return userValue; }

        void setExtraValue(int value) { extraValue = value; }
        int getExtraValue() const { return extraValue; }

    private:
        ScreenPostFX(const ScreenPostFX&) = delete;
        ScreenPostFX& operator=(const ScreenPostFX&) = delete;

        int userValue;
        sf::RenderTexture renderTexture;
        int extraValue;
    };
}

#endif
