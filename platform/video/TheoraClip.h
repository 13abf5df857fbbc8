#ifndef PLATFORM_VIDEO_THEORACLIP_H
#define PLATFORM_VIDEO_THEORACLIP_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <theora/theoradec.h>

#include "platform/video/OggStreamReader.h"
#include "platform/video/VorbisTrack.h"

namespace platform
{
    /// An Ogg Theora clip held in memory, with its Vorbis sound when it has one: the frames
    /// are decoded one after the other and converted to RGBA on request.
    ///
    /// open() reads the whole file once: it refuses a file whose pages do not check out, that
    /// ends early, or whose picture is larger than maxFrameSide a side or maxFramePixels in
    /// all, before the decoder allocates anything for it. Frame k lasts from k / fps to
    /// (k + 1) / fps seconds.
    ///
    /// The video half (frames, rewind) belongs to one thread; the sound track may be read by
    /// another, as long as nobody rewinds it meanwhile.
    class TheoraClip
    {
    public:
        static constexpr int maxFrameSide = 4096;
        static constexpr int maxFramePixels = 4096 * 2304;

        TheoraClip();
        ~TheoraClip();
        TheoraClip(const TheoraClip&) = delete;
        TheoraClip& operator=(const TheoraClip&) = delete;

        /// Takes the file's bytes and reads its headers. False, with a one-line reason in
        /// getError(), on any fault; the clip is then empty.
        bool open(std::vector<std::uint8_t> bytes);

        bool isOpen() const { return decoder != nullptr; }
        const std::string& getError() const { return error; }

        /// The picture's size in pixels (the frame may be larger, padded to whole blocks).
        unsigned getWidth() const { return info.pic_width; }
        unsigned getHeight() const { return info.pic_height; }
        /// Number of frames, counting repeated ones.
        int getFrameCount() const { return frameCount; }
        double getFramesPerSecond() const;
        /// Length in seconds: the frame count over the frame rate.
        double getDuration() const;

        /// Index of the frame decoded last, -1 before the first.
        int getFrameIndex() const { return frameIndex; }
        /// Decodes the next frame; false when every frame has been decoded. A damaged frame
        /// counts, and leaves the picture as it was.
        bool decodeNextFrame();
        /// Writes the picture of the frame decoded last as RGBA, getWidth() * 4 bytes a row;
        /// opaque black before any frame has decoded.
        void convertFrame(std::uint8_t* rgba);
        /// Back to the start: the next frame decoded is frame 0. Leaves the sound alone.
        void rewind();

        /// The clip's sound, or null when it has none.
        VorbisTrack* getSound() { return sound.get(); }

    private:
        bool fail(const std::string& reason);
        bool readHeaders(th_setup_info*& setup);
        bool checkFrameSize();
        void clear();

        std::vector<std::uint8_t> bytes;
        std::unique_ptr<OggStreamReader> video;
        std::unique_ptr<VorbisTrack> sound;
        th_info info;
        th_comment comment;
        th_dec_ctx* decoder = nullptr;
        int frameCount = 0;
        int frameIndex = -1;
        bool hasPicture = false;
        std::string error;
    };
}

#endif
