#ifndef PLATFORM_VIDEO_YCBCRTORGBA_H
#define PLATFORM_VIDEO_YCBCRTORGBA_H

#include <cstdint>

namespace platform
{
    /// One plane of 8-bit samples, rows top down.
    struct SamplePlane
    {
        const std::uint8_t* data;
        int stride; ///< bytes from one row to the next
        int width;
        int height;
    };

    /// A decoded video frame: the Y', Cb and Cr planes of the whole frame, chroma halved across
    /// when chromaShiftX is 1 and down when chromaShiftY is 1 (4:2:0 halves both, 4:2:2 across
    /// only, 4:4:4 neither), and the picture to show inside it.
    struct YCbCrFrame
    {
        SamplePlane planes[3];
        int chromaShiftX;
        int chromaShiftY;
        int pictureX;
        int pictureY;
        int pictureWidth;
        int pictureHeight;
    };

    /// True when every sample the picture needs lies inside its plane.
    bool pictureFitsPlanes(const YCbCrFrame& frame);

    /// Converts the picture from studio-range BT.601 Y'CbCr to opaque RGBA, pictureWidth * 4
    /// bytes a row, rows top down. Each pixel takes the chroma sample that covers it in the
    /// frame, so odd picture offsets keep luma and chroma together. The frame must fit its
    /// planes (pictureFitsPlanes).
    void convertYCbCrToRgba(const YCbCrFrame& frame, std::uint8_t* rgba);
}

#endif
