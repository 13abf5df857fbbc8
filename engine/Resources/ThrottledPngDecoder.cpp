#include "Resources/ThrottledPngDecoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

// The pixel loops take whole pixels with SSE2 where the target has it. MIVO_PNG_NO_SIMD
// leaves only the plain loops, so that the tests can check those too.
#if defined(__SSE2__) && !defined(MIVO_PNG_NO_SIMD)
#define MIVO_PNG_SIMD 1
#include <emmintrin.h>
#endif

#include "utils/Timer.h"

namespace mivom
{
    namespace
    {
        const unsigned char pngSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

#if defined(MIVO_PNG_SIMD)
        constexpr bool hasPixelLoops = true;
#else
        constexpr bool hasPixelLoops = false;
#endif

        enum ColourType
        {
            Grey = 0,
            Rgb = 2,
            Palette = 3,
            GreyAlpha = 4,
            Rgba = 6
        };

        /// A failure thrown out of the nested decoding steps and caught where the decode began.
        struct DecodeError
        {
            PngFailure failure;
            const char* message;
        };

        [[noreturn]] void fail(PngFailure failure, const char* message)
        {
            throw DecodeError{failure, message};
        }

        std::uint32_t readBigEndian32(const unsigned char* bytes)
        {
            return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) |
                   (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]);
        }

        constexpr std::uint32_t chunkType(const char (&name)[5])
        {
            return (std::uint32_t(std::uint8_t(name[0])) << 24) | (std::uint32_t(std::uint8_t(name[1])) << 16) |
                   (std::uint32_t(std::uint8_t(name[2])) << 8) | std::uint32_t(std::uint8_t(name[3]));
        }

        const std::uint32_t typeIHDR = chunkType("IHDR");
        const std::uint32_t typePLTE = chunkType("PLTE");
        const std::uint32_t typeIDAT = chunkType("IDAT");
        const std::uint32_t typeIEND = chunkType("IEND");
        const std::uint32_t typeTRNS = chunkType("tRNS");

        /// Reads bytes from a file through a buffer of its own, or from memory.
        class ByteSource
        {
        public:
            explicit ByteSource(std::FILE* file) : file(file), data(nullptr), size(0), position(0), buffer(1 << 16) {}

            ByteSource(const unsigned char* data, std::size_t size) : file(nullptr), data(data), size(size), position(0) {}

            /// Copies the next `count` bytes to `out`; false when the data ends first.
            bool read(unsigned char* out, std::size_t count)
            {
                while (count > 0)
                {
                    if (position == size && !refill())
                        return false;
                    const std::size_t piece = std::min(count, size - position);
                    std::memcpy(out, data + position, piece);
                    position += piece;
                    out += piece;
                    count -= piece;
                }
                return true;
            }

        private:
            bool refill()
            {
                if (!file)
                    return false;
                size = std::fread(buffer.data(), 1, buffer.size(), file);
                data = buffer.data();
                position = 0;
                return size > 0;
            }

            std::FILE* file;
            const unsigned char* data;
            std::size_t size;
            std::size_t position;
            std::vector<unsigned char> buffer;
        };

        /// Closes a file when the decode leaves, however it leaves.
        struct FileCloser
        {
            ~FileCloser()
            {
                if (file)
                    std::fclose(file);
            }
            std::FILE* file;
        };

        /// The seven Adam7 passes: first column, first row, column step, row step.
        struct Pass
        {
            std::uint32_t x0, y0, dx, dy;
        };
        const Pass adam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                               {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

        /// Pixels of a pass (or of the whole image) along one axis.
        std::uint32_t passExtent(std::uint32_t size, std::uint32_t start, std::uint32_t step)
        {
            return size > start ? (size - start + step - 1) / step : 0;
        }

        int paeth(int left, int up, int upLeft)
        {
            const int estimate = left + up - upLeft;
            const int toLeft = std::abs(estimate - left);
            const int toUp = std::abs(estimate - up);
            const int toUpLeft = std::abs(estimate - upLeft);
            if (toLeft <= toUp && toLeft <= toUpLeft)
                return left;
            return toUp <= toUpLeft ? up : upLeft;
        }

        /// Where the pixels of a scanline go in an RGBA picture: `pixels` pixels of 4 bytes
        /// from `out`, one every `outStep` bytes, and the pixels above them, already in the
        /// picture, from `up` every `upStep` bytes (a step of 0 over zeros above the first
        /// row of a pass).
        struct PictureRow
        {
            unsigned char* out;
            const unsigned char* up;
            std::size_t outStep;
            std::size_t upStep;
            std::size_t pixels;
        };

        /// Bytes that the row buffers carry past their rows: the pixel loops below read and
        /// write four bytes for a pixel of three.
        const std::size_t rowPadding = 16;

#if defined(MIVO_PNG_SIMD)
        __m128i loadPixel(const unsigned char* bytes)
        {
            int value;
            std::memcpy(&value, bytes, 4);
            return _mm_cvtsi32_si128(value);
        }

        void storePixel(unsigned char* bytes, __m128i pixel)
        {
            const int value = _mm_cvtsi128_si32(pixel);
            std::memcpy(bytes, &value, 4);
        }

        // The filters that depend on the pixel to the left, for 8-bit pixels of 3 or 4 bytes:
        // all channels of a pixel at once, one pixel after the other. The byte after a pixel
        // of three rides along and is overwritten by the next pixel (or lands in the padding).

        template <std::size_t Stride>
        void unfilterSub(const unsigned char* in, unsigned char* out, std::size_t length)
        {
            __m128i left = _mm_setzero_si128();
            for (std::size_t i = 0; i < length; i += Stride)
            {
                left = _mm_add_epi8(loadPixel(in + i), left);
                storePixel(out + i, left);
            }
        }

        template <std::size_t Stride>
        void unfilterAverage(const unsigned char* in, unsigned char* out, const unsigned char* previous,
                             std::size_t length)
        {
            // The loop keeps the complement of each pixel: the rounded-down mean of two bytes
            // is the complement of the rounded-up mean of their complements, which the
            // processor has, so the chain from pixel to pixel is one mean and one subtraction.
            const __m128i ones = _mm_set1_epi8(-1);
            __m128i notLeft = ones;
            for (std::size_t i = 0; i < length; i += Stride)
            {
                const __m128i notUp = _mm_xor_si128(loadPixel(previous + i), ones);
                notLeft = _mm_sub_epi8(_mm_avg_epu8(notLeft, notUp), loadPixel(in + i));
                storePixel(out + i, _mm_xor_si128(notLeft, ones));
            }
        }

        /// The Paeth predictor of each 16-bit channel: left, up or up-left, whichever is
        /// nearest to left + up - upLeft (left on ties, then up).
        inline __m128i paethPredict(__m128i left, __m128i up, __m128i upLeft)
        {
            // Each distance from `left` is the larger of a difference and its opposite, both
            // taken from `left` at once: the pixel-to-pixel chain is then one subtraction and
            // one maximum long before the comparisons.
            const __m128i towardsLeft = _mm_sub_epi16(up, upLeft);
            const __m128i toLeft = _mm_max_epi16(towardsLeft, _mm_sub_epi16(upLeft, up));
            const __m128i mirrored = _mm_sub_epi16(upLeft, towardsLeft); // 2 upLeft - up
            const __m128i toUp = _mm_max_epi16(_mm_sub_epi16(left, upLeft), _mm_sub_epi16(upLeft, left));
            const __m128i toUpLeft = _mm_max_epi16(_mm_sub_epi16(left, mirrored), _mm_sub_epi16(mirrored, left));
            const __m128i notLeft = _mm_cmpgt_epi16(toLeft, _mm_min_epi16(toUp, toUpLeft));
            const __m128i takeUpLeft = _mm_cmpgt_epi16(toUp, toUpLeft);
            const __m128i upOrUpLeft = _mm_or_si128(_mm_and_si128(takeUpLeft, upLeft), _mm_andnot_si128(takeUpLeft, up));
            return _mm_or_si128(_mm_and_si128(notLeft, upOrUpLeft), _mm_andnot_si128(notLeft, left));
        }

        /// A filtered pixel plus its prediction, in 16-bit channels, wrapped to bytes.
        inline __m128i addPrediction(const unsigned char* filtered, __m128i predicted)
        {
            const __m128i bytes = _mm_unpacklo_epi8(loadPixel(filtered), _mm_setzero_si128());
            return _mm_and_si128(_mm_add_epi16(bytes, predicted), _mm_set1_epi16(0xff));
        }

        template <std::size_t Stride>
        void unfilterPaeth(const unsigned char* in, unsigned char* out, const unsigned char* previous,
                           std::size_t length)
        {
            const __m128i zero = _mm_setzero_si128();
            __m128i left = zero;
            __m128i upLeft = zero;
            for (std::size_t i = 0; i < length; i += Stride)
            {
                const __m128i up = _mm_unpacklo_epi8(loadPixel(previous + i), zero);
                left = addPrediction(in + i, paethPredict(left, up, upLeft));
                upLeft = up;
                storePixel(out + i, _mm_packus_epi16(left, left));
            }
        }

        /// Two consecutive Paeth scanlines at once: each pixel of the second row follows the
        /// pixel above it, just computed. The two rows' chains from pixel to pixel are
        /// independent, so the processor works on both at the same time.
        template <std::size_t Stride>
        void unfilterPaethPair(const unsigned char* in, const unsigned char* nextIn, unsigned char* out,
                               unsigned char* nextOut, const unsigned char* previous, std::size_t length)
        {
            const __m128i zero = _mm_setzero_si128();
            __m128i left = zero;
            __m128i upLeft = zero;
            __m128i nextLeft = zero;
            __m128i nextUpLeft = zero;
            for (std::size_t i = 0; i < length; i += Stride)
            {
                const __m128i up = _mm_unpacklo_epi8(loadPixel(previous + i), zero);
                left = addPrediction(in + i, paethPredict(left, up, upLeft));
                upLeft = up;
                nextLeft = addPrediction(nextIn + i, paethPredict(nextLeft, left, nextUpLeft));
                nextUpLeft = left;
                storePixel(out + i, _mm_packus_epi16(left, left));
                storePixel(nextOut + i, _mm_packus_epi16(nextLeft, nextLeft));
            }
        }

        // The same filters undone straight into an RGBA picture, for 8-bit RGB and RGBA
        // scanlines: the pixel above is read back from the picture and each pixel is written
        // once, converted. A colour pixel read as four bytes carries a byte of the next one;
        // every lane is worked out on its own, so that byte only rides along until the
        // store puts an opaque alpha in its place.

        /// Stores an unfiltered pixel of InStride bytes as an RGBA pixel.
        template <std::size_t InStride>
        inline void storeRgba(unsigned char* out, __m128i pixel)
        {
            if (InStride == 3)
                pixel = _mm_or_si128(pixel, _mm_set_epi32(0, 0, 0, -0x1000000));
            storePixel(out, pixel);
        }

        template <std::size_t InStride>
        void placeNone(const unsigned char* in, const PictureRow& row)
        {
            unsigned char* out = row.out;
            for (std::size_t x = 0; x < row.pixels; ++x, in += InStride, out += row.outStep)
                storeRgba<InStride>(out, loadPixel(in));
        }

        template <std::size_t InStride>
        void placeSub(const unsigned char* in, const PictureRow& row)
        {
            unsigned char* out = row.out;
            __m128i left = _mm_setzero_si128();
            for (std::size_t x = 0; x < row.pixels; ++x, in += InStride, out += row.outStep)
            {
                left = _mm_add_epi8(loadPixel(in), left);
                storeRgba<InStride>(out, left);
            }
        }

        template <std::size_t InStride>
        void placeUp(const unsigned char* in, const PictureRow& row)
        {
            unsigned char* out = row.out;
            const unsigned char* up = row.up;
            for (std::size_t x = 0; x < row.pixels; ++x, in += InStride, out += row.outStep, up += row.upStep)
                storeRgba<InStride>(out, _mm_add_epi8(loadPixel(in), loadPixel(up)));
        }

        /// Up for RGBA pixels side by side: sixteen bytes at a time, no chain at all.
        void placeUpContiguous(const unsigned char* in, const PictureRow& row)
        {
            const std::size_t length = row.pixels * 4;
            std::size_t i = 0;
            for (; i + 16 <= length; i += 16)
            {
                const __m128i sum = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)),
                                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.up + i)));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(row.out + i), sum);
            }
            for (; i < length; i += 4)
                storePixel(row.out + i, _mm_add_epi8(loadPixel(in + i), loadPixel(row.up + i)));
        }

        template <std::size_t InStride>
        void placeAverage(const unsigned char* in, const PictureRow& row)
        {
            // Complements, as in unfilterAverage.
            const __m128i ones = _mm_set1_epi8(-1);
            unsigned char* out = row.out;
            const unsigned char* up = row.up;
            __m128i notLeft = ones;
            for (std::size_t x = 0; x < row.pixels; ++x, in += InStride, out += row.outStep, up += row.upStep)
            {
                notLeft = _mm_sub_epi8(_mm_avg_epu8(notLeft, _mm_xor_si128(loadPixel(up), ones)), loadPixel(in));
                storeRgba<InStride>(out, _mm_xor_si128(notLeft, ones));
            }
        }

        template <std::size_t InStride>
        void placePaeth(const unsigned char* in, const PictureRow& row)
        {
            const __m128i zero = _mm_setzero_si128();
            unsigned char* out = row.out;
            const unsigned char* above = row.up;
            __m128i left = zero;
            __m128i upLeft = zero;
            for (std::size_t x = 0; x < row.pixels; ++x, in += InStride, out += row.outStep, above += row.upStep)
            {
                const __m128i up = _mm_unpacklo_epi8(loadPixel(above), zero);
                left = addPrediction(in, paethPredict(left, up, upLeft));
                upLeft = up;
                storeRgba<InStride>(out, _mm_packus_epi16(left, left));
            }
        }

        /// Drives two consecutive scanlines of one pass, the second a pixel behind the first:
        /// step(filtered, up, nextFiltered) works out pixel x of the first row in the low four
        /// bytes of its result and pixel x - 1 of the second in the next four. The first step
        /// has no pixel of the second row and the last none of the first: their halves work
        /// on zeros.
        template <std::size_t InStride, class Step>
        void placeSkewedPair(const unsigned char* in, const unsigned char* nextIn, const PictureRow& row,
                             unsigned char* nextOut, Step step)
        {
            static const unsigned char zeros[4] = {};
            const std::size_t pixels = row.pixels;
            storeRgba<InStride>(row.out, step(in, row.up, zeros));
            for (std::size_t x = 1; x < pixels; ++x)
            {
                const __m128i bytes = step(in + x * InStride, row.up + x * row.upStep, nextIn + (x - 1) * InStride);
                storeRgba<InStride>(row.out + x * row.outStep, bytes);
                storeRgba<InStride>(nextOut + (x - 1) * row.outStep, _mm_srli_si128(bytes, 4));
            }
            const __m128i bytes = step(zeros, zeros, nextIn + (pixels - 1) * InStride);
            storeRgba<InStride>(nextOut + (pixels - 1) * row.outStep, _mm_srli_si128(bytes, 4));
        }

        /// Two consecutive Average scanlines of one pass, skewed as in placePaethPair: the low
        /// four bytes of a step carry pixel x of the first row, the next four pixel x - 1 of
        /// the second, as complements (see unfilterAverage).
        template <std::size_t InStride>
        void placeAveragePair(const unsigned char* in, const unsigned char* nextIn, const PictureRow& row,
                              unsigned char* nextOut)
        {
            const __m128i ones = _mm_set1_epi8(-1);
            __m128i notDone = ones;
            placeSkewedPair<InStride>(in, nextIn, row, nextOut,
                                      [&](const unsigned char* filtered, const unsigned char* up,
                                          const unsigned char* nextFiltered) {
                // Above the second row's pixel lies the first row's pixel of the step before.
                const __m128i notUp = _mm_unpacklo_epi32(_mm_xor_si128(loadPixel(up), ones), notDone);
                notDone = _mm_sub_epi8(_mm_avg_epu8(notDone, notUp),
                                       _mm_unpacklo_epi32(loadPixel(filtered), loadPixel(nextFiltered)));
                return _mm_xor_si128(notDone, ones);
            });
        }

        /// Two consecutive Paeth scanlines of one pass: the second row goes to nextOut, with
        /// the steps of the first. The second row runs one pixel behind the first, so that
        /// both pixels of a step depend on the step before only: one register carries pixel
        /// x of the first row in its low half and pixel x - 1 of the second in its high
        /// half, and one prediction serves both.
        template <std::size_t InStride>
        void placePaethPair(const unsigned char* in, const unsigned char* nextIn, const PictureRow& row,
                            unsigned char* nextOut)
        {
            const __m128i zero = _mm_setzero_si128();
            // The pixels just worked out, their left neighbours for the next step.
            __m128i done = zero;
            // The pixels above those, their upper-left neighbours for the next step.
            __m128i above = zero;
            placeSkewedPair<InStride>(in, nextIn, row, nextOut,
                                      [&](const unsigned char* filtered, const unsigned char* up,
                                          const unsigned char* nextFiltered) {
                const __m128i filteredPair = _mm_unpacklo_epi32(loadPixel(filtered), loadPixel(nextFiltered));
                // Above the second row's pixel lies the first row's pixel of the step before.
                const __m128i upPair = _mm_unpacklo_epi64(_mm_unpacklo_epi8(loadPixel(up), zero), done);
                const __m128i predicted = paethPredict(done, upPair, above);
                above = upPair;
                done = _mm_and_si128(_mm_add_epi16(_mm_unpacklo_epi8(filteredPair, zero), predicted),
                                     _mm_set1_epi16(0xff));
                return _mm_packus_epi16(done, done);
            });
        }
