/*
 * Holds an animation as a map from index to owned frame, read from and written to a text block.
 * loadFromFile finds the file, notes its folder for the frame images and hands the body to
 * readBody, whose WordReader supplies the words of the frame lines; saveToFile and writeBody go
 * back through operator<<. Lookups use frameTable, a flat copy of the map, so code that changes
 * the map must call indexFrames afterwards, and findFrame falls back to the map while the table is
 * invalid. The animation deletes its frames on removal, replacement and destruction.
 */
#include "Resources/Animation.h"

#include <algorithm>

#include "Geometry/FloatHelpers.h"
#include "Resources/AnimationFrame.h"
#include "Resources/DataPath.h"
#include "Resources/Image.h"
#include "Resources/SpriteSheetAnimationFrame.h"
#include "utils/FileUtils.h"
#include "utils/Logger.h"
#include "utils/StringTools.h"

namespace mivom
{
    namespace
    {
        /// Words of a body, with one word of look-ahead: a frame line's value that is not a
        /// number is put back, so that a line missing its values never swallows the next
        /// frame's path or the end of the frame list.
        class WordReader
        {
        public:
            explicit WordReader(std::istream& stream) : stream(stream) {}

            bool next(std::string& word)
            {
                if (!pending.empty())
                {
                    word.swap(pending);
                    pending.clear();
                    return true;
                }
                return static_cast<bool>(stream >> word);
            }

            /// Reads a number; false at the end of the input or for a word that is not one,
            /// which is put back (value then keeps what it held).
            template <class T>
            bool nextNumber(T& value)
            {
                std::string word;
                if (!next(word))
                    return false;
                if (tools::fromString(value, word))
                    return true;
                // For "a.png b.png", the colour and then the duration both try "b.png" and put it
                // back, so the main loop still gets it as the next path.
                pending = word;
                return false;
            }

        private:
            std::istream& stream;
            std::string pending;
        };

        /// The frame of frame line k of a list: a grid cell of the page for a sprite sheet.
        AnimationFrame* makeFrame(bool spriteSheet, int k)
        {
            if (spriteSheet)
                return new SpriteSheetAnimationFrame(k);
            return new AnimationFrame();
        }

        /// Places a sprite-sheet frame on cell k of an nx by ny grid over its page, row by row.
        void placeInGrid(SpriteSheetAnimationFrame& frame, int k, int nx, int ny)
        {
            const mivop::Vector2<int> pageSize = frame.AnimationFrame::getFrameSize();
            // Missing or zero counts take the page as one cell.
            const int columns = nx > 0 ? nx : 1;
            const int rows = ny > 0 ? ny : 1;
            // Integer division drops the remainder: a page 100 wide in 3 columns has cells of 33,
            // and the last pixel column belongs to none.
            const int cellWidth = pageSize.getX() / columns;
            const int cellHeight = pageSize.getY() / rows;
            // Cells are counted along a row first: on a 256 by 128 page of 4 by 2 cells, each 64
            // by 64, k = 5 is column 1, row 1, at (64, 64).
            frame.setSheetPosition(mivop::Vector2<int>(cellWidth * (k % columns), cellHeight * (k / columns)));
            frame.setSize(mivop::Vector2<int>(cellWidth, cellHeight));
            frame.setOriginalSize(mivop::Vector2<int>(cellWidth, cellHeight));
            frame.updateTextureRect();
        }

        /// Writes the animation as a named block of its own.
        void writeBlock(std::ostream& stream, const Animation& animation)
        {
            stream << "Animation " << animation.getName() << std::endl << "{" << std::endl << animation << "}"
                   << std::endl;
        }
    }

    // The table starts valid and empty, matching the empty map, so a lookup on a new animation
    // finds nothing. A default duration of -1 leaves the frames' own durations alone, as addFrame
    // applies only a positive one.
    Animation::Animation()
        : name("DefaultAnimation"),
          framesLoaded(false),
          frameCount(0),
          loops(-1),
          firstFrameIndex(0),
          defaultFrameDuration(-1.f),
          tableBase(0),
          tableValid(true)
    {
        Resource::setName(name);
    }

