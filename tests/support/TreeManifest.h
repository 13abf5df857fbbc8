#ifndef TESTS_SUPPORT_TREEMANIFEST_H
#define TESTS_SUPPORT_TREEMANIFEST_H

#include <string>
#include <vector>

#include <SFML/Graphics/Color.hpp>

#include "support/TempDir.h"
#include "tools/datagen/Manifest.h"

namespace testing_support
{
    /// The manifest of a generated data tree (Data/manifest.tsv), looked up by kind and name,
    /// so that a test can tell screens and sprites apart by their colours and sizes.
    class TreeManifest
    {
    public:
        /// False when the file holds no entry.
        bool read(const std::string& path)
        {
            entries = datagen::parseManifest(TempDir::read(path));
            return !entries.empty();
        }

        /// The entry of that kind ("image", "anim", ...) and name, or null.
        const datagen::ManifestEntry* find(const std::string& kind, const std::string& name) const
        {
            for (const datagen::ManifestEntry& entry : entries)
                if (entry.kind == kind && entry.name == name)
                    return &entry;
            return nullptr;
        }

        /// The flat colour of the image of that name; transparent when there is none.
        sf::Color imageColour(const std::string& name) const
        {
            const datagen::ManifestEntry* entry = find("image", name);
            if (!entry || !entry->hasColour)
                return sf::Color::Transparent;
            return sf::Color(entry->colour.r, entry->colour.g, entry->colour.b);
        }

    private:
        std::vector<datagen::ManifestEntry> entries;
    };
}

#endif