#endif

        /// Undoes a filter that depends on the pixel to the left with the pixel loops above
        /// when the pixels suit them; false when they do not.
        bool unfilterByPixel(int filter, const unsigned char* in, unsigned char* out, const unsigned char* previous,
                             std::size_t length, std::size_t stride)
        {
#if defined(MIVO_PNG_SIMD)
            if (stride != 3 && stride != 4)
                return false;
            const bool four = stride == 4;
            switch (filter)
            {
            case 1:
                four ? unfilterSub<4>(in, out, length) : unfilterSub<3>(in, out, length);
                return true;
            case 3:
                four ? unfilterAverage<4>(in, out, previous, length) : unfilterAverage<3>(in, out, previous, length);
                return true;
            case 4:
                four ? unfilterPaeth<4>(in, out, previous, length) : unfilterPaeth<3>(in, out, previous, length);
                return true;
            default:
                return false;
            }
#else
            (void)filter, (void)in, (void)out, (void)previous, (void)length, (void)stride;
            return false;
#endif
        }

        /// Undoes the Paeth filter of two consecutive scanlines of 3- or 4-byte pixels (false
        /// when the pixels do not suit): out and nextOut receive them, previous is the row above.
        bool unfilterPaethPair(const unsigned char* in, const unsigned char* nextIn, unsigned char* out,
                               unsigned char* nextOut, const unsigned char* previous, std::size_t length,
                               std::size_t stride)
        {
#if defined(MIVO_PNG_SIMD)
            if (stride == 4)
                unfilterPaethPair<4>(in, nextIn, out, nextOut, previous, length);
            else if (stride == 3)
                unfilterPaethPair<3>(in, nextIn, out, nextOut, previous, length);
            return stride == 3 || stride == 4;
#else
            (void)in, (void)nextIn, (void)out, (void)nextOut, (void)previous, (void)length, (void)stride;
            return false;
#endif
        }

        /// Undoes one scanline's filter: out receives the unfiltered bytes of in. previous is
        /// the row above, already unfiltered (zeros above the first row of a pass). Each row
        /// carries rowPadding bytes past its length.
        void unfilterRow(int filter, const unsigned char* in, unsigned char* out, const unsigned char* previous,
                         std::size_t length, std::size_t stride)
        {
            if (filter > 4)
                fail(PngFailure::Corrupt, "unknown scanline filter");
            if (unfilterByPixel(filter, in, out, previous, length, stride))
                return;
            const std::size_t first = std::min(stride, length);
            switch (filter)
            {
            case 0:
                std::memcpy(out, in, length);
                break;
            case 1:
                std::memcpy(out, in, first);
                for (std::size_t i = stride; i < length; ++i)
                    out[i] = static_cast<unsigned char>(in[i] + out[i - stride]);
                break;
            case 2:
                for (std::size_t i = 0; i < length; ++i)
                    out[i] = static_cast<unsigned char>(in[i] + previous[i]);
                break;
            case 3:
                for (std::size_t i = 0; i < first; ++i)
                    out[i] = static_cast<unsigned char>(in[i] + previous[i] / 2);
                for (std::size_t i = stride; i < length; ++i)
                    out[i] = static_cast<unsigned char>(in[i] + (out[i - stride] + previous[i]) / 2);
                break;
            default:
                for (std::size_t i = 0; i < first; ++i)
                    out[i] = static_cast<unsigned char>(in[i] + previous[i]);
                for (std::size_t i = stride; i < length; ++i)
                    out[i] = static_cast<unsigned char>(in[i] + paeth(out[i - stride], previous[i], previous[i - stride]));
                break;
            }
        }

        /// Grey from red, green and blue, with the usual luma weights (summing to 256).
        unsigned char luma(const unsigned char* rgb)
        {
            return static_cast<unsigned char>((rgb[0] * 77 + rgb[1] * 150 + rgb[2] * 29) >> 8);
        }

        /// Converts `count` pixels of `from` channels to `to` channels.
        void convertPixels(const unsigned char* in, int from, unsigned char* out, int to, std::size_t count)
        {
            if (from == to)
            {
                std::memcpy(out, in, count * static_cast<std::size_t>(to));
                return;
            }
            // Colour gaining an opaque alpha: the common case of photographs.
            if (from == 3 && to == 4)
            {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
                // Four pixels at a time: three words in, four words out.
                const std::uint32_t opaque = 0xff000000u;
                for (; count >= 4; count -= 4, in += 12, out += 16)
                {
                    std::uint32_t words[3];
                    std::memcpy(words, in, 12);
                    const std::uint32_t pixels[4] = {words[0] | opaque, (words[0] >> 24) | (words[1] << 8) | opaque,
                                                     (words[1] >> 16) | (words[2] << 16) | opaque,
                                                     (words[2] >> 8) | opaque};
                    std::memcpy(out, pixels, 16);
                }
#endif
                for (std::size_t i = 0; i < count; ++i, in += 3, out += 4)
                {
                    out[0] = in[0];
                    out[1] = in[1];
                    out[2] = in[2];
                    out[3] = 255;
                }
                return;
            }
            for (std::size_t i = 0; i < count; ++i, in += from, out += to)
            {
                const bool colour = from >= 3;
                const unsigned char grey = colour ? luma(in) : in[0];
                const unsigned char alpha = (from == 2 || from == 4) ? in[from - 1] : 255;
                if (to <= 2)
                    out[0] = grey;
                else if (colour)
                    out[0] = in[0], out[1] = in[1], out[2] = in[2];
                else
                    out[0] = out[1] = out[2] = grey;
                if (to == 2 || to == 4)
                    out[to - 1] = alpha;
            }
        }

        /// The Adler-32 sum of `size` bytes, continued from `sum`, as zlib computes it.
        std::uint32_t adler32Of(std::uint32_t sum, const unsigned char* data, std::size_t size)
        {
#if defined(MIVO_PNG_SIMD)
            const std::uint32_t modulus = 65521;
            std::uint32_t low = sum & 0xffff;
            std::uint32_t high = sum >> 16;
            const __m128i zero = _mm_setzero_si128();
            // Each byte of a run of 16 counts in the high sum once for itself and once for each
            // byte after it in the run.
            const __m128i firstWeights = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
            const __m128i lastWeights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
            while (size >= 16)
            {
                // At most 1024 runs of 16 bytes between two reductions: no lane overflows.
                const std::size_t runs = std::min<std::size_t>(size / 16, 1024);
                __m128i bytesSum = zero;  // the bytes added up
                __m128i sumsBefore = zero; // bytesSum before each run, added up
                __m128i weighted = zero;  // the bytes times their weights
                for (std::size_t run = 0; run < runs; ++run, data += 16)
                {
                    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
                    sumsBefore = _mm_add_epi32(sumsBefore, bytesSum);
                    bytesSum = _mm_add_epi32(bytesSum, _mm_sad_epu8(bytes, zero));
                    weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(bytes, zero), firstWeights));
                    weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(bytes, zero), lastWeights));
                }
                size -= runs * 16;
                const auto lanes = [](__m128i value) {
                    alignas(16) std::uint32_t lane[4];
                    _mm_store_si128(reinterpret_cast<__m128i*>(lane), value);
                    return std::uint64_t(lane[0]) + lane[1] + lane[2] + lane[3];
                };
                high = static_cast<std::uint32_t>((high + 16 * runs * std::uint64_t(low) + 16 * lanes(sumsBefore) +
                                                   lanes(weighted)) % modulus);
                low = static_cast<std::uint32_t>((low + lanes(bytesSum)) % modulus);
            }
            for (; size > 0; --size)
            {
                low += *data++;
                high += low;
            }
            return ((high % modulus) << 16) | (low % modulus);
