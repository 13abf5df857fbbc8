#ifndef MIVOM_IMAGE_H
#define MIVOM_IMAGE_H

#include <istream>
#include <list>
#include <ostream>
#include <string>

#include <SFML/Graphics/Texture.hpp>

#include "Resources/Resource.h"
#include "utils/Scriptable.h"
#include "utils/SharedCountedHandle.h"

namespace mivom
{
    class SpriteSheetFrame;

    /// The engine's texture resource: an sf::Texture that is also a Resource (loadable by
    /// name at once or on the resource worker) and a script object ("Image" blocks: one line
    /// with the name and the path). An image is a whole picture, a sprite-sheet page that
    /// lists the region images cut from it, or such a region: a region image has no texture
    /// of its own, it describes a rectangle of its page (see getRegion) and keeps the page
    /// alive while it lives.
    class Image : public Resource, public tools::Scriptable, public sf::Texture
    {
    public:
        /// An empty image: no texture, no page, no region.
        Image();

        Image(const std::string& name, const std::string& path);

        /// A region image of the page, described by the region record (which the image owns
        /// from now on) and named after it. The page is shared through its counted handle.
        Image(const tools::SharedCountedHandle<Resource>& page, SpriteSheetFrame* region);

        /// The same, the page given by pointer: the data manager's handle of that page is
        /// shared when it holds it.
        Image(Image* page, SpriteSheetFrame* region);

        /// Copies the texture, the page and a copy of the region record; the resource and
        /// script parts of the copy start empty, and the copy is not one of its page's
        /// listed region images.
        Image(const Image& other);

        Image& operator=(const Image&) = delete;

        /// Unloads the listed region images from the data manager, leaves its page's list
        /// and deletes the region record.
        ~Image() override;

        Image* clone() const override;

        /// Writes the block line: the name, a blank and the path.
        void writeBody(std::ostream& stream) override;

        /// Reads three words: the name, the path and the closing "}".
        void readBody(std::istream& stream) override;

        /// Image blocks take no key/value lines (nor children: the default addChild drops them).
        void setValue(const std::string&, const std::string&) override {}

        /// Stores the path as the resource path and loads the whole texture from the file;
        /// false for a missing file, a folder or a file that does not decode.
        virtual bool loadFromFile(const std::string& path);

        /// Stores the path and loads the texture on the resource worker: a PNG file with the
        /// throttled decoder (which sleeps for the rest of the slot whenever a slice of work
        /// used up its budget), any other file with the foreground decoder. False when the
        /// file does not decode, has no pixels, or the texture cannot be made.
        bool loadFromFileThrottled(const std::string& path, float budget, float slot);

        /// loadFromFileThrottled without storing the path: what the resource worker runs, the
        /// path having been stored on the main thread before the job was queued (the main
        /// thread may read it meanwhile).
        bool loadPixelsThrottled(const std::string& path, float budget, float slot);

        /// Lists a region image cut from this page.
        void addRegionImage(Image* region);

        /// Takes a region image off the list (it is going away).
        void removeRegionImage(Image* region);

        bool hasRegionImages() const { return !regionImages.empty(); }
        const std::list<Image*>& getRegionImages() const { return regionImages; }

        /// Unloads every listed region image from the data manager (only the very image listed
        /// under its name) with its group record, then empties the list.
        void clearRegionImages();

        /// The page a region image was cut from; null for other images.
        Image* getPage() const { return page; }

        /// The region record of a region image; null for other images.
        SpriteSheetFrame* getRegion() const { return region; }

    private:
        Image* page;
        tools::SharedCountedHandle<Resource> pageHandle;
        SpriteSheetFrame* region;
        std::list<Image*> regionImages;
    };
}

#endif
