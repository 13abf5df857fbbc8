/*
 * Splits an Ogg file in memory into packets with libogg. Data is fed in pieces to a sync state,
 * which yields pages; pages of the wanted stream go into a stream state, which yields packets. One
 * function lists the streams at the start of the file, and the reader then follows one of them by
 * its serial number, noting damage as it goes.
 */
#include "platform/video/OggStreamReader.h"

#include <algorithm>
#include <cstring>

namespace platform
{
    namespace
    {
        // Data goes to the page parser in pieces of this size, so that it never holds a copy
        // of the whole file.
        const std::size_t feedBytes = 64 * 1024;

        /// Hands the parser its next piece of the data; false when there is none left.
        bool feed(ogg_sync_state& sync, const std::uint8_t* data, std::size_t size, std::size_t& fed)
        {
            if (fed == size)
                return false;
            // The last piece is shorter: 150000 bytes go in as 65536, 65536 and 18928.
            const std::size_t count = std::min(feedBytes, size - fed);
            char* buffer = ogg_sync_buffer(&sync, static_cast<long>(count));
            if (!buffer)
                return false;
            std::memcpy(buffer, data + fed, count);
            ogg_sync_wrote(&sync, static_cast<long>(count));
            fed += count;
            return true;
        }
    }

    std::vector<OggStreamStart> findOggStreams(const std::uint8_t* data, std::size_t size)
    {
        std::vector<OggStreamStart> streams;
        ogg_sync_state sync;
        ogg_sync_init(&sync);
        std::size_t fed = 0;
        ogg_page page;
        for (;;)
        {
            const int found = ogg_sync_pageout(&sync, &page);
            // 0 means that the parser needs more data, a negative result that it skipped bytes to
            // look for a page.
            if (found == 0)
            {
                if (!feed(sync, data, size, fed))
                    break;
                continue;
            }
            // Beginning pages come first in a file; the first other page ends the list.
            if (found < 0 || !ogg_page_bos(&page))
                break;
            // A stream state of its own, needed just long enough to cut the first packet out of
            // this page.
            ogg_stream_state stream;
            ogg_stream_init(&stream, ogg_page_serialno(&page));
            ogg_packet packet;
            if (ogg_stream_pagein(&stream, &page) == 0 && ogg_stream_packetout(&stream, &packet) == 1)
                streams.push_back({ogg_page_serialno(&page),
                                   std::vector<unsigned char>(packet.packet, packet.packet + packet.bytes)});
            ogg_stream_clear(&stream);
        }
        ogg_sync_clear(&sync);
        return streams;
    }

    OggStreamReader::OggStreamReader(const std::uint8_t* data, std::size_t size, int serial)
        : data(data), size(size), serial(serial)
    {
        ogg_sync_init(&sync);
        ogg_stream_init(&stream, serial);
    }

    OggStreamReader::~OggStreamReader()
    {
        ogg_stream_clear(&stream);
        ogg_sync_clear(&sync);
    }

    bool OggStreamReader::next(ogg_packet& packet)
    {
        for (;;)
        {
            // 1 is a packet, 0 a need for another page, and a negative result a gap in the stream;
            // after a gap the loop goes on with the packets that follow it.
            const int result = ogg_stream_packetout(&stream, &packet);
            if (result == 1)
                return true;
            if (result < 0)
            {
                lost = true;
                continue;
            }
            if (!readPage())
                return false;
        }
    }

    void OggStreamReader::rewind()
    {
        // Both libogg states drop what they have buffered, or old bytes would mix with the data
        // fed again from the start.
        ogg_sync_reset(&sync);
        ogg_stream_reset_serialno(&stream, serial);
        fed = 0;
        skipped = lost = cut = ended = false;
    }

    bool OggStreamReader::readPage()
    {
        ogg_page page;
        for (;;)
        {
            const int found = ogg_sync_pageout(&sync, &page);
            if (found < 0)
            {
                // The parser is looking for the next page; reading goes on from there with the
                // fault remembered.
                skipped = true;
                continue;
            }
            if (found == 0)
            {
                if (feed(sync, data, size, fed))
                    continue;
                // Bytes taken in but not returned as a page are left over, so the data stopped
                // partway through one.
                cut = sync.fill > sync.returned;
                return false;
            }
            // Pages after the stream's last one are passed over too, even with the same serial, so
            // ended stays true until rewind().
            if (ogg_page_serialno(&page) != serial || ended)
                continue;
            if (ogg_stream_pagein(&stream, &page) != 0)
            {
                lost = true;
                continue;
            }
            // Set when the last page is taken in, which is before next() has handed out that
            // page's packets.
            ended = ogg_page_eos(&page) != 0;
            return true;
        }
    }
}
