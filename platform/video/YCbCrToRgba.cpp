#include "platform/video/YCbCrToRgba.h"

#include <algorithm>
#include <cstring>
#include <vector>

// The row loop is built twice on x86-64, for AVX2 and for any processor, and the loader picks
// the one the machine runs: AVX2 has the 32-bit multiplies and bounds that the loop needs.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VIDEO_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VIDEO_VECTOR_CLONES
#endif

namespace platform
{
    namespace
    {
        // The conversion works in fixed point with this many fractional bits.
        const int fractionBits = 16;
        const int one = 1 << fractionBits;

        // Studio range (Y' 16..235, Cb and Cr 16..240 around 128) widened to full range.
        const int lumaScale = int(1.164383 * one + 0.5);
        const int redFromCr = int(1.596027 * one + 0.5);
        const int greenFromCb = int(0.391762 * one + 0.5);
        const int greenFromCr = int(0.812968 * one + 0.5);
        const int blueFromCb = int(2.017232 * one + 0.5);

        inline std::uint32_t toByte(int value)
        {
            return static_cast<std::uint32_t>(std::clamp(value, 0, (256 << fractionBits) - 1) >> fractionBits);
        }

        /// One row of pixels from samples of full resolution. Plain arithmetic over three
        /// arrays of the same length, each pixel stored as one 32-bit word: the compiler turns
        /// it into vector code.
        VIDEO_VECTOR_CLONES void convertRow(const std::uint8_t* luma, const std::uint8_t* cb, const std::uint8_t* cr,
                                            int width, std::uint8_t* out)
        {
            for (int i = 0; i < width; ++i)
            {
                // The half added to luma rounds every sum to the nearest integer.
                const int y = (luma[i] - 16) * lumaScale + one / 2;
                const int u = cb[i] - 128, v = cr[i] - 128;
                const std::uint32_t pixel = toByte(y + redFromCr * v) |
                                            toByte(y - greenFromCb * u - greenFromCr * v) << 8 |
                                            toByte(y + blueFromCb * u) << 16 | 0xff000000u;
                std::memcpy(out + 4 * i, &pixel, 4);
            }
        }

        /// The chroma samples of one row of the picture, one for each pixel: the sample that
        /// covers pixel i sits at (firstX + i) >> shiftX of the plane's row.
        void widenRow(const std::uint8_t* samples, int firstX, int shiftX, int width, std::uint8_t* out)
        {
            if (shiftX == 0)
            {
                std::copy(samples + firstX, samples + firstX + width, out);
                return;
            }
            // A picture starting at an odd column begins with the second half of a pair.
            int i = 0;
            if (firstX & 1)
                out[i++] = samples[firstX >> 1];
            const std::uint8_t* pairs = samples + ((firstX + i) >> 1);
            const int pairCount = (width - i) / 2;
            for (int k = 0; k < pairCount; ++k)
            {
                out[i + 2 * k] = pairs[k];
                out[i + 2 * k + 1] = pairs[k];
            }
            if ((width - i) & 1)
                out[width - 1] = pairs[pairCount];
        }

        bool planeCovers(const SamplePlane& plane, int right, int bottom)
        {
            return plane.data && plane.stride >= plane.width && right <= plane.width && bottom <= plane.height;
        }
    }

    bool pictureFitsPlanes(const YCbCrFrame& f)
    {
        if (f.pictureX < 0 || f.pictureY < 0 || f.pictureWidth <= 0 || f.pictureHeight <= 0)
            return false;
        if (f.chromaShiftX < 0 || f.chromaShiftX > 1 || f.chromaShiftY < 0 || f.chromaShiftY > 1)
            return false;
        const int right = f.pictureX + f.pictureWidth, bottom = f.pictureY + f.pictureHeight;
        const int chromaRight = ((right - 1) >> f.chromaShiftX) + 1, chromaBottom = ((bottom - 1) >> f.chromaShiftY) + 1;
        return planeCovers(f.planes[0], right, bottom) && planeCovers(f.planes[1], chromaRight, chromaBottom) &&
               planeCovers(f.planes[2], chromaRight, chromaBottom);
    }

    void convertYCbCrToRgba(const YCbCrFrame& f, std::uint8_t* rgba)
    {
        static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a pixel's word holds R in its lowest byte");
        std::vector<std::uint8_t> cb(std::size_t(f.pictureWidth)), cr(cb.size());
        int widenedRow = -1;
        for (int row = 0; row < f.pictureHeight; ++row)
        {
            const int y = f.pictureY + row;
            // Rows of 4:2:0 share their chroma two by two: widen it once for both.
            const int chromaRow = y >> f.chromaShiftY;
            if (chromaRow != widenedRow)
            {
                widenRow(f.planes[1].data + std::size_t(chromaRow) * f.planes[1].stride, f.pictureX, f.chromaShiftX,
                         f.pictureWidth, cb.data());
                widenRow(f.planes[2].data + std::size_t(chromaRow) * f.planes[2].stride, f.pictureX, f.chromaShiftX,
                         f.pictureWidth, cr.data());
                widenedRow = chromaRow;
            }
            const std::uint8_t* luma = f.planes[0].data + std::size_t(y) * f.planes[0].stride + f.pictureX;
            convertRow(luma, cb.data(), cr.data(), f.pictureWidth, rgba + std::size_t(row) * f.pictureWidth * 4);
        }
    }
}
