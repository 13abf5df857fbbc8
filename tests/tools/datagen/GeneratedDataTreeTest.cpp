/*
 * Runs the generator program once for the whole suite into a temporary folder, parses the manifest
 * it wrote, and lets each test compare the files on disk with those entries. Pictures, animations
 * and sounds go through the engine's data manager or SFML, shaders through a small off-screen
 * target, and videos through a decoder built here on libogg and libtheora. The tests share that
 * one tree, so a test that changes it must leave it fit for the others. The engine's singletons
 * are killed after each test, so that none inherits loaded resources. The last three tests run the
 * generator again to check its repeatability, its staleness rule and its exit codes.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <SFML/Audio/Music.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Err.hpp>

#include "Core/SFMLManager.h"
#include "Resources/Animation.h"
#include "Resources/DataManager.h"
#include "Resources/Image.h"
#include "Resources/ResourceTestSupport.h"
#include "support/CaptureReports.h"
#include "support/Display.h"
#include "support/TempDir.h"
#include "tools/datagen/Manifest.h"
#include "utils/ScriptFactory.h"

using datagen::ManifestEntry;
using mivom::DataManager;
using testing_support::TempDir;

// The placeholder data tree as the game meets it: written by the generator program, read back
// through the engine's data manager, SFML's audio and shaders, and libtheora, and checked
// against the manifest the generator writes beside it.

namespace
{
    /// A program's exit status and what it printed (both streams).
    struct GeneratorRun
    {
        // Stays -1 when the program could not be started or did not end by exiting, which no
        // expected status equals.
        int status = -1;
        std::string output;
    };

    // Wraps a text for the shell so that blanks and signs in a path stay in one argument. The text
    // must not hold a single quote itself.
    std::string quoted(const std::string& text)
    {
        return "'" + text + "'";
    }

    // Runs the program through the shell and waits for its end. The arguments go into the command
    // line as they are, so callers quote their paths and can pass several options in one string.
    GeneratorRun runGenerator(const std::string& arguments)
    {
        GeneratorRun result;
        std::FILE* pipe = ::popen((quoted(MIVO_GENERATE_DATA) + " " + arguments + " 2>&1").c_str(), "r");
        if (!pipe)
            return result;
        char buffer[512];
        // Reads until the end of the stream before pclose, so that the program cannot block on a
        // full pipe. Appending by length keeps any zero bytes.
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            result.output.append(buffer, read);
        const int status = ::pclose(pipe);
        // pclose returns a wait status, not an exit code, so the code has to be extracted; it has
        // a meaning only when the process exited normally.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    /// Every regular file under the folder, by its path relative to it, with its bytes.
    std::map<std::string, std::string> filesUnder(const std::string& folder)
    {
        // A map ordered by path, so that two trees compare equal whatever order the file system
        // lists their files in.
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files[std::filesystem::relative(entry.path(), folder).string()] = TempDir::read(entry.path().string());
        return files;
    }

    /// Routes a stream (SFML's error stream, the standard output) into a string for as long as it lives.
    class CaptureStream
    {
    public:
        // The initializers run in the order the members are declared: captured must exist before
        // its buffer is handed to the stream, and the stream's old buffer is kept in the same
        // step.
        explicit CaptureStream(std::ostream& stream) : stream(stream), previous(stream.rdbuf(captured.rdbuf())) {}
        // Gives the stream its own buffer back before captured is destroyed; otherwise the stream
        // would go on writing into a dead string.
        ~CaptureStream() { stream.rdbuf(previous); }
        std::string str() const { return captured.str(); }

    private:
        std::ostringstream captured;
        std::ostream& stream;
        std::streambuf* previous;
    };

    /// Everything the engine and SFML say while it lives: the logger, the standard output and
    /// SFML's error stream.
    class CaptureDiagnostics
    {
    public:
        CaptureDiagnostics() : output(std::cout), errors(sf::err()) {}
        // Joins the three sources into one text, so that a test can ask for complete silence with
        // a single comparison to "".
        std::string str() const { return reports.str() + output.str() + errors.str(); }

    private:
        testing_support::CaptureReports reports;
        // Two captures of different streams; each puts its own stream back when this object ends,
        // so their order does not matter.
        CaptureStream output, errors;
    };

    /// The RGBA pixel of an image at (x, y).
    sf::Color pixelAt(const sf::Image& image, int x, int y)
    {
        // SFML does not check the coordinates, so the caller must keep them inside the image.
        return image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
    }

    ::testing::AssertionResult colourNear(sf::Color actual, datagen::Colour expected, int alpha, int tolerance)
    {
        // A negative alpha means that the caller does not care about it, and its difference counts
        // as 0. Each channel is judged on its own: with tolerance 4, an expected 200 accepts 204
        // and refuses 205.
        const int differences[4] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b,
                                    alpha < 0 ? 0 : actual.a - alpha};
        for (int difference : differences)
            if (std::abs(difference) > tolerance)
                return ::testing::AssertionFailure()
                       << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
                       << int(actual.a) << "), expected " << expected.hex() << " alpha " << alpha;
        return ::testing::AssertionSuccess();
    }

    /// What a video file holds, decoded with libtheora.
    struct DecodedClip
    {
        int width = 0, height = 0;
        double framesPerSecond = 0;
        // Counts the packets that libtheora accepts as frames, not the header packets before them.
        int frames = 0;
        // Set from the first packet of a Vorbis stream alone; the sound itself is not decoded.
        bool hasVorbis = false;
        sf::Color middle; ///< centre pixel of the middle frame
    };

    bool startsWith(const ogg_packet& packet, const char* mark, std::size_t size)
    {
        // The length is tested first, so that memcmp does not read past the end of a short packet.
        return packet.bytes >= static_cast<long>(size) && std::memcmp(packet.packet, mark, size) == 0;
    }

    // Converts limited-range video levels to full-range RGB. With both chroma values at the
    // neutral 128, a luma of 16 gives 0, and one of 235 gives 1.164 * 219 = 254.9, which rounds to
    // 255.
    sf::Color studioRangeToRgb(int y, int cb, int cr)
    {
        // Limits the value before it is rounded and narrowed, since a result below 0 or above 255
        // would not fit in a byte.
        auto clamp = [](double value) { return static_cast<sf::Uint8>(std::lround(std::min(255.0, std::max(0.0, value)))); };
        const double luma = 1.164 * (y - 16);
        return sf::Color(clamp(luma + 1.596 * (cr - 128)), clamp(luma - 0.813 * (cr - 128) - 0.391 * (cb - 128)),
                         clamp(luma + 2.018 * (cb - 128)));
    }

    /// Counts the Theora frames of the file and decodes the middle one. The frame count comes
    /// from the caller (the manifest) only to pick which frame to look at.
    bool decodeClip(const std::string& path, int middleFrame, DecodedClip& clip)
    {
        // The whole file is handed to libogg at once, so the page loop never has to refill the
        // buffer, and any answer other than 1 from ogg_sync_pageout ends it.
        const std::string bytes = TempDir::read(path);
        ogg_sync_state sync;
        ogg_sync_init(&sync);
        char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
        std::memcpy(buffer, bytes.data(), bytes.size());
        ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));

        // Sound and picture pages are interleaved in the file, so each stream gets its own state,
        // found by its serial number.
        std::map<int, ogg_stream_state> streams;
        int theoraSerial = -1;
        th_info info;
        th_comment comment;
        th_info_init(&info);
        th_comment_init(&comment);
        th_setup_info* setup = nullptr;
        th_dec_ctx* decoder = nullptr;
        ogg_page page;
        while (ogg_sync_pageout(&sync, &page) == 1)
        {
            const int serial = ogg_page_serialno(&page);
            // A page that begins a stream is the only place where its state is set up. Pages of a
            // stream whose beginning was not seen are skipped below.
            if (ogg_page_bos(&page))
                ogg_stream_init(&streams[serial], serial);
            if (!streams.count(serial))
                continue;
            ogg_stream_pagein(&streams[serial], &page);
            ogg_packet packet;
            // One page may complete several packets, or none when a packet runs on into the next
            // page; the stream's state keeps the unfinished part.
            while (ogg_stream_packetout(&streams[serial], &packet) == 1)
            {
                // The marks are looked for only in a stream's first packet, where both formats
                // identify themselves.
                if (packet.b_o_s && startsWith(packet, "\x01vorbis", 7))
                    clip.hasVorbis = true;
                if (packet.b_o_s && startsWith(packet, "\x80theora", 7))
                    theoraSerial = serial;
                // Packets of the other streams are taken out and dropped; only the Theora stream
                // reaches the decoder.
                if (serial != theoraSerial)
                    continue;
                if (!decoder)
                {
                    // Positive for a header packet, negative for an error, and 0 for the first
                    // packet of picture data, which means that the headers are complete.
                    const int header = th_decode_headerin(&info, &comment, &setup, &packet);
                    if (header > 0)
                        continue;
                    if (header < 0)
                        break;
                    // Reached with the first picture packet in hand. It falls through to the
                    // decoding below, so that the first frame is counted too.
                    decoder = th_decode_alloc(&info, setup);
                }
                ogg_int64_t granule = 0;
                // A packet that fails to decode is not counted, so it shows up as a difference
                // from the manifest's frame count.
                if (th_decode_packetin(decoder, &packet, &granule) < 0)
                    continue;
                // Compares the index, which starts at 0, and then counts the frame. For a clip of
                // 30 frames the caller passes 15, which picks the sixteenth.
                if (clip.frames++ == middleFrame)
                {
                    th_ycbcr_buffer planes;
                    // The planes point into the decoder's own memory and hold this frame only
                    // until the next packet is decoded, so the colour is read at once.
                    th_decode_ycbcr_out(decoder, planes);
                    // The visible picture is a region inside the coded frame, so its offset is
                    // added to reach its centre.
                    const int x = static_cast<int>(info.pic_x + info.pic_width / 2);
                    const int y = static_cast<int>(info.pic_y + info.pic_height / 2);
                    // The chroma planes may be smaller than the luma plane, so the position is
                    // scaled to them: with planes 640 and 320 wide, x = 320 becomes cx = 160.
                    const int cx = x * planes[1].width / planes[0].width, cy = y * planes[1].height / planes[0].height;
                    clip.middle = studioRangeToRgb(planes[0].data[y * planes[0].stride + x],
                                                   planes[1].data[cy * planes[1].stride + cx],
                                                   planes[2].data[cy * planes[2].stride + cx]);
                }
            }
        }
        clip.width = static_cast<int>(info.pic_width);
        clip.height = static_cast<int>(info.pic_height);
        // A file without a Theora header leaves the denominator at 0; the rate is then reported as
        // 0 instead of being divided.
        clip.framesPerSecond = info.fps_denominator ? double(info.fps_numerator) / info.fps_denominator : 0;
        if (decoder)
            th_decode_free(decoder);
        th_setup_free(setup);
        th_comment_clear(&comment);
        th_info_clear(&info);
        for (auto& stream : streams)
            ogg_stream_clear(&stream.second);
        ogg_sync_clear(&sync);
        return decoder != nullptr;
    }

    /// One short-track tree for the test program's run, in a folder of its own.
    class GeneratedDataTreeTest : public ::testing::Test
    {
    protected:
        // Generates the tree once, since doing so for each test would repeat the same work. The
        // exit status is not checked here: tests that depend on it assert firstRun->status and
        // print the program's output.
        static void SetUpTestSuite()
        {
            folder = new TempDir;
            firstRun = new GeneratorRun(runGenerator("--short-tracks " + quoted(folder->path())));
            const std::string text = TempDir::read(folder->path() + "Data/manifest.tsv");
            // The parser also fills in variant, which the first test compares with the option
            // given above.
            manifest = new std::vector<ManifestEntry>(datagen::parseManifest(text, &variant));
        }

        static void TearDownTestSuite()
        {
            delete manifest;
            delete firstRun;
            // Deleting the TempDir removes the generated tree from the disk.
            delete folder;
        }

        // Drops the engine's singletons, so that the next test starts with empty ones. The context
        // goes last, because textures still held by the managers need it while they are released.
        void TearDown() override
        {
            DataManager::kill();
            mivom::SFMLManager::kill();
            tools::ScriptFactory::kill();
            gl.reset();
        }

        static std::string root() { return folder->path(); }

        /// A file of the tree by the path the game opens it with from its run directory.
        static std::string fromRunDirectory(const std::string& file)
        {
            // The climb is kept in the path on purpose: it resolves only if build/run/game exists,
            // so opening a file this way also checks that the generator made the run directory.
            return root() + "build/run/game/../../../Data/" + file;
        }

        // Copies the matching entries in manifest order. The second argument is a prefix of the
        // file's path, such as "Menu/"; the empty default matches any file.
        static std::vector<ManifestEntry> entries(const std::string& kind, const std::string& under = "")
        {
            std::vector<ManifestEntry> found;
            for (const ManifestEntry& entry : *manifest)
                if (entry.kind == kind && entry.file.compare(0, under.size(), under) == 0)
                    found.push_back(entry);
            return found;
        }

        /// The entry of that kind and name (or file, for unnamed kinds); null when there is none.
        static const ManifestEntry* find(const std::string& kind, const std::string& nameOrFile)
        {
            // The first match wins. An entry with a name is found by that name only, and its file
            // is compared just when the name is empty. The pointer leads into the shared manifest
            // and stays valid until the suite is torn down.
            for (const ManifestEntry& entry : *manifest)
                if (entry.kind == kind && (entry.name == nameOrFile || (entry.name.empty() && entry.file == nameOrFile)))
                    return &entry;
            return nullptr;
        }

        static TempDir* folder;
        static GeneratorRun* firstRun;
        static std::vector<ManifestEntry>* manifest;
        static std::string variant;
        // Used by the tests that pass it to REQUIRE_GL; in the others it stays null and the reset
        // in TearDown does nothing.
        std::unique_ptr<sf::Context> gl;
    };

    TempDir* GeneratedDataTreeTest::folder = nullptr;
    GeneratorRun* GeneratedDataTreeTest::firstRun = nullptr;
    std::vector<ManifestEntry>* GeneratedDataTreeTest::manifest = nullptr;
    std::string GeneratedDataTreeTest::variant;
}

TEST_F(GeneratedDataTreeTest, WritesEveryFileOfItsManifestAndTheRunDirectorysCatalogue)
{
    // Comes first, so that a failed run stops the test with the program's own words instead of a
    // long list of absent files.
    ASSERT_EQ(firstRun->status, 0) << firstRun->output;
    EXPECT_EQ(variant, "short-tracks");
    // With an empty manifest the loop below would check nothing and pass.
    ASSERT_FALSE(manifest->empty());
    for (const ManifestEntry& entry : *manifest)
        EXPECT_TRUE(std::filesystem::is_regular_file(fromRunDirectory(entry.file))) << entry.file;
    // The progression file is written into Data/Commun/ by the game.
    EXPECT_TRUE(std::filesystem::is_directory(root() + "Data/Commun"));
    // Searches the path relative to the root, so the name of the temporary folder itself cannot
    // trip the check.
    for (const auto& file : filesUnder(root()))
        EXPECT_EQ(file.first.find(".partial"), std::string::npos) << file.first;

    const std::string catalogue = root() + "build/run/game/resources.cfg";
    ASSERT_TRUE(std::filesystem::is_regular_file(catalogue));
    // Begins to listen before the catalogue is loaded, so that a complaint made during loading
    // fails the test even when the call returns true.
    testing_support::CaptureReports reports;
    EXPECT_TRUE(DataManager::getInstance()->loadResourceFile(catalogue));
    EXPECT_EQ(reports.str(), "");
}

// Names and paths that are easy to get wrong: a name that differs from its file, the case of a
// folder, blanks, accents and signs in paths, upper-case extensions.
TEST_F(GeneratedDataTreeTest, DeclaresTheNamesAndPathsTheGameAsksFor)
{
    // The paths are compared byte for byte, accents and case included, so a change of spelling in
    // the generator has to be made here as well.
    const struct
    {
        const char* kind;
        const char* name; ///< empty: matched by the file alone
        const char* file;
    } cases[] = {
        {"anim", "Bombe", "Commun/Bombe/infoAnimBombe.anm"},
        {"anim", "Codec", "Commun/Codec/Codec.anm"},
        {"anim", "BoutonBk_anim", "Menu/BoutonBK/BoutonBK_Anim.anm"},
        {"anim", "Vaisseau_2_Gauche_A", "Sprites_A/Vaisseau/Reacteurs_gauche2/Vaisseau_2_Gauche_A.anm"},
        {"anim", "Explosion_Vaisseau_Pellican_A",
         "Sprites_A/Ennemis/Explosion_vaisseau_pelican/Explosion_Vaisseau_Pelican_A.anm"},
        {"anim", "Bataille_A", "Sprites_A/Décor/BatailleSpatiale/BatailleSpatiale_A.anm"},
        {"anim", "B_Vaisseau_1_haut_B", "Sprites_B/Vaisseau/Reacteurs_haut_1_2/Vaisseau_1_Haut_B.anm"},
        {"anim", "B_Vaisseau_2_Avant_B", "Sprites_B/Vaisseau/Reacteur_avant_2_2/Vaisseau_2_Avant_B.anm"},
        {"anim", "B_Vaisseau_2_Explosion", "Sprites_B/Vaisseau/Explosion_joueur_2/Explosion_J2_B.anm"},
        {"anim", "B_Barrel_Roll_Haut_1", "Sprites_B/Vaisseau/Barrel_roll_1/looping_B_Haut_1.anm"},
        {"anim", "B_Boss_wagon_2_idle", "Sprites_B/Ennemis/Boss/Boss_Wagon01+03/anim_wagon_2_idle.anm"},
        {"anim", "B_Ennemis_A_Cercle", "Sprites_B/Ennemis/anim_ennemi_B_cercle.anm"},
        {"anim", "B_Explosion_Vaisseau_Cercle_A",
         "Sprites_B/Ennemis/Explosion_vaisseau_cercle/Explosion_Vaisseau_Cercle_B.anm"},
        {"anim", "anime_tirlaser", "Sprites_C/Animations/LaserBoss/Laserboss.anm"},
        {"anim", "P2_Left_Neutre", "Sprites_C/Animations/Vaisseau/P2/P2_Left_Neutre.anm"},
        {"anim", "C_EXPLOSION_BOSS_CENTRE",
         "Sprites_C/Animations/Explosion_BossCentral/C_EXPLOSION_BOSS_CENTRE.anm"},
        {"image", "A_Decor_A_8", "Sprites_A/Décor/Décor_A (8).png"},
        {"image", "A_Vaisseau_detruit_random_A", "Sprites_A/vaisseau_ennemi_detruit_A_random.png"},
        {"image", "M_cdt", "Menu/credits.jpg"},
        {"image", "M_ctl_player23", "Menu/BoutonJoueur2_3.png"},
        {"image", "M_ctl_fire2", "Menu/BoutonTir2_2.png"},
        {"image", "B_Vie_B", "Sprites_B/HUD/BarreVie_A.png"},
        {"image", "B_fond7", "Sprites_B/1stPlan.png"},
        {"image", "tourgenG", "Sprites_C/Tourelles.png"},
        {"image", "tirvioletBG", "Sprites_C/1.png"},
        {"image", "fond_transition", "Sprites_C/fond_transition.png"},
        {"texture", "", "Commun/myicon2.png"},
        {"texture", "", "Shields/Shield_C.png"},
        {"sound", "A_Boom", "Sounds/explosion.wav"},
        {"sound", "ExplosionMobC", "Audio/Sounds/ExplosionMob.ogg"},
        {"music", "", "Sounds/Prot5Piste1.OGG"},
        {"music", "", "MUSIQUE/Menu.OGG"},
        {"music", "", "MUSIQUE/MusicProt3Piste5.OGG"},
        {"music", "", "Audio/C_Musique/IsoPiste5.OGG"},
        {"music", "", "Audio/C_Musique/BossBoucle.OGG"},
        {"video", "", "Menu/Loading.ogv"},
        {"video", "", "Menu/gameover.ogv"},
        {"video", "", "Menu/D_faite_Lumivane.ogv"},
        {"shader", "", "Commun/Bombe.frag"},
        {"shader", "", "Shields/ShieldJoueur2_C.frag"},
        {"shader", "", "Shields/shaderVie.frag"},
        {"font", "font_QT", "Commun/vikingsquad.ttf"},
        {"font", "font_vikingsquad", "Commun/vikingsquad.ttf"},
    };
    for (const auto& expected : cases)
    {
        // Tests the first character of the name: an empty one means a search by file. For those
        // rows a found entry has the right file already, so the assertion that it exists is the
        // real check.
        const ManifestEntry* entry = find(expected.kind, *expected.name ? expected.name : expected.file);
        ASSERT_NE(entry, nullptr) << expected.kind << " " << expected.name << " " << expected.file;
        EXPECT_EQ(entry->file, expected.file) << expected.name;
    }

    // The engine registers images, animations and sounds by name for the whole run, and frame
    // pictures by the name their animation file gives them: each must be unique.
    std::map<std::string, std::set<std::string>> names;
    for (const ManifestEntry& entry : *manifest)
    {
        const std::string& kind = entry.kind;
        // A frame entry carries the name of its animation, which its sister frames share, so the
        // picture's file name without its folders is used instead.
        const std::string name = kind == "frame" ? std::filesystem::path(entry.file).filename().string() : entry.name;
        if (kind == "image" || kind == "anim" || kind == "sound" || kind == "frame")
        {
            // The second part of the result is false when the name was already there. The sets are
            // kept by kind, so an image and a sound may share a name.
            EXPECT_TRUE(names[kind].insert(name).second) << kind << " " << name;
        }
    }

    // Each part of the game loads this many named images and animation files.
    const struct
    {
        // The counts are exact, so adding or removing a picture or an animation under one of these
        // folders means changing its row.
        const char* folder;
        std::size_t images, animations;
    } counts[] = {{"Menu/", 102, 1}, {"Sprites_A/", 50, 46}, {"Sprites_B/", 27, 51}, {"Sprites_C/", 66, 35}};
    for (const auto& count : counts)
    {
        EXPECT_EQ(entries("image", count.folder).size(), count.images) << count.folder;
        EXPECT_EQ(entries("anim", count.folder).size(), count.animations) << count.folder;
    }
}

// Sizes, loops and lengths that the game's geometry and flow depend on.
TEST_F(GeneratedDataTreeTest, GivesThePicturesAndTracksTheGameReliesOn)
{
    const struct
    {
        const char* kind;
        const char* name;
        int width, height;
    } sizes[] = {
        {"texture", "Commun/myicon2.png", 50, 38},   {"image", "Vie", 120, 100},
        {"texture", "Shields/BarreVie.png", 60, 360}, {"image", "fond_transition", 1600, 900},
        {"image", "A_HUD_gauche", 1000, 900},        {"image", "A_Vie_Vide_A", 60, 360},
        {"image", "A_Boss_Barre_De_Vie_1_A", 81, 12}, {"anim", "Boss_Coeur_A", 134, 134},
        {"image", "B_background1", 3200, 900},       {"image", "B_fond2", 4542, 900},
        {"image", "B_fond3", 6400, 900},             {"image", "B_fond6", 5985, 900},
        {"image", "B_HUD_bas_B", 1600, 450},         {"image", "fondC", 3200, 1800},
        {"image", "MapBoss0", 3200, 1800},           {"image", "HUD_part_haut", 1600, 200},
        {"image", "HUD_part_bas", 560, 913},
    };
    for (const auto& size : sizes)
    {
        // Rows of kind "texture" give a file, because those entries have no name; the other rows
        // give the name that the game uses.
        const ManifestEntry* entry = find(size.kind, size.name);
        ASSERT_NE(entry, nullptr) << size.name;
        EXPECT_EQ(entry->width, size.width) << size.name;
        EXPECT_EQ(entry->height, size.height) << size.name;
    }

    // One-shot effects end; the victory of level C waits for the centre's explosion to end.
    for (const char* name : {"C_EXPLOSION_BOSS_CENTRE", "Explosion_Vaisseau_1_A", "Reformation_Vaisseau_2_A",
                             "Vaisseau_1_Barrel_Roll_Droite_A", "B_Barrel_Roll_Bas_2", "B_TestExploTank",
                             "_C_ApparitionJ1", "_C_ExplosionVaisseauJ2", "ExplosionNPC3", "BoutonBk_anim"})
    {
        const ManifestEntry* entry = find("anim", name);
        ASSERT_NE(entry, nullptr) << name;
        // The manifest keeps details as text, hence the comparison with "1". At least two frames
        // are asked for as well, so that the effect has a change to show before it ends.
        EXPECT_EQ(entry->detail("loops"), "1") << name;
        EXPECT_GE(entry->frames, 2) << name;
    }
    for (const ManifestEntry& frame : entries("frame"))
        EXPECT_GT(std::stoi(frame.detail("ms", "0")), 0) << frame.file;

    // Level A's beam hurts only on frames larger than 10,000 square pixels: it has both kinds.
    bool beamOff = false, beamOn = false;
    // The conditional picks which of the two flags is set. A frame of 100 x 100 is exactly 10000
    // and counts as off; one of 100 x 101 counts as on.
    for (const ManifestEntry& frame : entries("frame"))
        if (frame.name == "Laser_A")
            (frame.width * frame.height > 10000 ? beamOn : beamOff) = true;
    EXPECT_TRUE(beamOff && beamOn);

    // Layers played together have one length; the short tree keeps level A's play short.
    const struct
    {
        const char* pattern;
        double seconds;
    } layers[] = {{"Sounds/Prot5Piste%d.OGG", 20}, {"MUSIQUE/MusicProt3Piste%d.OGG", 4},
                  {"Audio/C_Musique/IsoPiste%d.OGG", 20}};
    for (const auto& layer : layers)
        for (int k = 1; k <= 5; ++k)
        {
            // Holds the pattern with its track number filled in; the longest,
            // "MUSIQUE/MusicProt3Piste5.OGG", takes 28 characters.
            char file[64];
            std::snprintf(file, sizeof file, layer.pattern, k);
            const ManifestEntry* entry = find("music", file);
            ASSERT_NE(entry, nullptr) << file;
            // Compares what the manifest says; the length of the files themselves is measured in
            // the test that opens each sound and track.
            EXPECT_DOUBLE_EQ(std::stod(entry->detail("seconds")), layer.seconds) << file;
        }
}

TEST_F(GeneratedDataTreeTest, EveryImageAndAnimationLoadsThroughTheDataManager)
{
    REQUIRE_GL(gl);
    // Images one part of the game at a time, which keeps a single level's textures in memory.
    for (const char* area : {"Commun/", "Menu/", "Shields/", "Sprites_A/", "Sprites_B/", "Sprites_C/"})
    {
        SCOPED_TRACE(area);
        // Lives for one area only, so that a message is reported with the folder that caused it.
        CaptureDiagnostics diagnostics;
        DataManager& data = *DataManager::getInstance();
        for (const ManifestEntry& image : entries("image", area))
        {
            // The identifier 0 stands for failure. The assertion ends the test there, since the
            // lookup after it would have nothing to find.
            ASSERT_NE(data.loadImage(image.name, fromRunDirectory(image.file), nullptr, false, ""), 0u) << image.name;
            const mivom::Image* loaded = data.getImage(image.name).getImage();
            ASSERT_NE(loaded, nullptr) << image.name;
            EXPECT_EQ(loaded->getSize(), sf::Vector2u(image.width, image.height)) << image.name;
        }
        for (const ManifestEntry& texture : entries("texture", area))
        {
            // These entries have no name to register, so they are loaded straight through SFML.
            sf::Texture plain;
            EXPECT_TRUE(plain.loadFromFile(fromRunDirectory(texture.file))) << texture.file;
            EXPECT_EQ(plain.getSize(), sf::Vector2u(texture.width, texture.height)) << texture.file;
        }
        EXPECT_EQ(diagnostics.str(), "");
        // Frees this area's images before the next one. The reference taken above is dead from
        // here on, and the next round fetches a new instance.
        DataManager::kill();
    }

    // Animations all together, as the game keeps every level's animations once loaded: a name
    // declared twice, or a frame picture named alike in two files, would show here.
    CaptureDiagnostics diagnostics;
    // A new instance, as the loop above killed the last one.
    DataManager& data = *DataManager::getInstance();
    const std::vector<ManifestEntry> frames = entries("frame");
    for (const ManifestEntry& animation : entries("anim"))
    {
        ASSERT_TRUE(data.loadAnimation(fromRunDirectory(animation.file), 0, "")) << animation.file;
        const mivom::Animation* loaded = data.getAnimation(animation.name);
        ASSERT_NE(loaded, nullptr) << animation.name;
        EXPECT_TRUE(loaded->hasFrames()) << animation.name;
        // In an "anim" entry the number is the count of frames; in a "frame" entry, read further
        // down, the same field is the frame's index.
        EXPECT_EQ(loaded->getFrameCount(), animation.frames) << animation.name;
        EXPECT_EQ(std::to_string(loaded->getLoops()), animation.detail("loops")) << animation.name;
    }
    // Runs only after all the animations are loaded, so that a frame replaced by a later file
    // shows up as a wrong size or duration.
    for (const ManifestEntry& frame : frames)
    {
        const mivom::Animation* loaded = data.getAnimation(frame.name);
        ASSERT_NE(loaded, nullptr) << frame.name;
        EXPECT_EQ(loaded->getFrameWidth(frame.frames), frame.width) << frame.file;
        EXPECT_EQ(loaded->getFrameHeight(frame.frames), frame.height) << frame.file;
        EXPECT_EQ(loaded->getFrameDuration(frame.frames), std::stoi(frame.detail("ms"))) << frame.file;
    }
    EXPECT_EQ(diagnostics.str(), "");
}

// Each picture shows its flat colour where its look puts it, a darker outline, and its frame
// number, so that screenshots can be read against the manifest.
TEST_F(GeneratedDataTreeTest, PicturesShowTheirColourOutlineAndNumber)
{
    // Several entries may name the same file, and each file is opened only once.
    std::set<std::string> seen;
    std::map<std::string, sf::Image> firstFrames;
    for (const ManifestEntry& entry : *manifest)
    {
        // The kind is tested first, so that a file enters the set only when it is a picture that
        // will be looked at.
        if ((entry.kind != "image" && entry.kind != "texture" && entry.kind != "frame") || !seen.insert(entry.file).second)
            continue;
        SCOPED_TRACE(entry.file);
        sf::Image picture;
        ASSERT_TRUE(picture.loadFromFile(fromRunDirectory(entry.file)));
        // An assertion and not an expectation, because the pixel reads below rely on this size to
        // stay inside the picture.
        ASSERT_EQ(picture.getSize(), sf::Vector2u(entry.width, entry.height));
        const int w = entry.width, h = entry.height;
        // JPEG keeps flat areas within a few steps.
        const int tolerance = entry.file.find(".jpg") != std::string::npos ? 4 : 0;
        // The middle of the left edge shows the outline whatever the look, so it is checked before
        // the looks part ways.
        EXPECT_TRUE(colourNear(pixelAt(picture, 0, h / 2), datagen::outlineOf(entry.colour), 255, tolerance));
        // Each look is told by one point that must be coloured and, where it leaves part of the
        // picture empty, one that must be fully transparent.
        const std::string look = entry.detail("look");
        if (look == "solid")
        {
            EXPECT_TRUE(colourNear(pixelAt(picture, w / 2, h / 2), entry.colour, 255, tolerance));
        }
        else if (look == "translucent")
        {
            EXPECT_TRUE(colourNear(pixelAt(picture, w / 2, h / 2), entry.colour, 128, 0));
        }
        else if (look == "lower")
        {
            // Coloured at the bottom, empty at the top. Row h - 2 is used because the last row
            // belongs to the outline.
            EXPECT_TRUE(colourNear(pixelAt(picture, w / 2, h - 2), entry.colour, 255, 0));
            EXPECT_EQ(pixelAt(picture, w / 2, 1).a, 0);
        }
        else if (look == "frame")
        {
            // Coloured just inside the upper edge and hollow in the middle.
            EXPECT_TRUE(colourNear(pixelAt(picture, w / 2, 1), entry.colour, 255, 0));
            EXPECT_EQ(pixelAt(picture, w / 2, h / 2).a, 0);
        }
        else if (look == "ring")
        {
            // The ring's band is met a fourteenth of the way down: in a picture 140 high, at row
            // 10. It is drawn partly transparent, with an alpha of 200.
            EXPECT_TRUE(colourNear(pixelAt(picture, w / 2, h / 14), entry.colour, 200, 0));
            EXPECT_EQ(pixelAt(picture, w / 2, h / 2).a, 0);
        }
        else if (look == "diagonal")
        {
            // The centre lies on the coloured side and the lower right corner on the empty one.
            EXPECT_TRUE(colourNear(pixelAt(picture, w / 2, h / 2), entry.colour, 255, 0));
            EXPECT_EQ(pixelAt(picture, w - 3, h - 3).a, 0);
        }
        else
        {
            // A look that is new to the generator fails here until it gets a branch of its own.
            ADD_FAILURE() << "unknown look " << look;
        }

        // Frames of one size differ by their number.
        if (entry.kind == "frame" && entry.frames <= 1)
        {
            // Frame 0 is kept and frame 1 is compared with it; later frames are not compared. The
            // two must have the same size, since the byte count is taken from the current picture
            // and used for both.
            if (entry.frames == 0)
                firstFrames[entry.name] = picture;
            else if (firstFrames.count(entry.name) && firstFrames[entry.name].getSize() == picture.getSize())
            {
                EXPECT_NE(std::memcmp(firstFrames[entry.name].getPixelsPtr(), picture.getPixelsPtr(),
                                      std::size_t(w) * h * 4),
                          0);
            }
        }
    }
    // Every picture file has a colour of its own.
    std::map<std::string, std::string> owners;
    for (const ManifestEntry& entry : *manifest)
    {
        if (entry.kind == "shader" || !entry.hasColour)
            continue;
        // An animation and its frames share one colour and so count as one owner. Other pictures
        // are known by their file, so two names for the same file do not clash.
        const std::string owner = entry.kind == "frame" || entry.kind == "anim" ? "anim " + entry.name : entry.file;
        // emplace keeps the first owner of a colour and returns it. If a second file uses the same
        // colour, the comparison fails and prints both owners.
        const auto known = owners.emplace(entry.colour.hex(), owner);
        EXPECT_EQ(known.first->second, owner) << entry.colour.hex();
    }
}

TEST_F(GeneratedDataTreeTest, EverySoundAndTrackOpensWithItsLength)
{
    // Called before any sound is opened, so that the test does not depend on an audio device.
    testing_support::useSilentAudio();
    CaptureDiagnostics diagnostics;
    DataManager& data = *DataManager::getInstance();
    for (const ManifestEntry& entry : *manifest)
    {
        if (entry.kind != "sound" && entry.kind != "music")
            continue;
        const std::string path = fromRunDirectory(entry.file);
        sf::Music track;
        ASSERT_TRUE(track.openFromFile(path)) << entry.file;
        // Measures the opened file against the manifest, to within a millisecond.
        EXPECT_NEAR(track.getDuration().asSeconds(), std::stod(entry.detail("seconds")), 0.001) << entry.file;
        // Sounds are also registered with the data manager under their name; music entries have
        // none and are only opened as streams.
        if (entry.kind == "sound")
        {
            EXPECT_TRUE(data.loadSound(entry.name, path, "")) << entry.name;
        }
    }
    EXPECT_EQ(diagnostics.str(), "");
}

TEST_F(GeneratedDataTreeTest, EveryShaderCompilesReadsItsUniformsAndTints)
{
    REQUIRE_GL(gl);
    ASSERT_TRUE(sf::Shader::isAvailable());
    sf::Image white;
    // White everywhere, so that whatever colour comes out of the drawing was put there by the
    // shader.
    white.create(4, 16, sf::Color::White);
    sf::Texture texture;
    ASSERT_TRUE(texture.loadFromImage(white));
    const std::vector<ManifestEntry> shaders = entries("shader");
    // The exact number also keeps the loop from passing with nothing to look at.
    ASSERT_EQ(shaders.size(), 6u);
    for (const ManifestEntry& entry : shaders)
    {
        SCOPED_TRACE(entry.file);
        // Set up before the shader is loaded, because SFML writes compile errors and unknown
        // uniforms to its error stream.
        CaptureDiagnostics diagnostics;
        sf::Shader shader;
        ASSERT_TRUE(shader.loadFromFile(fromRunDirectory(entry.file), sf::Shader::Fragment));
        std::istringstream uniforms(entry.detail("uniforms"));
        // The detail is a list of name:type pairs. From "a:vec2,b:float", a is set to a pair of
        // numbers and b to a single one.
        for (std::string uniform; std::getline(uniforms, uniform, ',');)
        {
            const std::string name = uniform.substr(0, uniform.find(':'));
            // Among the single numbers, the one that the entry names as its gauge is set to 0.5,
            // which the check of the upper half below depends on.
            if (uniform.substr(uniform.find(':') + 1) == "vec2")
                shader.setUniform(name, sf::Glsl::Vec2(800.f, 450.f));
            else
                shader.setUniform(name, name == entry.detail("gauge") ? 0.5f : 1.25f);
        }
        // A uniform that the shader does not have makes SFML complain, so silence here shows that
        // the manifest's list matches the source.
        EXPECT_EQ(diagnostics.str(), "");

        sf::RenderTexture target;
        ASSERT_TRUE(target.create(4, 16));
        // Starts from nothing, so that the alpha read back is what the shader drew.
        target.clear(sf::Color::Transparent);
        target.draw(sf::Sprite(texture), &shader);
        // Finishes the drawing; the texture must not be read before this call.
        target.display();
        const sf::Image drawn = target.getTexture().copyToImage();
        // The bottom is always drawn in full: the tint of a white texture is the tint itself.
        EXPECT_TRUE(colourNear(drawn.getPixel(2, 14), entry.colour, 255, 2));
        if (!entry.detail("gauge").empty())
        {
            // Row 1 is near the top, above the level of a gauge set to one half, while row 14
            // above lies in the full part.
            EXPECT_LT(drawn.getPixel(2, 1).a, 128) << "a gauge at half dims its upper half";
        }
    }
}

TEST_F(GeneratedDataTreeTest, EveryVideoDecodesWithItsFrameCountColourAndSound)
{
    const std::vector<ManifestEntry> videos = entries("video");
    ASSERT_EQ(videos.size(), 6u);
    for (const ManifestEntry& entry : videos)
    {
        SCOPED_TRACE(entry.file);
        DecodedClip clip;
        // The manifest's count only chooses which frame to sample; the frames are counted
        // independently by the decoder, which is why the next comparison means something.
        ASSERT_TRUE(decodeClip(fromRunDirectory(entry.file), entry.frames / 2, clip));
        EXPECT_EQ(clip.frames, entry.frames);
        EXPECT_GT(clip.frames, 0);
        EXPECT_EQ(clip.width, entry.width);
        EXPECT_EQ(clip.height, entry.height);
        EXPECT_DOUBLE_EQ(clip.framesPerSecond, std::stod(entry.detail("fps")));
        EXPECT_TRUE(clip.hasVorbis);
        // Video has no alpha, so -1 leaves it out. The tolerance of 8 allows for lossy coding and
        // for the rounding in the colour conversion.
        EXPECT_TRUE(colourNear(clip.middle, entry.colour, -1, 8));
    }
}

TEST_F(GeneratedDataTreeTest, RunsAgainWithTheSameBytesAndLeavesOtherFilesAlone)
{
    ASSERT_EQ(firstRun->status, 0) << firstRun->output;
    // Taken before anything is written again, as the reference for both the second tree and the
    // rewritten one.
    const std::map<std::string, std::string> before = filesUnder(root());

    // A second tree elsewhere holds the same bytes.
    TempDir other;
    ASSERT_EQ(runGenerator("--short-tracks " + quoted(other.path())).status, 0);
    // Compares the paths as well as the contents. The comparison is made inside EXPECT_TRUE so
    // that a failure does not print the bytes of whole files.
    EXPECT_TRUE(filesUnder(other.path()) == before);

    // Written over itself, the tree keeps its bytes and the game's own files.
    const std::string progression = root() + "Data/Commun/Progression.bin";
    const std::string saved(331, '\x01');
    // The temporary stream is closed at the end of the statement, so the bytes are on the disk
    // before the generator starts.
    std::ofstream(progression, std::ios::binary) << saved;
    // Without --if-stale the generator writes the tree even though it is fresh.
    const GeneratorRun again = runGenerator("--short-tracks " + quoted(root()));
    ASSERT_EQ(again.status, 0) << again.output;
    std::map<std::string, std::string> after = filesUnder(root());
    // If the generator had removed the file, the lookup would give an empty string and the
    // comparison would fail.
    EXPECT_EQ(after["Data/Commun/Progression.bin"], saved);
    // The file was not there when the reference was taken, so it has to leave the map before the
    // two are compared.
    after.erase("Data/Commun/Progression.bin");
    EXPECT_TRUE(after == before);
    // Leaves the shared tree as the generator made it for the tests that follow.
    std::filesystem::remove(progression);
}

TEST_F(GeneratedDataTreeTest, WritesAgainOnlyWhenTheTreeIsStale)
{
    ASSERT_EQ(firstRun->status, 0) << firstRun->output;
    const std::string manifestFile = root() + "Data/manifest.tsv";
    // Kept so that an untouched manifest can be told from one written again with the same bytes.
    const auto written = std::filesystem::last_write_time(manifestFile);

    // Newer than the program and of the variant asked for: nothing to do, nothing said.
    const GeneratorRun fresh = runGenerator("--if-stale --short-tracks " + quoted(root()));
    EXPECT_EQ(fresh.status, 0);
    EXPECT_EQ(fresh.output, "");
    EXPECT_EQ(std::filesystem::last_write_time(manifestFile), written);

    // Older than the program: written again.
    const auto built = std::filesystem::last_write_time(MIVO_GENERATE_DATA);
    // Sets the manifest's time one hour before the program's, so that the result does not depend
    // on how finely the file system keeps time.
    std::filesystem::last_write_time(manifestFile, built - std::chrono::hours(1));
    const GeneratorRun stale = runGenerator("--if-stale --short-tracks " + quoted(root()));
    EXPECT_EQ(stale.status, 0) << stale.output;
    EXPECT_NE(stale.output, "");
    // The manifest has to be at least as new as the program again, which also leaves the shared
    // tree fresh for later tests.
    EXPECT_GE(std::filesystem::last_write_time(manifestFile), built);
}

TEST_F(GeneratedDataTreeTest, AnUnwritableRootFailsWithOneLineNamingIt)
{
    TempDir scratch;
    // The root lies beneath an ordinary file, so no directory can be made there even by a user
    // whom permissions would not stop.
    const std::string blocked = scratch.write("file", "not a folder") + "/tree";
    const GeneratorRun failed = runGenerator(quoted(blocked));
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.output.find(blocked), std::string::npos) << failed.output;
    // One newline means one line: the error must not come with a usage text or a second message.
    EXPECT_EQ(std::count(failed.output.begin(), failed.output.end(), '\n'), 1) << failed.output;

    // Without arguments the program answers with status 2 and its usage, which keeps a wrong call
    // apart from a failed write, status 1.
    const GeneratorRun usage = runGenerator("");
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.output.find("usage"), std::string::npos);
}
