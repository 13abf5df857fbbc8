#ifndef MIVOM_ANIMATION_H
#define MIVOM_ANIMATION_H

#include <fstream>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "Resources/Resource.h"
#include "utils/Scriptable.h"
#include "utils/SharedCountedHandle.h"

namespace mivom
{
    class AnimationFrame;

    /// A named, ordered set of frames with a loop count: a resource of the data manager
    /// and a script object. It is read from an animation file (the "infoAnim" file of an
    /// animation folder), from an "Animation" block of a script, or built by the atlas
    /// reader, and written back. Playback lives in AnimationState: every sprite keeps its
    /// own state over a shared animation.
    ///
    /// The file form:
    ///     Animation walk
    ///     {
    ///     loops -1
    ///     Frame 2
    ///     {
    ///     img/w0.png -1 -1 -1 80
    ///     img/w1.png -1 -1 -1 80
    ///     }
    ///     }
    /// Frame images are relative to the file's directory.
    class Animation : public tools::Scriptable, public Resource
    {
    public:
        /// No frames, named "DefaultAnimation", endless.
        Animation();

        /// Reads the file at path (or path + "/infoAnim"); the name comes from the file.
        explicit Animation(const std::string& path);

        /// Copies everything but the source path (a copy is written as an inline block);
        /// every frame becomes a plain frame showing the same image as a whole.
        Animation(const Animation& other);

        /// Deletes the frames, which let their images go.
        ~Animation() override;

        Animation* clone() const override;

        /// Sets hasFrames when there are frames.
        void onLoaded() override;

        /// "AnimationFromFile" and the source path for an animation read from a file,
        /// else the whole block.
        void writeBody(std::ostream& stream) override;

        /// The body reader: settings, then the frame list, up to the block's "}".
        void readBody(std::istream& stream) override;

        /// Only the key "Animation" (the block header) counts: its value is the name.
        void setValue(const std::string& key, const std::string& value) override;

        bool hasFrames() const { return framesLoaded; }

        /// True when the frame count is 0.
        bool isEmpty() const { return frameCount == 0; }
        int getFrameCount() const { return frameCount; }

        /// Plays: negative endless, 0 none.
        int getLoops() const { return loops; }
        void setLoops(int count) { loops = count; }

        /// Duration given to frames added later, when positive (ms).
        float getDefaultFrameDuration() const { return defaultFrameDuration; }
        void setDefaultFrameDuration(float milliseconds) { defaultFrameDuration = milliseconds; }

        std::string getName() const { return name; }
        void setName(const std::string& animationName);

        std::string getSourcePath() const { return sourcePath; }
        std::string getBaseDirectory() const { return baseDirectory; }

        /// The frames by index. Frames changed through this reference are looked up through
        /// the map from then on (the frame table is not kept up to date).
        std::map<int, AnimationFrame*>& getFrames();
        const std::map<int, AnimationFrame*>& getFrames() const { return frames; }

        int getFirstFrameIndex() const { return firstFrameIndex; }

        /// First frame index + frame count - 1.
        int getLastFrameIndex() const { return firstFrameIndex + frameCount - 1; }

        /// The frame, or null after printing "frame inexistant".
        AnimationFrame* getFrame(int index) const;

        /// The frame's duration in whole milliseconds; 0 when it is missing.
        int getFrameDuration(int index) const;

        /// A copy of the frame's image handle; empty when it is missing.
        tools::SharedCountedHandle<Resource> getFrameImage(int index) const;

        /// The size of the frame's image texture; 0 when there is none.
        int getFrameWidth(int index) const;
        int getFrameHeight(int index) const;

        /// The frame's image path; empty when it is missing.
        std::string getFrameImagePath(int index) const;

        /// Takes the frame under the index unless the index is taken (the caller then
        /// keeps the frame). A positive default duration is given to the frame either way.
        bool addFrame(int index, AnimationFrame* frame);

        /// A plain frame of the image at path (relative to the working directory), added
        /// under the frame count; false, keeping nothing, when the image cannot be had.
        bool appendFrame(const std::string& path, float duration, int red, int green, int blue);

        /// Deletes that frame; false when there is none.
        bool removeFrame(int index);
        bool removeFrame(AnimationFrame* frame);

        /// Replaces every frame by a plain copy (duration, colour, image, path) of the
        /// sources, under their own indexes; the flag is handed to the frames' setImage.
        void setFrames(const std::map<int, AnimationFrame*>& sources, bool flag);

        /// The same from an array, under the indexes 0 to count - 1.
        void setFrames(AnimationFrame* const* sources, int count, bool flag);

        /// Reads an animation file; false only when neither path nor path + "/infoAnim"
        /// opens as a file.
        bool loadFromFile(const std::string& path);

        /// Writes the animation as a file (its folders made first).
        bool saveToFile(const std::string& path);

    private:
        Animation& operator=(const Animation&) = delete;

        /// Deletes every frame.
        void deleteFrames();

        /// Rebuilds the frame table after the frames changed.
        void indexFrames();

        /// The frame under the index, or null: through the table when it is valid.
        AnimationFrame* findFrame(int index) const;

        std::map<int, AnimationFrame*> frames;
        std::string name;
        std::string sourcePath;
        std::string baseDirectory;
        bool framesLoaded;
        int frameCount;
        int loops;
        int firstFrameIndex;
        float defaultFrameDuration;
        /// The frames again, by index - tableBase (null for a missing index), so that the
        /// per-frame look-ups of playback read one array instead of walking the map. It
        /// covers every index from the first to the last one when the map is that dense.
        std::vector<AnimationFrame*> frameTable;
        int tableBase;
        bool tableValid;
    };

    /// Opens path as a file, or else path + "/infoAnim" (an animation folder); a folder
    /// never opens as a file and "\\" is read as "/". openedPath, when given, receives the
    /// path that opened.
    bool openAnimationFile(std::ifstream& file, const std::string& path, std::string* openedPath = nullptr);

    /// The name an animation file declares on its first line ("Animation name"), or ""
    /// when the file (or path + "/infoAnim") cannot be read or declares none.
    std::string readAnimationName(const std::string& path);

    /// The block body: sheet settings, loops, the frame count and the frame list.
    std::ostream& operator<<(std::ostream& stream, const Animation& animation);
}

#endif