#else
            return static_cast<std::uint32_t>(adler32(sum, data, static_cast<uInt>(size)));
#endif
        }

        /// Whether scanlines of this kind can be undone straight into an RGBA picture: 8-bit
        /// RGB or RGBA samples without a colour key, on targets with the pixel loops.
        bool canUnfilterIntoPicture(int colourType, int bitDepth, bool keyed, int outChannels)
        {
#if defined(MIVO_PNG_SIMD)
            return bitDepth == 8 && !keyed && outChannels == 4 && (colourType == Rgb || colourType == Rgba);
#else
            (void)colourType, (void)bitDepth, (void)keyed, (void)outChannels;
            return false;
#endif
        }

#if defined(MIVO_PNG_SIMD)
        /// Undoes one scanline's filter (0 to 4) straight into the picture; `in` holds its
        /// pixels of InStride bytes, with rowPadding bytes after them.
        template <std::size_t InStride>
        void unfilterIntoPicture(int filter, const unsigned char* in, const PictureRow& row)
        {
            const bool sideBySide = row.outStep == 4;
            const bool firstRow = row.upStep == 0;
            switch (filter)
            {
            case 0:
                if (sideBySide)
                    convertPixels(in, int(InStride), row.out, 4, row.pixels);
                else
                    placeNone<InStride>(in, row);
                break;
            case 1:
                placeSub<InStride>(in, row);
                break;
            case 2:
                // Above the first row there are only zeros.
                if (firstRow)
                    unfilterIntoPicture<InStride>(0, in, row);
                else if (InStride == 4 && sideBySide)
                    placeUpContiguous(in, row);
                else
                    placeUp<InStride>(in, row);
                break;
            case 3:
                placeAverage<InStride>(in, row);
                break;
            default:
                placePaeth<InStride>(in, row);
                break;
            }
        }
