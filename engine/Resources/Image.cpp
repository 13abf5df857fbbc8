#include "Resources/Image.h"

#include <SFML/Graphics/Image.hpp>

#include "Resources/DataManager.h"
#include "Resources/DataPath.h"
#include "Resources/SpriteSheetFrame.h"
#include "Resources/ThrottledPngDecoder.h"
#include "utils/Timer.h"

namespace mivom
{
    Image::Image() : page(nullptr), region(nullptr) {}

    Image::Image(const std::string& name, const std::string& path) : Resource(name, path), page(nullptr), region(nullptr)
    {
    }

    Image::Image(const tools::SharedCountedHandle<Resource>& pageImage, SpriteSheetFrame* regionRecord)
        : Resource(regionRecord ? regionRecord->getName() : std::string(), std::string()),
          page(pageImage.getImage()), pageHandle(pageImage), region(regionRecord)
    {
    }

    Image::Image(Image* pageImage, SpriteSheetFrame* regionRecord)
        : Resource(regionRecord ? regionRecord->getName() : std::string(), std::string()), page(pageImage),
          region(regionRecord)
    {
        const DataManager* data = DataManager::getExistingInstance();
        if (pageImage && data)
            pageHandle = data->findImageHandle(pageImage);
    }

    Image::Image(const Image& other)
        : Resource(), tools::Scriptable(), sf::Texture(other), page(other.page), pageHandle(other.pageHandle),
          region(other.region ? other.region->clone() : nullptr)
    {
    }

    Image::~Image()
    {
        if (hasRegionImages())
            clearRegionImages();
        if (page)
            page->removeRegionImage(this);
        delete region;
    }

    Image* Image::clone() const
    {
        return new Image(*this);
    }

    void Image::writeBody(std::ostream& stream)
    {
        stream << getName() << " " << getPath() << std::endl;
    }

    void Image::readBody(std::istream& stream)
    {
        std::string name, path, closing;
        stream >> name >> path >> closing;
        setName(name);
        setPath(path);
    }

    bool Image::loadFromFile(const std::string& path)
    {
        // PNG files go through the engine's own decoder, which refuses what the format does
        // not allow (the graphics library's asserts on some of it), here without pauses.
        const float unthrottled = 1.0e9f;
        setPath(path);
        return loadPixelsThrottled(path, unthrottled, unthrottled);
    }

    bool Image::loadFromFileThrottled(const std::string& path, float budget, float slot)
    {
        setPath(path);
        return loadPixelsThrottled(path, budget, slot);
    }

    bool Image::loadPixelsThrottled(const std::string& path, float budget, float slot)
    {
        if (!isReadableFile(path))
            return false;

        Timer timer;
        timer.start();
        if (!ThrottledPngDecoder::hasPngSignature(path))
        {
            // Other formats are read in one go by the graphics library's own decoder.
            sf::Image pixels;
            if (!pixels.loadFromFile(path) || pixels.getSize().x == 0 || pixels.getSize().y == 0)
                return false;
            timer.limitFrameRate(budget, slot);
            return sf::Texture::loadFromImage(pixels);
        }

        // Each thread decodes into pixel memory kept from its last image (up to a limit):
        // fresh memory for every picture costs a page fault every few rows.
        thread_local PngImage decoded;
        const std::size_t keptPixelBytes = std::size_t(16) << 20;
        ThrottledPngDecoder decoder(budget, slot, timer);
        const bool decodedOk = decoder.decodeFile(path, 4, decoded);
        timer.limitFrameRate(budget, slot);
        bool loaded = decodedOk && !decoded.pixels.empty() && decoded.width > 0 && decoded.height > 0 &&
                      create(static_cast<unsigned>(decoded.width), static_cast<unsigned>(decoded.height));
        if (loaded)
        {
            timer.limitFrameRate(budget, slot);
            update(decoded.pixels.data());
            timer.limitFrameRate(budget, slot);
        }
        if (decoded.pixels.capacity() > keptPixelBytes)
            decoded = PngImage();
        return loaded;
    }

    void Image::addRegionImage(Image* regionImage)
    {
        if (regionImage)
            regionImages.push_back(regionImage);
    }

    void Image::removeRegionImage(Image* regionImage)
    {
        regionImages.remove(regionImage);
    }

    void Image::clearRegionImages()
    {
        // Unloading a region may delete it, and a region leaves its page's list when it goes:
        // work on a list of our own, and read each region's name before it may go.
        std::list<Image*> regions;
        regions.swap(regionImages);
        DataManager* data = DataManager::getExistingInstance();
        for (Image* regionImage : regions)
        {
            // Off the list, a region that does not hold its page by handle must not keep a
            // pointer to a page that may go before it.
            if (!regionImage->pageHandle.get())
                regionImage->page = nullptr;
            const std::string regionName = regionImage->getName();
            if (!data)
                continue;
            const auto entry = data->getImages().find(regionName);
            if (entry == data->getImages().end() || entry->second.get() != regionImage)
                continue;
            data->unloadImage(regionName);
            data->removeGroupMapping(regionName);
        }
    }
}
