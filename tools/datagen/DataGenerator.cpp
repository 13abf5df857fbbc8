/*
 * Turns the tree description into files on disk. generateDataTree checks the description, assigns
 * colours and reads the font before it creates anything, then collects jobs and lets runJobs share
 * them among threads. The jobs capture their inputs by value, so while running they have only the
 * job counter and the failure state in common. The manifest is written after every job has
 * succeeded, and treeIsStale relies on that order: it judges a whole tree by its manifest alone.
 */
#include "tools/datagen/DataGenerator.h"

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "tools/datagen/DataTree.h"
#include "tools/datagen/Manifest.h"
#include "tools/datagen/PngFileWriter.h"
#include "tools/datagen/ReplacementFile.h"
#include "tools/datagen/ShaderSource.h"
#include "tools/datagen/TheoraClipWriter.h"
#include "tools/datagen/ToneWriter.h"

namespace datagen
{
namespace
{
    // Caps only the automatic choice in generateDataTree; a thread count set in the options is
    // used as given.
    const unsigned mostThreads = 8;
    // Rough costs of the jobs in pixels written, so that the longest start first.
    const double costOfAudioSecond = 250000;
    // With these weights an 80-second track costs 20,000,000 and a 50-frame clip 3,000,000, so the
    // track starts first.
    const double costOfVideoFrame = 60000;
    const double costOfSmallFile = 1;

    /// One file to write.
    struct Job
    {
        // Used only for sorting, so a poor estimate costs time but does not change what is
        // written.
        double cost;
        // May run on another thread after the function that built it has returned, so it must hold
        // copies of what it uses.
        std::function<bool(std::string& error)> run;
    };