    Animation::Animation(const std::string& path) : Animation()
    {
        // The default name is dropped before loading, so the name stays empty unless the file
        // gives one. A file that cannot be opened is only logged: the object still exists, with no
        // frames.
        setName(std::string());
        sourcePath = path;
        Resource::setPath(path);
        loadFromFile(path);
    }

    // Copies the frames themselves, since both animations delete theirs; the images are taken over
    // by handle. Each copy is a plain AnimationFrame, also for a sprite-sheet source. The table is
    // not copied, as its pointers belong to the other animation, and is built at the end.
    Animation::Animation(const Animation& other)
        : tools::Scriptable(other),
          Resource(other),
          name(other.name),
          baseDirectory(other.baseDirectory),
          framesLoaded(other.framesLoaded),
          frameCount(other.frameCount),
          loops(other.loops),
          firstFrameIndex(other.firstFrameIndex),
          defaultFrameDuration(other.defaultFrameDuration),
          tableBase(0),
          tableValid(true)
    {
        for (const auto& entry : other.frames)
        {
            const AnimationFrame& source = *entry.second;
            AnimationFrame* frame = new AnimationFrame();
            frame->setImagePath(source.getImagePath());
            frame->setDuration(source.getDuration());
            frame->setTransparencyColor(source.getTransparencyRed(), source.getTransparencyGreen(),
                                        source.getTransparencyBlue());
            frame->setImage(source.getImage());
            // The copy shows its image whole, as a frame read from its path would.
            if (!frame->getImage().get() && !source.getImagePath().empty())
                frame->loadImage(source.getImagePath(), baseDirectory);
            else if (const Image* image = frame->getImage().getImage())
                frame->setTextureRect(sf::IntRect(0, 0, static_cast<int>(image->getSize().x),
                                                  static_cast<int>(image->getSize().y)));
            frames.insert(std::make_pair(entry.first, frame));
        }
        indexFrames();
    }

    Animation::~Animation()
    {
        deleteFrames();
    }

    Animation* Animation::clone() const
    {
        return new Animation(*this);
    }

    void Animation::onLoaded()
    {
        if (!frames.empty())
            framesLoaded = true;
    }

    void Animation::writeBody(std::ostream& stream)
    {
        // An animation with a source path is written as a reference to that file, so changes made
        // to its frames since loading are not part of the output.
        if (!sourcePath.empty())
        {
            stream << "AnimationFromFile " << sourcePath << std::endl;
            return;
        }
        writeBlock(stream, *this);
    }

    // Reads up to the closing brace of the body; the opening one must already be taken, as
    // loadFromFile does. A sprite sheet's flag and grid counts must come before its frame list,
    // because each frame is built and cut as its line is read. Unknown words are passed over.
    void Animation::readBody(std::istream& stream)
    {
        WordReader words(stream);
        bool spriteSheet = false;
        int columns = 0;
        int rows = 0;
        int k = 0;
        bool inFrameList = false;
        // Stays -1 when no frame count is read, and frameCount is then left alone at the end.
        int declaredCount = -1;

        std::string word;
        while (words.next(word))
        {
            if (inFrameList)
            {
                if (word == "}")
                {
                    inFrameList = false;
                    continue;
                }

                // A frame line: the image path, the transparency colour, the duration.
                const std::string path = word;
                int red = -1, green = -1, blue = -1;
                if (words.nextNumber(red))
                {
                    words.nextNumber(green);
                    words.nextNumber(blue);
                }
                else
                    tools::Logger::report(stderr, " missing transparency color ( at least defaulting to -1 -1 -1 ) for frame %i \n", k);
                float duration = 100.f;
                if (!words.nextNumber(duration))
                    tools::Logger::report(stderr, " missing pause time for frame %i\n", k);

                AnimationFrame* frame = makeFrame(spriteSheet, k);
                // The image comes before placeInGrid, which divides the size of the loaded page.
                frame->loadImage(path, baseDirectory);
                frame->setDuration(duration);
                frame->setTransparencyColor(red, green, blue);
                if (spriteSheet)
                    placeInGrid(static_cast<SpriteSheetAnimationFrame&>(*frame), k, columns, rows);
                // A map keeps its first entry: when an index is taken, as by an earlier block of
                // the same file, the new frame was not stored and must be deleted here.
                if (!frames.insert(std::make_pair(k, frame)).second)
                    delete frame;
                // k counts frame lines, not stored frames, so an index stays tied to its line and
                // its grid cell.
                ++k;
                continue;
            }

            if (word == "}")
                break;
            if (word == "isSpriteSheet" || word == "isSpritesheet")
            {
                if (words.next(word))
                    spriteSheet = word == "1";
            }
            else if (word == "fileSubRectNumber")
            {
                if (words.next(word))
                    tools::fromString(columns, word);
                if (words.next(word))
                    tools::fromString(rows, word);
            }
            else if (word == "loops")
            {
                if (words.next(word))
                    tools::fromString(loops, word);
            }
            else if (word == "Frames" || word == "Frame")
            {
                // The count is read but does not end the list; the closing brace does that.
                if (words.next(word))
                {
                    tools::fromString(frameCount, word);
                    declaredCount = frameCount;
                }
                if (!words.next(word))
                    break;
                if (word == "{")
                    inFrameList = true;
                else
                    tools::Logger::report(stderr, "missing } after object header ( %s ), check your script\n", word.c_str());
            }
        }

        // The animation plays the frames it holds, whatever count its list declared.
        if (declaredCount >= 0 && static_cast<int>(frames.size()) != frameCount)
        {
            tools::Logger::report(stderr, "Animation %s declares %d frames and holds %d\n", name.c_str(),
                                  declaredCount, static_cast<int>(frames.size()));
            frameCount = static_cast<int>(frames.size());
        }
        indexFrames();
    }