#endif

        /// One decode: the chunk stream, inflated as its image data arrives, each scanline
        /// unfiltered and placed in the picture as soon as it is complete. Neither the
        /// compressed data nor the filtered image is ever held whole: the decoder keeps the
        /// picture, up to 256 KiB of image data not inflated yet, a buffer of scanlines and the
        /// inflater's window.
        class PngDecodeJob
        {
        public:
            PngDecodeJob(ByteSource& source, float budget, float slot, Timer& timer, PngImage& image)
                : source(source), budget(budget), slot(slot), timer(timer), image(image)
            {
                for (int i = 0; i < 256; ++i)
                    palette[i * 4 + 3] = 255;
                std::memset(&stream, 0, sizeof stream);
            }

            ~PngDecodeJob()
            {
                if (inflating)
                    inflateEnd(&stream);
            }

            void run(int requestedChannels)
            {
                readSignature();
                if (requestedChannels < 0 || requestedChannels > 4)
                    fail(PngFailure::BadChannels, "more than 4 channels requested");
                channels = requestedChannels;
                readChunks();
                if (!streamEnded)
                    fail(PngFailure::Truncated, "compressed image data ends early");
                if (passIndex < 7)
                    fail(PngFailure::Corrupt, "too little image data");
                // Passes left without rows still count as paused at.
                while (interlaced && pausedPasses < 7)
                    startPass();
            }

        private:
            /// The frame limiter: sleeps once this slice of decoding has used up its budget.
            void limit() { timer.limitFrameRate(budget, slot); }

            /// Bytes of chunk data read or checked between two limiter calls inside one chunk.
            static const std::uint32_t readStep = 1u << 20;

            void readSignature()
            {
                unsigned char signature[8];
                if (!source.read(signature, 8) || std::memcmp(signature, pngSignature, 8) != 0)
                    fail(PngFailure::NotPng, "not a PNG file");
            }

            void readChunks()
            {
                bool ended = false;
                while (!ended)
                {
                    try
                    {
                        ended = readChunk();
                    }
                    catch (const DecodeError&)
                    {
                        // The image data read before the failure comes first in the file: a
                        // failure of its own is the one to report.
                        inflatePending();
                        throw;
                    }
                }
            }

            /// Reads and takes in the next chunk; true at IEND.
            bool readChunk()
            {
                limit();
                unsigned char head[8];
                if (!source.read(head, 8))
                    fail(PngFailure::Truncated, "file ends before the IEND chunk");
                const std::uint32_t length = readBigEndian32(head);
                const std::uint32_t type = readBigEndian32(head + 4);
                if (length > 0x7fffffffu)
                    fail(PngFailure::Corrupt, "chunk length out of range");
                checkChunkOrder(type, length);
                if (type != typeIDAT)
                    inflatePending();
                else if (imageDataState == 0)
                    startImageData();
                readChunkData(head + 4, length, type);
                return handleChunk(type);
            }

            /// Rejects a chunk that the format does not allow here, before its data is read.
            void checkChunkOrder(std::uint32_t type, std::uint32_t length)
            {
                for (int i = 0; i < 4; ++i)
                {
                    const int letter = (type >> (24 - 8 * i)) & 0xff;
                    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')))
                        fail(PngFailure::Corrupt, "invalid chunk type");
                }
                if (!headerRead && type != typeIHDR)
                    fail(PngFailure::Corrupt, "the first chunk is not IHDR");
                if (imageDataState == 1 && type != typeIDAT)
                    imageDataState = 2;
                if (type == typeIHDR && (headerRead || length != 13))
                    fail(PngFailure::Corrupt, "bad IHDR chunk");
                if (type == typePLTE && (paletteRead || imageDataState != 0 || length == 0 || length > 768 || length % 3))
                    fail(PngFailure::Corrupt, "bad PLTE chunk");
                if (type == typeTRNS && (transparencyRead || imageDataState != 0 || length > 256))
                    fail(PngFailure::Corrupt, "bad tRNS chunk");
                if (type == typeIDAT && imageDataState == 2)
                    fail(PngFailure::Corrupt, "IDAT chunks are not consecutive");
                if (type == typeIDAT && colourType == Palette && !paletteRead)
                    fail(PngFailure::Corrupt, "palette image without a PLTE chunk");
                const bool critical = !(type & 0x20000000u);
                const bool known = type == typeIHDR || type == typePLTE || type == typeIDAT || type == typeIEND;
                if (critical && !known)
                    fail(PngFailure::Corrupt, "unknown critical chunk");
            }

            /// Reads a chunk's data and checks its CRC. Image data joins the data waiting for
            /// the inflater, which takes it whenever `imageDataStep` bytes wait; IHDR, PLTE and
            /// tRNS land in `chunkData`; any other chunk is only checked. A long chunk pauses at
            /// every step of `readStep` bytes.
            void readChunkData(const unsigned char* typeBytes, std::uint32_t length, std::uint32_t type)
            {
                uLong crc = crc32(0L, typeBytes, 4);
                chunkData.clear();
                const bool keep = type == typeIHDR || type == typePLTE || type == typeTRNS;
                if (keep)
                    chunkData.resize(length);
                std::uint32_t done = 0;
                std::uint32_t sinceLimit = 0;
                while (done < length)
                {
                    const std::uint32_t piece = std::min<std::uint32_t>(length - done, sizeof input);
                    unsigned char* into = keep ? chunkData.data() + done : input;
                    if (type == typeIDAT)
                        into = pending.data() + pendingFill;
                    if (!source.read(into, piece))
                        fail(PngFailure::Truncated, "file ends inside a chunk");
                    crc = crc32(crc, into, piece);
                    if (type == typeIDAT)
                    {
                        pendingFill += piece;
                        if (pendingFill >= imageDataStep)
                            inflatePending();
                    }
                    done += piece;
                    sinceLimit += piece;
                    if (sinceLimit >= readStep && done < length)
                    {
                        sinceLimit = 0;
                        limit();
                    }
                }
                unsigned char stored[4];
                if (!source.read(stored, 4))
                    fail(PngFailure::Truncated, "file ends inside a chunk");
                if (readBigEndian32(stored) != static_cast<std::uint32_t>(crc))
                    fail(PngFailure::Corrupt, "chunk CRC mismatch");
            }

            /// Takes in one checked chunk; true at IEND.
            bool handleChunk(std::uint32_t type)
            {
                if (type == typeIHDR)
                    readHeader();
                else if (type == typePLTE)
                    readPalette();
                else if (type == typeTRNS)
                    readTransparency();
                else if (type == typeIDAT)
                    imageDataState = 1;
                else if (type == typeIEND)
                {
                    if (imageDataState == 0)
                        fail(PngFailure::Corrupt, "no image data");
                    return true;
                }
                return false;
            }

            void readHeader()
            {
                const unsigned char* data = chunkData.data();
                width = readBigEndian32(data);
                height = readBigEndian32(data + 4);
                bitDepth = data[8];
                colourType = data[9];
                interlaced = data[12] == 1;
                if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu)
                    fail(PngFailure::Corrupt, "bad image size");
                if (data[10] != 0 || data[11] != 0 || data[12] > 1)
                    fail(PngFailure::Corrupt, "unknown compression, filter or interlace method");
                if (!validDepth())
                    fail(PngFailure::Corrupt, "bad colour type or bit depth");
                if (std::uint64_t(width) * height > ThrottledPngDecoder::maxPixels)
                    fail(PngFailure::TooLarge, "image too large");
                samplesPerPixel = colourType == Rgb ? 3 : colourType == GreyAlpha ? 2 : colourType == Rgba ? 4 : 1;
                bitsPerPixel = samplesPerPixel * bitDepth;
                fileChannels = colourType == Palette ? 3 : samplesPerPixel;
                headerRead = true;
            }

            bool validDepth() const
            {
                switch (colourType)
                {
                case Grey:
                    return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
                case Palette:
                    return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
                case Rgb:
                case GreyAlpha:
                case Rgba:
                    return bitDepth == 8 || bitDepth == 16;
                default:
                    return false;
                }
            }

            void readPalette()
            {
                if (colourType == Grey || colourType == GreyAlpha)
                    fail(PngFailure::Corrupt, "palette in a grey image");
                paletteRead = true;
                // A palette in a colour image only suggests colours; the pixels hold their own.
                if (colourType != Palette)
                    return;
                paletteSize = static_cast<int>(chunkData.size() / 3);
                for (int i = 0; i < paletteSize; ++i)
                {
                    std::memcpy(&palette[i * 4], &chunkData[i * 3], 3);
                    palette[i * 4 + 3] = 255;
                }
            }

            void readTransparency()
            {
                transparencyRead = true;
                const std::size_t length = chunkData.size();
                switch (colourType)
                {
                case Palette:
                    if (!paletteRead || length > static_cast<std::size_t>(paletteSize))
                        fail(PngFailure::Corrupt, "bad tRNS chunk");
                    for (std::size_t i = 0; i < length; ++i)
                        palette[i * 4 + 3] = chunkData[i];
                    break;
                case Grey:
                    if (length != 2)
                        fail(PngFailure::Corrupt, "bad tRNS chunk");
                    transparentKey[0] = (chunkData[0] << 8) | chunkData[1];
                    break;
                case Rgb:
                    if (length != 6)
                        fail(PngFailure::Corrupt, "bad tRNS chunk");
                    for (int i = 0; i < 3; ++i)
                        transparentKey[i] = (chunkData[2 * i] << 8) | chunkData[2 * i + 1];
                    break;
                default:
                    // Images with an alpha channel carry their own transparency.
                    return;
                }
                hasTransparency = true;
                ++fileChannels;
            }

            std::size_t rowBytes(std::uint32_t pixels) const
            {
                return static_cast<std::size_t>((std::uint64_t(pixels) * bitsPerPixel + 7) / 8);
            }

            /// Before the first image data: the picture's size is known from here on. Its
            /// memory is only reserved (the system hands out pages as rows are written), the
            /// scanline buffers are made and the inflater is started.
            void startImageData()
            {
                const int outChannels = channels == 0 ? fileChannels : channels;
                image.width = static_cast<int>(width);
                image.height = static_cast<int>(height);
                image.channels = outChannels;
                image.fileChannels = fileChannels;
                rowStride = std::size_t(width) * outChannels;
                if (image.pixels.size() > rowStride * height)
                    image.pixels.resize(rowStride * height);
                image.pixels.reserve(rowStride * height);
                const std::size_t widest = rowBytes(width);
                inflated.resize(widest + 1 + inflateStep + rowPadding);
                pending.resize(imageDataStep + sizeof input);
                currentRow.resize(widest + rowPadding);
                previousRow.resize(widest + rowPadding);
                pairedRow.resize(widest + rowPadding);
                intoPicture = canUnfilterIntoPicture(colourType, bitDepth, hasTransparency, outChannels);
                expanded.resize(std::size_t(width) * fileChannels);
                converted.resize(std::size_t(width) * outChannels);
                if (inflateInit(&stream) != Z_OK)
                    fail(PngFailure::OutOfMemory, "cannot start inflating");
                inflating = true;
#if ZLIB_VERNUM >= 0x1290
                // The stream's sum is checked here, faster than the inflater checks it.
                checksOwnSum = inflateValidate(&stream, 0) == Z_OK;
#endif
                nextPass();
            }

            /// Moves to the next pass that has pixels, pausing at the start of every pass
            /// (passes without pixels included). After the last pass, passIndex is 7.
            void nextPass()
            {
                for (;;)
                {
                    ++passIndex;
                    if (passIndex >= 7 || (!interlaced && passIndex > 0))
                    {
                        passIndex = 7;
                        return;
                    }
                    if (interlaced)
                        startPass();
                    const Pass& pass = currentPass();
                    passColumns = passExtent(width, pass.x0, pass.dx);
                    passRows = passExtent(height, pass.y0, pass.dy);
                    if (passColumns && passRows)
                        break;
                }
                rowLength = rowBytes(passColumns);
                rowInPass = 0;
                std::fill(previousRow.begin(), previousRow.end(), 0);
            }

            /// The limiter call at the start of an interlace pass.
            void startPass()
            {
                if (!interlaced || pausedPasses >= 7)
                    return;
                ++pausedPasses;
                limit();
            }

            const Pass& currentPass() const
            {
                static const Pass whole{0, 0, 1, 1};
                return interlaced ? adam7[passIndex] : whole;
            }

            /// Inflates the image data read and not inflated yet.
            void inflatePending()
            {
                const std::size_t size = pendingFill;
                pendingFill = 0;
                if (size > 0)
                    inflatePiece(pending.data(), size);
            }

            /// Inflates one piece of image data into the buffer of scanlines, up to inflateStep
            /// bytes a call of the inflater, and places every scanline completed.
            void inflatePiece(const unsigned char* data, std::size_t size)
            {
                if (streamEnded)
                    return;
                stream.next_in = const_cast<Bytef*>(data);
                stream.avail_in = static_cast<uInt>(size);
                while (stream.avail_in > 0 && !streamEnded)
                {
                    const bool rowsLeft = passIndex < 7;
                    unsigned char* out = rowsLeft ? inflated.data() + inflatedFill : overflow;
                    const std::size_t room = rowsLeft ? inflated.size() - rowPadding - inflatedFill : sizeof overflow;
                    stream.next_out = out;
                    stream.avail_out = static_cast<uInt>(room);

                    const unsigned char* taken = stream.next_in;
                    const int result = inflate(&stream, Z_BLOCK);
                    const std::size_t written = room - stream.avail_out;
                    if (result == Z_NEED_DICT || result == Z_DATA_ERROR || result == Z_STREAM_ERROR)
                        fail(PngFailure::Corrupt, "bad compressed image data");
                    if (result == Z_MEM_ERROR)
                        fail(PngFailure::OutOfMemory, "out of memory while inflating");
                    if (checksOwnSum)
                        checkSum(out, written, taken, stream.next_in, result == Z_STREAM_END);
                    if (rowsLeft)
                    {
                        inflatedFill += written;
                        takeRows();
                    }
                    else
                    {
                        surplus += written;
                        if (surplus > (1u << 20))
                            fail(PngFailure::Corrupt, "too much image data");
                    }
                    if (result == Z_STREAM_END)
                    {
                        streamEnded = true;
                        break;
                    }
                    // Stopped just before a block that is not past the last one: a new block starts.
                    // The position (bytes taken, bits left over) tells a new boundary from a
                    // second stop at the same one.
                    const bool atBoundary = (stream.data_type & 128) && !(stream.data_type & 64);
                    const std::uint64_t position = std::uint64_t(stream.total_in) * 64 + (stream.data_type & 63);
                    if (atBoundary && position != lastBoundary)
                    {
                        lastBoundary = position;
                        limit();
                    }
                    if (result == Z_BUF_ERROR && written == 0)
                        break;
                }
            }

            /// Adds inflated bytes to the stream's sum and keeps the last four bytes the inflater
            /// took; at the end of the stream those are the sum the stream carries, and a
            /// stream whose sum differs is refused as the inflater would refuse it.
            void checkSum(const unsigned char* output, std::size_t size, const unsigned char* inputFrom,
                          const unsigned char* inputTo, bool ended)
            {
                outputSum = adler32Of(outputSum, output, size);
                const std::size_t taken = std::min<std::size_t>(inputTo - inputFrom, 4);
                for (const unsigned char* byte = inputTo - taken; byte < inputTo; ++byte)
                    lastTaken = (lastTaken << 8) | *byte;
                if (ended && lastTaken != outputSum)
                    fail(PngFailure::Corrupt, "bad compressed image data");
            }

            /// Places every whole scanline in the buffer of inflated data and keeps the start
            /// of the next one. Data past the last scanline counts as surplus.
            void takeRows()
            {
                std::size_t taken = 0;
                while (passIndex < 7 && inflatedFill - taken >= rowLength + 1)
                {
                    const std::size_t length = rowLength + 1;
                    const unsigned char* row = inflated.data() + taken;
                    // Two Paeth rows (or Average rows) of one pass, both here, are undone together.
                    const bool pair = (row[0] == 4 || row[0] == 3) && rowInPass + 1 < passRows &&
                                      inflatedFill - taken >= 2 * length && row[length] == row[0];
                    if (pair && finishRowPair(row, row + length))
                        taken += 2 * length;
                    else
                    {
                        finishRow(row);
                        taken += length;
                    }
                }
                if (passIndex >= 7)
                {
                    surplus += inflatedFill - taken;
                    taken = inflatedFill;
                }
                if (taken > 0)
                {
                    std::memmove(inflated.data(), inflated.data() + taken, inflatedFill - taken);
                    inflatedFill -= taken;
                }
            }

            /// finishRow for two consecutive Paeth (or, undone into the picture, Average)
            /// scanlines of one pass; false, having done nothing, when their pixels do not suit
            /// the paired loops.
            bool finishRowPair(const unsigned char* filtered, const unsigned char* nextFiltered)
            {
                const std::size_t stride = std::max(1, bitsPerPixel / 8);
                if (!hasPixelLoops || (stride != 3 && stride != 4) || (filtered[0] == 3 && !intoPicture))
                    return false;
                limit();
                if (intoPicture)
                {
                    finishRowPairInPicture(filtered[0], filtered + 1, nextFiltered + 1, stride);
                    return true;
                }
                unfilterPaethPair(filtered + 1, nextFiltered + 1, currentRow.data(), pairedRow.data(),
                                  previousRow.data(), rowLength, stride);
                const Pass& pass = currentPass();
                if (interlaced)
                    limit();
                placeRow(currentRow.data(), passColumns, pass, pass.y0 + rowInPass * pass.dy);
                ++rowInPass;
                limit();
                if (interlaced)
                    limit();
                placeRow(pairedRow.data(), passColumns, pass, pass.y0 + rowInPass * pass.dy);
                std::swap(pairedRow, previousRow);
                if (++rowInPass == passRows)
                    nextPass();
                return true;
            }

            /// The rest of finishRowPair for scanlines undone straight into the picture; the
            /// limiter calls fall as for two rows undone one after the other.
            void finishRowPairInPicture(int filter, const unsigned char* in, const unsigned char* nextIn,
                                        std::size_t stride)
            {
#if defined(MIVO_PNG_SIMD)
                if (interlaced)
                    limit();
                const PictureRow row = pictureRow();
                const Pass& pass = currentPass();
                unsigned char* nextOut = rowOfPicture(pass.y0 + (rowInPass + 1) * pass.dy) + std::size_t(pass.x0) * 4;
                limit();
                if (interlaced)
                    limit();
                if (filter == 3)
                    stride == 4 ? placeAveragePair<4>(in, nextIn, row, nextOut)
                                : placeAveragePair<3>(in, nextIn, row, nextOut);
                else
                    stride == 4 ? placePaethPair<4>(in, nextIn, row, nextOut)
                                : placePaethPair<3>(in, nextIn, row, nextOut);
                rowInPass += 2;
                if (rowInPass == passRows)
                    nextPass();
#else
                (void)filter, (void)in, (void)nextIn, (void)stride;
#endif
            }