    /// Runs the jobs on a few threads, the costliest first; stops at the first failure and keeps
    /// its reason.
    bool runJobs(std::vector<Job>& jobs, unsigned threads, std::string& error)
    {
        // The stable sort keeps jobs of equal cost, such as the small files, in the order they
        // were added.
        std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.cost > b.cost; });
        std::atomic<std::size_t> next(0);
        std::atomic<bool> failed(false);
        std::mutex reasonLock;
        auto work = [&]() {
            // The atomic increment gives each index to one thread. A thread that sees the failure
            // drops the index it has just taken, while jobs already running elsewhere finish.
            for (std::size_t index = next++; index < jobs.size() && !failed; index = next++)
            {
                // The reason goes to a local string first, because several jobs may fail at the
                // same time.
                std::string reason;
                if (!jobs[index].run(reason))
                {
                    const std::lock_guard<std::mutex> hold(reasonLock);
                    // exchange returns the old value, so only the first failure to get here stores
                    // its reason; later ones are dropped.
                    if (!failed.exchange(true))
                        error = reason;
                }
            }
        };
        std::vector<std::thread> workers;
        // Counting starts at 1 because the calling thread works too: 4 threads means 3 workers,
        // and 0 or 1 means none.
        for (unsigned k = 1; k < threads; ++k)
            workers.emplace_back(work);
        work();
        // The workers use this function's locals by reference, so they must end before it returns;
        // after the joins the caller can also read the error without a lock.
        for (std::thread& worker : workers)
            worker.join();
        return !failed;
    }

    bool endsWith(const std::string& text, const std::string& end)
    {
        // The size test comes first: without it the unsigned subtraction would wrap for a text
        // shorter than the ending.
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }

    /// A picture through the PNG writer, or through SFML's JPEG writer for ".jpg" files.
    bool writePicture(const std::string& path, const Placeholder& picture, std::string& error)
    {
        if (!endsWith(path, ".jpg"))
            return writePng(path, picture.width(), picture.height(),
                            [&picture](int y, std::uint8_t* row) { picture.paintRow(y, row); }, error);
        // The JPEG goes to a temporary path and takes its real name only at commit, so a failed
        // save does not touch an existing picture.
        ReplacementFile file(path);
        if (!file.makeFolders(error))
            return false;
        sf::Image image;
        // SFML copies the RGBA pixels here, so the painted buffer may be a temporary that dies at
        // the end of the statement.
        image.create(static_cast<unsigned>(picture.width()), static_cast<unsigned>(picture.height()),
                     picture.paint().data());
        // SFML picks the format from the extension, so the temporary path has to keep one that
        // means JPEG.
        if (!image.saveToFile(file.temporaryPath()))
        {
            error = "cannot write " + path;
            return false;
        }
        return file.commit(error);
    }

    // Fields are separated by blanks and not quoted. An animation Boom with loops -1 and two
    // frames of 100 ms gives "loops -1", "Frame 2", then "Boom_0.png -1 -1 -1 100" and "Boom_1.png
    // -1 -1 -1 100" inside the inner braces.
    std::string animationText(const AnimationEntry& animation)
    {
        std::ostringstream text;
        text << "Animation " << animation.name << "\n{\nloops " << animation.loops << "\nFrame "
             << animation.frames.size() << "\n{\n";
        for (std::size_t k = 0; k < animation.frames.size(); ++k)
            text << animation.frameLine(static_cast<int>(k)) << " -1 -1 -1 " << animation.frames[k].milliseconds
                 << "\n";
        text << "}\n}\n";
        return text.str();
    }

    /// A fixed serial number for each Ogg file, taken from its name (FNV-1a).
    int serialOf(const std::string& file)
    {
        std::uint32_t hash = 2166136261u;
        // Reading the characters as unsigned keeps bytes above 127 from being sign-extended into
        // the hash; the product wraps modulo 2^32.
        for (unsigned char c : file)
            hash = (hash ^ c) * 16777619u;
        // Clearing the top bit keeps the result from being negative as an int.
        return static_cast<int>(hash & 0x7fffffff);
    }

    // The extension chooses the encoder: ".wav" gives WAV, anything else Ogg Vorbis. The sound is
    // encoded in memory, so an encoding error leaves the file on disk as it was.
    bool writeAudio(const std::string& path, const AudioEntry& audio, std::string& error)
    {
        ToneSpec tone;
        tone.seconds = audio.seconds;
        tone.hz = audio.hz;
        tone.secondHz = audio.secondHz;
        // Music keeps its level to the end, since a fade would be heard at each pass of a looping
        // track.
        tone.fadeOut = !audio.music;
        if (endsWith(path, ".wav"))
            return replaceFile(path, encodeWav(tone), error);
        std::string bytes;
        // The serial comes from the path relative to Data/, so it does not depend on the root
        // folder.
        if (!encodeOggVorbis(tone, serialOf(audio.file), bytes, error))
        {
            error = "cannot encode " + path + ": " + error;
            return false;
        }
        return replaceFile(path, bytes, error);
    }

    bool writeVideo(const std::string& path, int frames, Colour colour, std::string& error)
    {
        TheoraClipSpec clip;
        clip.width = videoWidth;
        clip.height = videoHeight;
        clip.framesPerSecond = videoFramesPerSecond;
        clip.frameCount = frames;
        clip.toneHz = videoToneHz;
        // The encoder asks for frames by index; each is painted afresh from that index, with no
        // state carried from one to the next.
        clip.drawFrame = [colour](int index, std::vector<std::uint8_t>& rgba) {
            rgba = Placeholder(videoWidth, videoHeight, colour, Look::Solid, 0.f, index).paint();
        };
        std::vector<std::uint8_t> bytes;
        if (!encodeTheoraClip(clip, bytes, error))
        {
            error = "cannot encode " + path + ": " + error;
            return false;
        }
        return replaceFile(path, std::string(bytes.begin(), bytes.end()), error);
    }

    // A file that cannot be opened gives false, but an empty one gives true with no bytes, which
    // is why the callers also test for empty.
    bool readWholeFile(const std::string& path, std::string& bytes)
    {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        bytes = text.str();
        return file.good() || file.eof();
    }

    /// The jobs of every picture: the images' files once each, and each animation's frames.
    void addPictureJobs(const DataTree& tree, const TreeColours& colours, const std::string& data,
                        std::vector<Job>& jobs)
    {
        // Several image names may share a file. emplace keeps the first picture given for it,
        // which is enough because findTreeFaults has rejected files with differing pictures.
        std::map<std::string, PictureSpec> files;
        for (const ImageEntry& image : tree.images)
            files.emplace(image.file, image.picture);
        for (const auto& file : files)
        {
            const PictureSpec spec = file.second;
            // at throws for a file without a colour, so assignColours must have succeeded first.
            const Placeholder picture(spec.width, spec.height, colours.pictures.at(file.first), spec.look, spec.share, 0);
            const std::string path = data + file.first;
            // Widening before the multiplication keeps large sizes from overflowing an int.
            jobs.push_back({double(spec.width) * spec.height,
                            [path, picture](std::string& error) { return writePicture(path, picture, error); }});
        }
        for (const AnimationEntry& animation : tree.animations)
        {
            const std::string text = animationText(animation), path = data + animation.file;
            jobs.push_back({costOfSmallFile, [path, text](std::string& error) { return replaceFile(path, text, error); }});
            for (std::size_t k = 0; k < animation.frames.size(); ++k)
            {
                const FrameSpec& frame = animation.frames[k];
                // All frames take the animation's one colour; the frame number in the last
                // argument is what tells them apart when sizes match.
                const Placeholder picture(frame.width, frame.height, colours.animations.at(animation.name),
                                          animation.look, 0.f, static_cast<int>(k));
                const std::string framePath = data + animation.frameFile(static_cast<int>(k));
                jobs.push_back({double(frame.width) * frame.height, [framePath, picture](std::string& error) {
                                    return writePicture(framePath, picture, error);
                                }});
            }
        }
    }

    void addOtherJobs(const DataTree& tree, const TreeColours& colours, const std::string& data,
                      const std::string& font, std::vector<Job>& jobs)
    {
        // One job per file, however many sound names use it; otherwise two threads could replace
        // the same file at once.
        std::map<std::string, AudioEntry> audioFiles;
        for (const AudioEntry& audio : tree.audio)
            audioFiles.emplace(audio.file, audio);
        for (const auto& file : audioFiles)
        {
            const AudioEntry audio = file.second;
            const std::string path = data + file.first;
            jobs.push_back({audio.seconds * costOfAudioSecond,
                            [path, audio](std::string& error) { return writeAudio(path, audio, error); }});
        }
        for (const VideoEntry& video : tree.videos)
        {
            const std::string path = data + video.file;
            const int frames = video.frames;
            const Colour colour = colours.videos.at(video.file);
            jobs.push_back({frames * costOfVideoFrame, [path, frames, colour](std::string& error) {
                                return writeVideo(path, frames, colour, error);
                            }});
        }
        for (const ShaderEntry& shader : tree.shaders)
        {
            const std::string path = data + shader.file, text = fragmentShaderSource(shader);
            jobs.push_back({costOfSmallFile, [path, text](std::string& error) { return replaceFile(path, text, error); }});
        }
        for (const FontEntry& entry : tree.fonts)
        {
            const std::string path = data + entry.file;
            // Every font entry receives the same bytes, and each job carries its own copy of them.
            jobs.push_back({costOfSmallFile, [path, font](std::string& error) { return replaceFile(path, font, error); }});
        }
    }

    bool makeRoot(const std::string& root, std::string& error)
    {
        std::error_code failure;
        std::filesystem::create_directories(dataFolder(root), failure);
        // The folder test runs only if creation reported no error, so it cannot overwrite that
        // error's message. An existing folder is no error.
        if (failure || !std::filesystem::is_directory(dataFolder(root), failure))
        {
            error = "cannot write under " + root + ": " + (failure ? failure.message() : "not a folder");
            return false;
        }
        return true;
    }
}

