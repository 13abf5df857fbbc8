/*
 * Colours particles by how much of their life has passed. Colours and thresholds sit in two maps
 * by index, filled by the setters or by block keys. Each update first flattens both maps into the
 * Fade member, then finds every particle's segment in it and blends the two colours at its ends.
 * Reading a colour leaves the maps alone, while writing one may add an entry, and that matters
 * because the presence of a colour after the last threshold changes the fade.
 */
#include "Particles/ColourFaderAffector.h"

#include <cmath>
#include <sstream>

#include "Geometry/FloatHelpers.h"
#include "Particles/ParticleBlock.h"
#include "Particles/ParticleIterator.h"
#include "Particles/ParticleRandom.h"
#include "Particles/ParticleSystem.h"
#include "utils/StringTools.h"

namespace mivom
{
    namespace
    {
        const Color white(255, 255, 255, 255);
        const sf::Color missingColour(0, 0, 0, 255);
        const float channelMax = 255.f;
        const std::string colourKey = "color";
        const std::string thresholdKey = "changeStateValue";

        /// The index that follows the key's first characters; 0 without a number.
        int keyIndex(const std::string& key, std::size_t prefixLength)
        {
            // For a prefix of 5, "color12" gives 12 and a bare "color" gives 0.
            int index = 0;
            if (key.size() > prefixLength)
                tools::fromString(index, key.substr(prefixLength));
            return index;
        }

        /// A channel value of a block (0 to 1) as a byte: value × 255, truncated, kept to
        /// its low 8 bits.
        sf::Uint8 blockChannel(float value)
        {
            // 0.5 gives 127.5 and so 127; values above 1 wrap instead of saturating, so 1.5 gives
            // 382 and is stored as 126.
            return static_cast<sf::Uint8>(truncateToInt(value * channelMax) & 0xFF);
        }

        /// A channel as a block writes it: the float that reads back as the same byte.
        std::string channelText(sf::Uint8 channel)
        {
            return floatText(static_cast<float>(channel) / channelMax);
        }

        // Mixes one channel, f = 0 giving from and f = 1 giving to. The result is truncated, not
        // rounded: from 0 to 255 at f = 0.25 is 63.75, stored as 63.
        sf::Uint8 blend(sf::Uint8 from, sf::Uint8 to, float f)
        {
            const float c = static_cast<float>(from) * (1.f - f) + static_cast<float>(to) * f;
            return static_cast<sf::Uint8>(truncateToInt(mivop::clamp01(c / channelMax) * channelMax));
        }

        /// How far t lies from start towards end, clamped to [0, 1]; 1 for an empty span.
        float fraction(float t, float start, float end)
        {
            const float length = end - start;
            // Also catches thresholds that decrease in key order, and keeps the division below
            // away from zero.
            if (!(length > 0.f))
                return 1.f;
            return mivop::clamp01((t - start) / length);
        }
    }

    ColourFaderAffector::ColourFaderAffector(ParticleSystem* owner)
        : ParticleAffector("ColourFader", owner), scaleColorFactor(0.1f)
    {
        // One colour and a threshold of 1 keep a particle at colour 0 for its whole life, since no
        // fraction up to 1 passes the threshold.
        colours[0] = white;
        thresholds[0] = 1.f;
    }

    ColourFaderAffector* ColourFaderAffector::clone() const
    {
        return new ColourFaderAffector(*this);
    }

    sf::Color ColourFaderAffector::getColour(int index) const
    {
        // Uses find because operator[] would insert the missing colour, which would then be
        // written to blocks and could count as the colour after the last threshold.
        const auto found = colours.find(index);
        return found == colours.end() ? missingColour : found->second;
    }

    float ColourFaderAffector::getThreshold(int index) const
    {
        const auto found = thresholds.find(index);
        return found == thresholds.end() ? 0.f : found->second;
    }

    void ColourFaderAffector::buildFade(Fade& fade) const
    {
        fade.values.clear();
        fade.colours.clear();
        // Only the order of the keys matters here, so gaps close up: thresholds 0, 1 and 5 become
        // positions 0, 1 and 2, and are matched with colours 0 to 3.
        for (const auto& threshold : thresholds)
            fade.values.push_back(threshold.second);
        const int count = static_cast<int>(fade.values.size());
        // Runs one past the last threshold, so colourAt can read colours[passed] even when every
        // threshold is passed. Without thresholds it still stores colour 0.
        for (int j = 0; j <= count; ++j)
            fade.colours.push_back(getColour(j));
        fade.colourAfterLast = colours.count(count) > 0;
    }