#if defined(MIVO_PNG_SIMD)
            /// Where the current scanline's pixels and those above them lie in the picture.
            PictureRow pictureRow()
            {
                static const unsigned char zeros[4] = {};
                const Pass& pass = currentPass();
                const std::uint32_t y = pass.y0 + rowInPass * pass.dy;
                PictureRow row;
                row.out = rowOfPicture(y) + std::size_t(pass.x0) * 4;
                row.outStep = std::size_t(pass.dx) * 4;
                row.up = rowInPass == 0 ? zeros : row.out - std::size_t(pass.dy) * rowStride;
                row.upStep = rowInPass == 0 ? 0 : row.outStep;
                row.pixels = passColumns;
                return row;
            }
#endif

            /// finishRow for a scanline undone straight into the picture.
            void finishRowInPicture(const unsigned char* filtered)
            {
#if defined(MIVO_PNG_SIMD)
                if (filtered[0] > 4)
                    fail(PngFailure::Corrupt, "unknown scanline filter");
                if (interlaced)
                    limit();
                const PictureRow row = pictureRow();
                if (bitsPerPixel == 32)
                    unfilterIntoPicture<4>(filtered[0], filtered + 1, row);
                else
                    unfilterIntoPicture<3>(filtered[0], filtered + 1, row);
                if (++rowInPass == passRows)
                    nextPass();
#else
                (void)filtered;
#endif
            }

            /// Undoes the filter of one inflated scanline (filter byte first) and places its pixels.
            void finishRow(const unsigned char* filtered)
            {
                limit();
                if (intoPicture)
                {
                    finishRowInPicture(filtered);
                    return;
                }
                const Pass& pass = currentPass();
                const std::size_t stride = std::max(1, bitsPerPixel / 8);
                unfilterRow(filtered[0], filtered + 1, currentRow.data(), previousRow.data(), rowLength, stride);
                // An interlaced image pauses again for every row it copies out of a pass.
                if (interlaced)
                    limit();
                placeRow(currentRow.data(), passColumns, pass, pass.y0 + rowInPass * pass.dy);
                std::swap(currentRow, previousRow);
                if (++rowInPass == passRows)
                    nextPass();
            }

            /// Makes the picture reach past row y. Rows of a plain image come in order and are
            /// appended one at a time; the first pass of an interlaced image reaches down the
            /// whole picture, so it grows to each row it writes. Memory is reserved already:
            /// growing never moves the pixels.
            unsigned char* rowOfPicture(std::uint32_t y)
            {
                const std::size_t end = (std::size_t(y) + 1) * rowStride;
                if (image.pixels.size() < end)
                    image.pixels.resize(end);
                return image.pixels.data() + std::size_t(y) * rowStride;
            }

            /// Expands one unfiltered scanline to 8-bit channels and writes it into the image.
            void placeRow(const unsigned char* scanline, std::uint32_t columns, const Pass& pass, std::uint32_t y)
            {
                const std::size_t outChannels = static_cast<std::size_t>(image.channels);
                unsigned char* target = rowOfPicture(y) + std::size_t(pass.x0) * outChannels;
                const bool direct = pass.dx == 1 && image.channels == fileChannels;
                if (direct)
                {
                    expandRow(scanline, columns, target);
                    return;
                }
                // 8-bit samples without a key are the pixels already.
                const bool expanding = colourType == Palette || bitDepth != 8 || hasTransparency;
                const unsigned char* pixels = scanline;
                if (expanding)
                {
                    expandRow(scanline, columns, expanded.data());
                    pixels = expanded.data();
                }
                if (pass.dx == 1)
                {
                    convertPixels(pixels, fileChannels, target, image.channels, columns);
                    return;
                }
                // A pass of an interlaced image: its pixels go to every dx-th column.
                const unsigned char* source = pixels;
                if (fileChannels != image.channels)
                {
                    convertPixels(pixels, fileChannels, converted.data(), image.channels, columns);
                    source = converted.data();
                }
                const std::size_t step = std::size_t(pass.dx) * outChannels;
                if (outChannels == 4)
                {
                    for (std::uint32_t x = 0; x < columns; ++x)
                        std::memcpy(target + x * step, source + std::size_t(x) * 4, 4);
                    return;
                }
                for (std::uint32_t x = 0; x < columns; ++x)
                    std::memcpy(target + x * step, source + x * outChannels, outChannels);
            }

            /// The sample at `index` of a scanline of `bitDepth`-bit samples.
            unsigned sample(const unsigned char* scanline, std::size_t index) const
            {
                switch (bitDepth)
                {
                case 8:
                    return scanline[index];
                case 16:
                    return (unsigned(scanline[2 * index]) << 8) | scanline[2 * index + 1];
                default:
                {
                    const std::size_t bit = index * bitDepth;
                    const unsigned shift = 8 - bitDepth - static_cast<unsigned>(bit % 8);
                    return (scanline[bit / 8] >> shift) & ((1u << bitDepth) - 1);
                }
                }
            }

            /// A sample brought to 8 bits: 16-bit samples keep their high byte, grey samples
            /// of 1, 2 and 4 bits are stretched to 0..255.
            unsigned char toByte(unsigned value) const
            {
                if (bitDepth == 16)
                    return static_cast<unsigned char>(value >> 8);
                static const unsigned scale[9] = {0, 255, 85, 0, 17, 0, 0, 0, 1};
                return static_cast<unsigned char>(value * scale[bitDepth]);
            }

            /// Writes `columns` pixels of `fileChannels` 8-bit channels from a scanline.
            void expandRow(const unsigned char* scanline, std::uint32_t columns, unsigned char* out) const
            {
                if (colourType == Palette)
                {
                    for (std::uint32_t x = 0; x < columns; ++x, out += fileChannels)
                        std::memcpy(out, &palette[sample(scanline, x) * 4], fileChannels);
                    return;
                }
                if (bitDepth == 8 && !hasTransparency)
                {
                    std::memcpy(out, scanline, std::size_t(columns) * fileChannels);
                    return;
                }
                for (std::uint32_t x = 0; x < columns; ++x)
                {
                    bool keyed = hasTransparency;
                    for (int s = 0; s < samplesPerPixel; ++s)
                    {
                        const unsigned value = sample(scanline, std::size_t(x) * samplesPerPixel + s);
                        keyed = keyed && value == transparentKey[s];
                        *out++ = toByte(value);
                    }
                    if (hasTransparency)
                        *out++ = keyed ? 0 : 255;
                }
            }

            ByteSource& source;
            float budget;
            float slot;
            Timer& timer;
            PngImage& image;
            int channels = 0;

            bool headerRead = false;
            bool paletteRead = false;
            bool transparencyRead = false;
            int imageDataState = 0; ///< 0 none yet, 1 inside the IDAT run, 2 after it
            std::vector<unsigned char> chunkData;
            unsigned char input[1 << 16];

            std::uint32_t width = 0;
            std::uint32_t height = 0;
            int bitDepth = 0;
            int colourType = 0;
            bool interlaced = false;
            int samplesPerPixel = 0;
            int bitsPerPixel = 0;
            int fileChannels = 0;

            /// RGBA entries; indices past the file's palette stay opaque black.
            unsigned char palette[256 * 4] = {};
            int paletteSize = 0;
            bool hasTransparency = false;
            unsigned transparentKey[3] = {};

            // The inflater and where its output stands.
            z_stream stream;
            bool inflating = false;
            bool streamEnded = false;
            std::uint64_t lastBoundary = UINT64_MAX;
            bool checksOwnSum = false;    ///< the inflater leaves the stream's sum to checkSum
            std::uint32_t outputSum = 1;  ///< Adler-32 of the bytes inflated so far
            std::uint32_t lastTaken = 0;  ///< the last four bytes the inflater took, in order
            std::size_t surplus = 0;
            unsigned char overflow[4096];

            // Where the scanlines stand; the last one unfiltered and the one above it.
            int passIndex = -1;      ///< 7 once every row of every pass is placed
            int pausedPasses = 0;    ///< passes whose start has paused (interlaced images)
            std::uint32_t passColumns = 0;
            std::uint32_t passRows = 0;
            std::uint32_t rowInPass = 0;
            std::size_t rowLength = 0; ///< bytes of a scanline of the pass, without the filter byte
            /// Inflated scanlines (filter byte first) not placed yet, the last one partial.
            std::vector<unsigned char> inflated;
            std::size_t inflatedFill = 0;
            /// Bytes the inflater may write at one call: large enough for its fast loop, and
            /// for most of its copies to come from its output rather than its window.
            static const std::size_t inflateStep = 1u << 17;
            /// Image data read and checked, waiting for the inflater: the data of consecutive
            /// IDAT chunks joined, because the inflater is slower at every call that starts
            /// with little input (the usual IDAT chunk holds 8 KiB).
            std::vector<unsigned char> pending;
            std::size_t pendingFill = 0;
            /// Bytes of image data that wait before the inflater takes them.
            static const std::size_t imageDataStep = 1u << 18;
            std::size_t rowStride = 0; ///< bytes of a row of the picture
            std::vector<unsigned char> currentRow;
            std::vector<unsigned char> previousRow;
            std::vector<unsigned char> pairedRow; ///< the second row of a pair undone together
            /// Scanlines are undone straight into the picture, with no row buffer between.
            bool intoPicture = false;
            std::vector<unsigned char> expanded;
            std::vector<unsigned char> converted;
        };

        /// Runs one decode; on failure empties the image and returns the reason.
        PngFailure decode(ByteSource& source, int requestedChannels, PngImage& image, float budget, float slot,
                          Timer& timer, std::string& message)
        {
            // The pixel memory of an image decoded before is kept for this one, its bytes too:
            // a successful decode writes every byte of its picture, and the bytes kept need
            // no clearing when the picture grows over them.
            std::vector<unsigned char> pixels;
            pixels.swap(image.pixels);
            image = PngImage();
            image.pixels.swap(pixels);
            message.clear();
            try
            {
                // The job is large (its read buffer, the inflater's state): off the stack.
                std::unique_ptr<PngDecodeJob> job(new PngDecodeJob(source, budget, slot, timer, image));
                job->run(requestedChannels);
                return PngFailure::None;
            }
            catch (const DecodeError& error)
            {
                message = error.message;
                image = PngImage();
                return error.failure;
            }
            catch (const std::bad_alloc&)
            {
                message = "out of memory";
                image = PngImage();
                return PngFailure::OutOfMemory;
            }
        }
    }

    ThrottledPngDecoder::ThrottledPngDecoder(float budget, float slot, Timer& timer)
        : budget(budget), slot(slot), timer(timer), failure(PngFailure::None)
    {
    }

    bool ThrottledPngDecoder::decodeFile(const std::string& path, int requestedChannels, PngImage& image)
    {
        FileCloser closer{std::fopen(path.c_str(), "rb")};
        if (!closer.file)
        {
            image = PngImage();
            failure = PngFailure::CannotOpen;
            errorMessage = "cannot open the file";
            return false;
        }
        ByteSource source(closer.file);
        failure = decode(source, requestedChannels, image, budget, slot, timer, errorMessage);
        return failure == PngFailure::None;
    }

    bool ThrottledPngDecoder::decodeMemory(const void* data, std::size_t size, int requestedChannels, PngImage& image)
    {
        ByteSource source(static_cast<const unsigned char*>(data), data ? size : 0);
        failure = decode(source, requestedChannels, image, budget, slot, timer, errorMessage);
        return failure == PngFailure::None;
    }

    bool ThrottledPngDecoder::hasPngSignature(const std::string& path)
    {
        FileCloser closer{std::fopen(path.c_str(), "rb")};
        unsigned char signature[8];
        return closer.file && std::fread(signature, 1, 8, closer.file) == 8 &&
               std::memcmp(signature, pngSignature, 8) == 0;
    }

    PngFailure ThrottledPngDecoder::getFailure() const
    {
        return failure;
    }

    const std::string& ThrottledPngDecoder::getErrorMessage() const
    {
        return errorMessage;
    }
}
