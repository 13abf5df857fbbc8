#ifndef MIVOM_COLOURFADERAFFECTOR_H
#define MIVOM_COLOURFADERAFFECTOR_H

#include <map>
#include <vector>

#include "Graphics/Color.h"
#include "Particles/ParticleAffector.h"

namespace mivom
{
    /// Fades particles from colour to colour over their life ("ColourFaderAffector" blocks,
    /// name "ColourFader").
    ///
    /// With t the particle's life fraction (age over the emitter's maximum life; 1 for a
    /// life of 0) and the thresholds taken in key order as T0, T1, ..., T(m-1): a particle
    /// shows colour 0 up to T0, blends from colour j − 1 to colour j between T(j−1) and Tj,
    /// reaching colour j at Tj, and past the last threshold blends from colour m − 1 to
    /// colour m by the end of its life when there is a colour m, else keeps colour m − 1.
    /// Colours are looked up by their index; a missing one reads as opaque black (and is
    /// not added). Alpha fades like the other channels. By default every particle stays
    /// white.
    ///
    /// Keys: a key holding "color" sets the colour whose index follows its first five
    /// characters ("color1"; 0 without a number), from words "r", "g", "b" and "a" with
    /// values from 0 to 1 (a channel left out is 1); a key holding "changeStateValue" sets
    /// the threshold whose index follows its first sixteen characters; "scaleColorFactor"
    /// is kept and written, not used. Other keys are ignored.
    class ColourFaderAffector : public ParticleAffector
    {
    public:
        explicit ColourFaderAffector(ParticleSystem* owner = nullptr);
        ColourFaderAffector(const ColourFaderAffector& other) = default;

        ColourFaderAffector* clone() const override;

        void apply(ParticleSystem& system, float dt) override;

        /// The colour of a particle at life fraction t.
        sf::Color colourAt(float t) const;

        void setThreshold(int index, float value) { thresholds[index] = value; }
        /// 0 when the threshold is missing.
        float getThreshold(int index) const;

        /// Channels from 0 to 255, truncated.
        void setColour(int index, float r, float g, float b, float a);
        void setRed(int index, float value);
        void setGreen(int index, float value);
        void setBlue(int index, float value);
        void setAlpha(int index, float value);

        /// Opaque black for a missing colour, which is not added.
        sf::Color getColour(int index) const;
        float getRed(int index) const { return getColour(index).r; }
        float getGreen(int index) const { return getColour(index).g; }
        float getBlue(int index) const { return getColour(index).b; }
        float getAlpha(int index) const { return getColour(index).a; }

        void setScaleColorFactor(float factor) { scaleColorFactor = factor; }
        float getScaleColorFactor() const { return scaleColorFactor; }

        void setValue(const std::string& key, const std::string& value) override;

    protected:
        const char* getBlockName() const override { return "ColourFaderAffector"; }
        void writeKeys(std::ostream& stream) override;

    private:
        /// The thresholds' values in key order and the colours 0 to m that they blend,
        /// gathered once an update rather than looked up for every particle.
        struct Fade
        {
            std::vector<float> values;
            std::vector<sf::Color> colours;
            bool colourAfterLast = false;
        };

        void buildFade(Fade& fade) const;
        static sf::Color colourAt(float t, const Fade& fade);

        /// The colour for writing, by index; added when missing.
        Color& colourEntry(int index);

        std::map<int, Color> colours;
        std::map<int, float> thresholds;
        float scaleColorFactor;

        /// Reused by apply.
        Fade fade;
    };
}

#endif