    // With thresholds 0.3 and 0.7, t = 0.5 passes one, so f is 0.5 between colours 0 and 1. At t =
    // 0.85 both are passed and next is still 1, so f is 0.5 between colours 1 and 2, provided
    // colour 2 exists; otherwise colour 1 stays.
    sf::Color ColourFaderAffector::colourAt(float t, const Fade& fade)
    {
        // The thresholds passed, in key order, and the segment t lies in.
        std::size_t passed = 0;
        float previous = 0.f;
        float next = 1.f;
        bool stopped = false;
        for (float value : fade.values)
        {
            // A t equal to a threshold stops here, so f becomes 1 and the particle shows exactly
            // the colour reached at that threshold. The search ends at the first such value in key
            // order, even if a later one is smaller.
            if (!(value < t))
            {
                next = value;
                stopped = true;
                break;
            }
            previous = value;
            ++passed;
        }
        if (passed == 0)
            return fade.colours[0];
        if (!stopped && !fade.colourAfterLast)
            return fade.colours[passed - 1];

        const float f = fraction(t, previous, next);
        const sf::Color& from = fade.colours[passed - 1];
        const sf::Color& to = fade.colours[passed];
        return sf::Color(blend(from.r, to.r, f), blend(from.g, to.g, f), blend(from.b, to.b, f),
                         blend(from.a, to.a, f));
    }

    sf::Color ColourFaderAffector::colourAt(float t) const
    {
        // A local Fade, because this const method cannot refill the member that apply reuses.
        Fade fade;
        buildFade(fade);
        return colourAt(t, fade);
    }

    void ColourFaderAffector::apply(ParticleSystem& particles, float)
    {
        // Rebuilt on every call so that changes made through setters or keys since the last update
        // take effect.
        buildFade(fade);
        for (ParticleIterator it = particles.getParticleIterator(); !it.isAtEnd();)
        {
            // The call to next also advances the iterator, which is why the loop header has no
            // step.
            Particle& particle = *it.next();
            const float t = particle.totalLife > 0.f ? particle.age / particle.totalLife : 1.f;
            particle.colour = colourAt(t, fade);
        }
    }

    Color& ColourFaderAffector::colourEntry(int index)
    {
        return colours[index];
    }

    // Takes channels on the 0 to 255 scale, unlike block keys, which use 0 to 1. Nothing is
    // clamped: the cast to a byte turns 256 into 0.
    void ColourFaderAffector::setColour(int index, float r, float g, float b, float a)
    {
        Color& colour = colourEntry(index);
        colour.r = static_cast<sf::Uint8>(truncateToInt(r));
        colour.g = static_cast<sf::Uint8>(truncateToInt(g));
        colour.b = static_cast<sf::Uint8>(truncateToInt(b));
        colour.a = static_cast<sf::Uint8>(truncateToInt(a));
    }

    // The single-channel setters leave the other three channels alone, but add the whole colour if
    // the index is new.
    void ColourFaderAffector::setRed(int index, float value)
    {
        colourEntry(index).r = static_cast<sf::Uint8>(truncateToInt(value));
    }

    void ColourFaderAffector::setGreen(int index, float value)
    {
        colourEntry(index).g = static_cast<sf::Uint8>(truncateToInt(value));
    }

    void ColourFaderAffector::setBlue(int index, float value)
    {
        colourEntry(index).b = static_cast<sf::Uint8>(truncateToInt(value));
    }

    void ColourFaderAffector::setAlpha(int index, float value)
    {
        colourEntry(index).a = static_cast<sf::Uint8>(truncateToInt(value));
    }

    void ColourFaderAffector::setValue(const std::string& key, const std::string& value)
    {
        if (key == "scaleColorFactor")
        {
            tools::fromString(scaleColorFactor, value);
        }
        else if (key.find(thresholdKey) != std::string::npos)
        {
            float threshold = 0.f;
            tools::fromString(threshold, value);
            thresholds[keyIndex(key, thresholdKey.size())] = threshold;
        }
        else if (key.find(colourKey) != std::string::npos)
        {
            // Channels from 0 to 1; one left out is full.
            float channels[4] = {1.f, 1.f, 1.f, 1.f};
            std::istringstream text(value);
            std::string word;
            while (text >> word && word != "}")
            {
                const std::string::size_type channel = std::string("rgba").find(word);
                // The length test is needed because find also matches runs such as "gb". Other
                // words, the opening brace among them, are skipped.
                if (word.size() != 1 || channel == std::string::npos)
                    continue;
                // A channel name at the very end without a value keeps its default of 1.
                if (!(text >> word))
                    break;
                tools::fromString(channels[channel], word);
            }
            // Replaces the whole colour, so a channel set earlier but left out of this value
            // becomes 255.
            Color& colour = colourEntry(keyIndex(key, colourKey.size()));
            colour.r = blockChannel(channels[0]);
            colour.g = blockChannel(channels[1]);
            colour.b = blockChannel(channels[2]);
            colour.a = blockChannel(channels[3]);
        }
    }

    void ColourFaderAffector::writeKeys(std::ostream& stream)
    {
        for (const auto& entry : colours)
        {
            const Color& c = entry.second;
            // Divides the bytes back to the 0 to 1 scale that setValue expects, in ascending index
            // order.
            stream << nestedKeyIndent << colourKey << entry.first << " { r " << channelText(c.r) << " g "
                   << channelText(c.g) << " b " << channelText(c.b) << " a " << channelText(c.a) << " }\n";
        }
        for (const auto& entry : thresholds)
            writeKey(stream, nestedKeyIndent, thresholdKey + std::to_string(entry.first), entry.second);
        writeKey(stream, nestedKeyIndent, "scaleColorFactor", scaleColorFactor);
    }
}