std::string variantName(bool shortTracks)
{
    // The manifest stores these words and treeIsStale compares them, so changing one makes
    // existing trees of that variant stale.
    return shortTracks ? "short-tracks" : "full";
}

std::string dataFolder(const std::string& root)
{
    return (std::filesystem::path(root) / "Data").string();
}

std::string manifestPath(const std::string& root)
{
    return (std::filesystem::path(root) / "Data" / "manifest.tsv").string();
}

std::string runDirectory(const std::string& root)
{
    return (std::filesystem::path(root) / "build" / "run" / "game").string();
}

bool generateDataTree(const GeneratorOptions& options, GeneratorReport& report, std::string& error)
{
    const DataTree tree = describeDataTree(options.shortTracks);
    const std::vector<std::string> faults = findTreeFaults(tree);
    TreeColours colours;
    // Colours are assigned only to a tree without faults, so an empty fault list in this branch
    // means that the colours ran out. Only the first fault is reported.
    if (!faults.empty() || !assignColours(tree, colours))
    {
        error = faults.empty() ? "the tree has more pictures than the palette has colours" : faults.front();
        return false;
    }
    std::string font;
    if (!readWholeFile(options.fontSource, font) || font.empty())
    {
        error = "cannot read the font " + options.fontSource;
        return false;
    }
    if (!makeRoot(options.root, error))
        return false;

    const std::string data = dataFolder(options.root) + "/";
    std::vector<Job> jobs;
    addPictureJobs(tree, colours, data, jobs);
    addOtherJobs(tree, colours, data, font, jobs);
    // The shell reads every file by its path: an empty catalogue serves.
    const std::string catalogue = runDirectory(options.root) + "/resources.cfg";
    jobs.push_back({costOfSmallFile, [catalogue](std::string& reason) {
                        return replaceFile(catalogue, "<resources/>\n", reason);
                    }});

    // hardware_concurrency may return 0 when the count is unknown, which the clamp raises to 1; 16
    // processors give 8 threads.
    const unsigned threads = options.threads
                                 ? options.threads
                                 : std::clamp(std::thread::hardware_concurrency(), 1u, mostThreads);
    if (!runJobs(jobs, threads, error))
        return false;
    // Last, so that a tree whose manifest is newer than the generator is complete.
    if (!replaceFile(manifestPath(options.root), manifestText(tree, colours, variantName(options.shortTracks)), error))
        return false;
    // The extra one is the manifest. The report is filled only on success.
    report.files = jobs.size() + 1;
    return true;
}

bool treeIsStale(const std::string& root, bool shortTracks, const std::string& program)
{
    std::string text;
    std::string variant;
    if (!readWholeFile(manifestPath(root), text) || text.empty())
        return true;
    parseManifest(text, &variant);
    std::error_code failure;
    const auto written = std::filesystem::last_write_time(manifestPath(root), failure);
    // This call resets the error of the one before, but a failed call returns the earliest
    // possible time, so an unreadable manifest time still compares as older. Equal times count as
    // up to date.
    const auto built = std::filesystem::last_write_time(program, failure);
    return failure || variant != variantName(shortTracks) || written < built;
}

} // namespace datagen