    void Animation::setValue(const std::string& key, const std::string& value)
    {
        if (key == "Animation")
            setName(value);
    }

    void Animation::setName(const std::string& animationName)
    {
        name = animationName;
        Resource::setName(animationName);
    }

    std::map<int, AnimationFrame*>& Animation::getFrames()
    {
        // The caller gets the map itself and may change it, so the table may no longer match;
        // lookups use the map until indexFrames next runs.
        tableValid = false;
        return frames;
    }

    AnimationFrame* Animation::findFrame(int index) const
    {
        if (tableValid)
        {
            // Computed in long long so that a far index cannot overflow. With tableBase 3, index 5
            // is slot 2, and index 1 gives -2, outside the table. A hole inside the range holds
            // null, the same answer as for no frame.
            const long long slot = static_cast<long long>(index) - tableBase;
            return slot >= 0 && slot < static_cast<long long>(frameTable.size()) ? frameTable[slot] : nullptr;
        }
        const std::map<int, AnimationFrame*>::const_iterator found = frames.find(index);
        return found == frames.end() ? nullptr : found->second;
    }

    // Logs a missing frame, unlike findFrame, which the getters below use to answer quietly with
    // 0, an empty handle or an empty path.
    AnimationFrame* Animation::getFrame(int index) const
    {
        if (AnimationFrame* frame = findFrame(index))
            return frame;
        tools::Logger::report(stdout, "frame inexistant\n");
        return nullptr;
    }

    int Animation::getFrameDuration(int index) const
    {
        const AnimationFrame* frame = findFrame(index);
        return frame ? mivop::toIntClamped(frame->getDuration()) : 0;
    }

    tools::SharedCountedHandle<Resource> Animation::getFrameImage(int index) const
    {
        const AnimationFrame* frame = findFrame(index);
        return frame ? frame->getImage() : tools::SharedCountedHandle<Resource>();
    }

    int Animation::getFrameWidth(int index) const
    {
        const Image* image = getFrameImage(index).getImage();
        return image ? static_cast<int>(image->getSize().x) : 0;
    }

    int Animation::getFrameHeight(int index) const
    {
        const Image* image = getFrameImage(index).getImage();
        return image ? static_cast<int>(image->getSize().y) : 0;
    }

    std::string Animation::getFrameImagePath(int index) const
    {
        const AnimationFrame* frame = findFrame(index);
        return frame ? frame->getImagePath() : std::string();
    }

