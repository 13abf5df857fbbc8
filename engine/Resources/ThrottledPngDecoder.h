#ifndef MIVOM_THROTTLEDPNGDECODER_H
#define MIVOM_THROTTLEDPNGDECODER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Timer;

namespace mivom
{
    /// Why a decode failed.
    enum class PngFailure
    {
        None,           ///< the decode succeeded
        CannotOpen,     ///< the file could not be opened for reading
        NotPng,         ///< the data does not start with the PNG signature
        BadChannels,    ///< the caller asked for fewer than 0 or more than 4 channels
        Truncated,      ///< the data ends before the image is complete
        Corrupt,        ///< a bad CRC, a malformed header or chunk, or bad compressed data
        TooLarge,       ///< the header announces more pixels than the decoder accepts
        OutOfMemory     ///< the pixel buffers could not be allocated
    };

    /// The pixels of a decoded PNG file, 8 bits a channel, rows from top to bottom.
    struct PngImage
    {
        std::vector<unsigned char> pixels; ///< width * height * channels bytes
        int width = 0;
        int height = 0;
        int channels = 0;     ///< channels per pixel in `pixels`
        int fileChannels = 0; ///< channels the file carries: grey 1, grey+alpha 2, colour and
                              ///< palette 3, colour with alpha 4; a tRNS chunk adds alpha
    };

    /// A PNG decoder that gives the processor back while it works, for the resource worker
    /// thread. At the start of every chunk, of every DEFLATE block, of every interlace pass,
    /// for every row copied out of a pass and for every scanline whose filter it undoes, it
    /// calls the timer's frame limiter: once a slice of decoding has used up its budget the
    /// thread sleeps for the rest of the slot.
    ///
    /// It reads every PNG the format allows: grey, grey+alpha, colour, colour+alpha and
    /// palette images of 1, 2, 4, 8 and 16 bits, palette and tRNS transparency, the five
    /// scanline filters and Adam7 interlacing. Samples of 16 bits keep their high byte; grey
    /// samples of fewer than 8 bits are scaled to the full 0..255 range; palette indices past
    /// the end of the palette read as opaque black. Ancillary chunks other than tRNS are
    /// skipped. Every chunk's CRC is checked; an unknown critical chunk fails the decode.
    ///
    /// Typical use on the worker: start a Timer, build the decoder with the budget, the slot
    /// and that timer, then decodeFile(path, 4, image) for RGBA pixels.
    class ThrottledPngDecoder
    {
    public:
        /// The largest image accepted, in pixels (8192 x 8192), so that a hostile header
        /// cannot make the decoder allocate gigabytes.
        static const std::uint64_t maxPixels = std::uint64_t(1) << 26;

        /// A decoder that calls timer.limitFrameRate(budget, slot) at each of its pause
        /// points. The timer is the caller's and should be started before decoding.
        ThrottledPngDecoder(float budget, float slot, Timer& timer);

        /// Decodes the PNG file at `path` into `image`, converted to `requestedChannels`
        /// channels (1 grey, 2 grey+alpha, 3 RGB, 4 RGBA; 0 keeps the file's channels).
        /// On failure returns false, leaves `image` empty and records the reason. The memory
        /// of pixels that `image` held is reused: a worker that decodes into the same image
        /// again and again writes to memory it has touched already.
        bool decodeFile(const std::string& path, int requestedChannels, PngImage& image);

        /// The same for a PNG file held in memory.
        bool decodeMemory(const void* data, std::size_t size, int requestedChannels, PngImage& image);

        /// Whether the file at `path` starts with the PNG signature (false when unreadable):
        /// lets a loader send other formats to another decoder.
        static bool hasPngSignature(const std::string& path);

        /// Why the last decode failed; PngFailure::None after a success.
        PngFailure getFailure() const;

        /// A short description of the last failure; empty after a success.
        const std::string& getErrorMessage() const;

    private:
        float budget;
        float slot;
        Timer& timer;
        PngFailure failure;
        std::string errorMessage;
    };
}

#endif
