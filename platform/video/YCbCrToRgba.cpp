#include "platform/video/YCbCrToRgba.h"

#include <algorithm>
#include <cmath>

namespace platform
{
    namespace
    {
        // The conversion works in fixed point with this many fractional bits.
        const int fractionBits = 16;

        /// Each sample's share of each colour, with studio range (Y' 16..235, Cb and Cr
        /// 16..240 around 128) widened to full range.
        struct ConversionTables
        {
            int luma[256];
            int redFromCr[256];
            int greenFromCb[256];
            int greenFromCr[256];
            int blueFromCb[256];

            ConversionTables()
            {
                const double one = double(1 << fractionBits);
                for (int v = 0; v < 256; ++v)
                {
                    // The half added to luma rounds every sum to the nearest integer.
                    luma[v] = int(std::lround(1.164383 * (v - 16) * one + one / 2));
                    redFromCr[v] = int(std::lround(1.596027 * (v - 128) * one));
                    greenFromCb[v] = int(std::lround(-0.391762 * (v - 128) * one));
                    greenFromCr[v] = int(std::lround(-0.812968 * (v - 128) * one));
                    blueFromCb[v] = int(std::lround(2.017232 * (v - 128) * one));
                }
            }
        };

        const ConversionTables& tables()
        {
            static const ConversionTables instance;
            return instance;
        }

        inline std::uint8_t toByte(int value)
        {
            return static_cast<std::uint8_t>(std::clamp(value, 0, (256 << fractionBits) - 1) >> fractionBits);
        }

        /// One row of the picture; the chroma shift is a template argument so that the
        /// compiler sees the pairing of pixels.
        template <int shiftX>
        void convertRow(const ConversionTables& t, const std::uint8_t* luma, const std::uint8_t* cb,
                        const std::uint8_t* cr, int firstX, int width, std::uint8_t* out)
        {
            for (int i = 0; i < width; ++i)
            {
                const int c = (firstX + i) >> shiftX;
                const int y = t.luma[luma[i]];
                out[4 * i] = toByte(y + t.redFromCr[cr[c]]);
                out[4 * i + 1] = toByte(y + t.greenFromCb[cb[c]] + t.greenFromCr[cr[c]]);
                out[4 * i + 2] = toByte(y + t.blueFromCb[cb[c]]);
                out[4 * i + 3] = 255;
            }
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
        const ConversionTables& t = tables();
        for (int row = 0; row < f.pictureHeight; ++row)
        {
            const int y = f.pictureY + row;
            const std::uint8_t* luma = f.planes[0].data + std::size_t(y) * f.planes[0].stride + f.pictureX;
            const std::uint8_t* cb = f.planes[1].data + std::size_t(y >> f.chromaShiftY) * f.planes[1].stride;
            const std::uint8_t* cr = f.planes[2].data + std::size_t(y >> f.chromaShiftY) * f.planes[2].stride;
            std::uint8_t* out = rgba + std::size_t(row) * f.pictureWidth * 4;
            if (f.chromaShiftX)
                convertRow<1>(t, luma, cb, cr, f.pictureX, f.pictureWidth, out);
            else
                convertRow<0>(t, luma, cb, cr, f.pictureX, f.pictureWidth, out);
        }
    }
}