    // Takes over the frame only when it returns true; on false it stays the caller's to delete. A
    // positive default duration replaces the frame's own before the insert, so even a refused
    // frame may come back with a changed duration.
    bool Animation::addFrame(int index, AnimationFrame* frame)
    {
        if (!frame)
            return false;
        if (defaultFrameDuration > 0.f)
            frame->setDuration(defaultFrameDuration);
        if (!frames.insert(std::make_pair(index, frame)).second)
            return false;
        indexFrames();
        ++frameCount;
        firstFrameIndex = frames.begin()->first;
        framesLoaded = true;
        return true;
    }

    bool Animation::appendFrame(const std::string& path, float duration, int red, int green, int blue)
    {
        AnimationFrame* frame = new AnimationFrame();
        frame->loadImage(path, std::string());
        if (!frame->getImage().get())
        {
            delete frame;
            return false;
        }
        frame->setDuration(duration);
        frame->setTransparencyColor(red, green, blue);
        // Uses frameCount as the index, which follows the last frame when indexes run from 0
        // without gaps. A refused frame is still owned here, hence the delete below.
        if (addFrame(frameCount, frame))
            return true;
        delete frame;
        return false;
    }

    bool Animation::removeFrame(int index)
    {
        const std::map<int, AnimationFrame*>::iterator found = frames.find(index);
        if (found == frames.end())
            return false;
        delete found->second;
        frames.erase(found);
        indexFrames();
        if (--frameCount < 1)
            framesLoaded = false;
        return true;
    }

    bool Animation::removeFrame(AnimationFrame* frame)
    {
        // The loop ends with the removal, since the erase invalidates its iterator. On a match the
        // frame is deleted, so the caller's pointer is dead afterwards.
        for (const auto& entry : frames)
            if (entry.second == frame)
                return removeFrame(entry.first);
        return false;
    }

    // Replaces all frames with plain copies under the same indexes; the sources stay the caller's.
    // A null source is skipped and leaves framesLoaded false.
    void Animation::setFrames(const std::map<int, AnimationFrame*>& sources, bool flag)
    {
        // Copies are made before the current frames go: the sources may be those frames.
        std::map<int, AnimationFrame*> copies;
        bool allInserted = true;
        for (const auto& entry : sources)
        {
            const AnimationFrame* source = entry.second;
            if (!source)
            {
                allInserted = false;
                continue;
            }
            AnimationFrame* frame = new AnimationFrame();
            frame->setDuration(source->getDuration());
            frame->setTransparencyColor(source->getTransparencyRed(), source->getTransparencyGreen(),
                                        source->getTransparencyBlue());
            frame->setImage(source->getImage(), flag);
            frame->setImagePath(source->getImagePath());
            copies.insert(std::make_pair(entry.first, frame));
        }

        deleteFrames();
        frames.swap(copies);
        indexFrames();
        frameCount = static_cast<int>(frames.size());
        framesLoaded = allInserted;
    }

    void Animation::setFrames(AnimationFrame* const* sources, int count, bool flag)
    {
        std::map<int, AnimationFrame*> table;
        for (int i = 0; sources && i < count; ++i)
            table[i] = sources[i];
        setFrames(table, flag);
    }

    bool Animation::loadFromFile(const std::string& path)
    {
        std::ifstream file;
        std::string opened;
        if (!openAnimationFile(file, path, &opened))
        {
            tools::Logger::report(stderr, "Error while opening file %s. Unable to load Animation.\n", path.c_str());
            return false;
        }
        // Frame images are relative to the file's folder (none for a bare file name).
        baseDirectory = directoryOfPath(opened);
        // The trailing separator is cut off; the check is needed because pop_back on an empty
        // string is undefined.
        if (!baseDirectory.empty())
            baseDirectory.pop_back();

        std::string word;
        // Each "Animation" block found is read into this same object: the last name wins, while
        // the first frame at an index stays. True only tells that the file was opened.
        while (file >> word)
        {
            if (word != "Animation")
                continue;
            if (!(file >> word))
                break;
            setName(word);
            if (file >> word && word == "{")
            {
                readBody(file);
                framesLoaded = true;
            }
            else
                tools::Logger::report(stderr, "missing { after object header, check your script\n");
        }
        return true;
    }

