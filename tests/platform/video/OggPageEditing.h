#ifndef TESTS_PLATFORM_VIDEO_OGGPAGEEDITING_H
#define TESTS_PLATFORM_VIDEO_OGGPAGEEDITING_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <ogg/ogg.h>

// Finding and editing the pages of an Ogg file in memory, to build damaged files on purpose.
namespace ogg_pages
{
    struct Page
    {
        std::size_t offset;
        std::size_t length;
        int serial;
        bool first; ///< the stream's beginning page
        bool last;  ///< the stream's end page
    };

    /// Reads the page that starts at `at`, if a whole one does.
    inline bool pageAt(const std::vector<std::uint8_t>& bytes, std::size_t at, Page& page)
    {
        if (at + 27 > bytes.size() || std::memcmp(&bytes[at], "OggS", 4) != 0)
            return false;
        const std::size_t segments = bytes[at + 26];
        if (at + 27 + segments > bytes.size())
            return false;
        std::size_t length = 27 + segments;
        for (std::size_t s = 0; s < segments; ++s)
            length += bytes[at + 27 + s];
        if (at + length > bytes.size())
            return false;
        const int serial = int(std::uint32_t(bytes[at + 14]) | std::uint32_t(bytes[at + 15]) << 8 |
                               std::uint32_t(bytes[at + 16]) << 16 | std::uint32_t(bytes[at + 17]) << 24);
        page = {at, length, serial, (bytes[at + 5] & 2) != 0, (bytes[at + 5] & 4) != 0};
        return true;
    }

    /// The whole pages found one after the other from the start; stops at the first bytes that
    /// are not a page.
    inline std::vector<Page> pagesOf(const std::vector<std::uint8_t>& bytes)
    {
        std::vector<Page> pages;
        Page page;
        for (std::size_t at = 0; pageAt(bytes, at, page); at += page.length)
            pages.push_back(page);
        return pages;
    }

    /// Offset of the first byte of a page's body.
    inline std::size_t bodyOf(const std::vector<std::uint8_t>& bytes, const Page& page)
    {
        return page.offset + 27 + bytes[page.offset + 26];
    }

    /// Recomputes the checksum of every whole page wherever one starts, so that edited pages
    /// read as sound ones.
    inline void fixChecksums(std::vector<std::uint8_t>& bytes)
    {
        Page page;
        for (std::size_t at = 0; at < bytes.size(); ++at)
        {
            if (!pageAt(bytes, at, page))
                continue;
            ogg_page view;
            view.header = &bytes[page.offset];
            view.header_len = long(27 + bytes[page.offset + 26]);
            view.body = &bytes[page.offset] + view.header_len;
            view.body_len = long(page.length) - view.header_len;
            ogg_page_checksum_set(&view);
        }
    }

    /// The file without the pages that `drop` picks.
    template <class Drop>
    std::vector<std::uint8_t> withoutPages(const std::vector<std::uint8_t>& bytes, Drop drop)
    {
        std::vector<std::uint8_t> kept;
        const std::vector<Page> pages = pagesOf(bytes);
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (!drop(pages[i], i))
                kept.insert(kept.end(), bytes.begin() + long(pages[i].offset),
                            bytes.begin() + long(pages[i].offset + pages[i].length));
        return kept;
    }
}

#endif
