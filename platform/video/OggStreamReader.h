#ifndef PLATFORM_VIDEO_OGGSTREAMREADER_H
#define PLATFORM_VIDEO_OGGSTREAMREADER_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include <ogg/ogg.h>

namespace platform
{
    /// The first packet of a logical stream, as its beginning page holds it.
    struct OggStreamStart
    {
        int serial;
        std::vector<unsigned char> firstPacket;
    };

    /// Lists the logical streams that an Ogg file held in memory begins with, in page order.
    /// Empty when the data does not start with Ogg pages.
    std::vector<OggStreamStart> findOggStreams(const std::uint8_t* data, std::size_t size);

    /// Reads the packets of one logical stream from an Ogg file held in memory, skipping the
    /// pages of the other streams. The memory is read, never copied whole, and must outlive the
    /// reader. Once next() has returned false, the reader says whether the file was sound.
    class OggStreamReader
    {
    public:
        OggStreamReader(const std::uint8_t* data, std::size_t size, int serial);
        ~OggStreamReader();
        OggStreamReader(const OggStreamReader&) = delete;
        OggStreamReader& operator=(const OggStreamReader&) = delete;

        /// The stream's next packet; false once the data is used up. The packet's bytes stay
        /// valid until the next call.
        bool next(ogg_packet& packet);

        /// Back to the first packet, with the soundness flags cleared.
        void rewind();

        /// Bytes had to be skipped to find a page (a failed checksum or garbage between pages).
        bool skippedBytes() const { return skipped; }
        /// Pages of the stream were missing, so packets were lost.
        bool lostPackets() const { return lost; }
        /// The data ended inside a page.
        bool endedInsidePage() const { return cut; }
        /// The stream's last page, marked as such, has been read.
        bool reachedStreamEnd() const { return ended; }
        /// None of the faults above, and the stream's end reached.
        bool readCleanly() const { return !skipped && !lost && !cut && ended; }

    private:
        bool readPage();

        const std::uint8_t* data;
        std::size_t size;
        std::size_t fed = 0;
        int serial;
        ogg_sync_state sync;
        ogg_stream_state stream;
        bool skipped = false, lost = false, cut = false, ended = false;
    };
}

#endif