    bool Animation::saveToFile(const std::string& path)
    {
        // The directory is passed with its separator and one more character.
        const std::string directory = directoryOfPath(path);
        if (!directory.empty())
            createDirectoryRecursive(path.substr(0, directory.size() + 1));

        std::ofstream file(path.c_str(), std::ios::out | std::ios::trunc);
        if (!file)
        {
            tools::Logger::report(stderr, "Error while opening file %s. Unable to save Animation.\n", path.c_str());
            return false;
        }
        // Calls writeBlock and not writeBody, which would write just a reference to the source
        // file for an animation that has one.
        writeBlock(file, *this);
        return true;
    }

    void Animation::deleteFrames()
    {
        // The map is emptied and the table rebuilt before anything is deleted, so neither holds a
        // dangling pointer while the destructors run.
        std::map<int, AnimationFrame*> doomed;
        doomed.swap(frames);
        indexFrames();
        for (auto& entry : doomed)
            delete entry.second;
    }

    void Animation::indexFrames()
    {
        frameTable.clear();
        tableBase = frames.empty() ? 0 : frames.begin()->first;
        // A sparse map (indexes far apart) stays a map: the table would be mostly holes.
        const long long span = frames.empty() ? 0 : static_cast<long long>(frames.rbegin()->first) - tableBase + 1;
        // Up to twice the frame count plus 16 slots are allowed: frames 0 and 19 span 20, the
        // limit for two, and get a table; 0 and 20 span 21 and stay in the map.
        tableValid = span <= 2 * static_cast<long long>(frames.size()) + 16;
        if (!tableValid)
            return;
        frameTable.assign(static_cast<std::size_t>(span), nullptr);
        for (const auto& entry : frames)
            frameTable[static_cast<std::size_t>(entry.first - tableBase)] = entry.second;
    }

    bool openAnimationFile(std::ifstream& file, const std::string& path, std::string* openedPath)
    {
        const std::string asFile = normaliseDataPath(path);
        // A path may name the file itself or a folder holding "infoAnim"; the file is tried first.
        for (const std::string& candidate : {asFile, asFile + "/infoAnim"})
        {
            if (!isReadableFile(candidate))
                continue;
            // Lets a stream that was already in use, or had failed, be opened afresh; open fails
            // on a stream that is still open.
            file.close();
            file.clear();
            file.open(candidate.c_str(), std::ios::in | std::ios::binary);
            if (file.is_open())
            {
                if (openedPath)
                    *openedPath = candidate;
                return true;
            }
        }
        return false;
    }

    std::string readAnimationName(const std::string& path)
    {
        std::ifstream file;
        if (!openAnimationFile(file, path))
        {
            tools::Logger::report(stdout, "Unable to load animation file %s\n", path.c_str());
            return std::string();
        }
        // Only the first line is looked at, so the name must share it with the keyword: "Animation
        // walk" gives "walk", and a line without a blank gives an empty name.
        std::string line;
        tools::getLine(file, line, false);
        tools::trim(line);
        if (line.find("Animation") == std::string::npos)
            return std::string();
        const std::string::size_type blank = line.find(' ');
        return blank == std::string::npos ? std::string() : tools::trim(line.erase(0, blank + 1));
    }

    std::ostream& operator<<(std::ostream& stream, const Animation& animation)
    {
        if (!animation.hasFrames())
            return stream;
        const std::map<int, AnimationFrame*>& frames = animation.getFrames();
        // The first frame decides for the whole list, as the flag and the grid are written once.
        const bool spriteSheet = !frames.empty() &&
                                 dynamic_cast<const SpriteSheetAnimationFrame*>(frames.begin()->second) != nullptr;
        stream << "isSpriteSheet " << (spriteSheet ? "1" : "0") << std::endl;
        if (spriteSheet)
        {
            const mivop::Vector2<int> cells = frames.begin()->second->getSubRectNumber();
            stream << "fileSubRectNumber " << cells.getX() << ' ' << cells.getY() << std::endl;
        }
        stream << "loops " << animation.getLoops() << std::endl;
        stream << "Frame " << animation.getFrameCount() << std::endl << "{" << std::endl;
        // Frames go out in index order; readBody numbers them from 0 by line, so indexes 2 and 5
        // come back as 0 and 1.
        for (const auto& entry : frames)
            stream << *entry.second;
        return stream << "}" << std::endl;
    }
}
