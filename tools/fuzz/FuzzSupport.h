#ifndef TOOLS_FUZZ_FUZZSUPPORT_H
#define TOOLS_FUZZ_FUZZSUPPORT_H

// What the file readers' fuzz targets share. A target's input is one or more files: the input
// is cut at every line "=====" and the pieces are written as "f0" (or a name the target
// chooses), "f1.png", "f2.png", ... into a folder of the target's own, which is also its
// working directory, so that files that name each other ("dependency f1.png", a page line, a
// catalogue include, a table file) find the other pieces. The later pieces end in ".png"
// because atlas readers take only lines holding "png" for page names.
// The seed programs write their corpora in the same form with joinFiles.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include <unistd.h>

#include "utils/Logger.h"

namespace fuzz_support
{
    const char* const separator = "\n=====\n";

    /// The pieces of an input, cut at the separator lines.
    inline std::vector<std::string> splitFiles(const std::uint8_t* data, std::size_t size)
    {
        const std::string text(reinterpret_cast<const char*>(data), size);
        std::vector<std::string> pieces;
        std::string::size_type start = 0;
        for (;;)
        {
            const std::string::size_type found = text.find(separator, start);
            pieces.push_back(text.substr(start, found == std::string::npos ? std::string::npos : found - start));
            if (found == std::string::npos || pieces.size() == 8)
                break;
            start = found + std::char_traits<char>::length(separator);
        }
        return pieces;
    }

    /// The input form of a set of files, for the seed programs.
    inline std::string joinFiles(const std::vector<std::string>& files)
    {
        std::string joined;
        for (std::size_t i = 0; i < files.size(); ++i)
            joined += (i ? separator : "") + files[i];
        return joined;
    }

    /// The name of the n-th piece; the first one is named by the target.
    inline std::string fileName(std::size_t n, const std::string& first = "f0")
    {
        return n == 0 ? first : "f" + std::to_string(n) + ".png";
    }

    /// A diagnostic hook that drops everything: reports cost time and fill the log.
    inline int dropReport(FILE*, const char*, va_list)
    {
        return 0;
    }

    /// A stream buffer that drops what it is given.
    struct NullBuffer : std::streambuf
    {
        int overflow(int c) override { return c; }
    };

    /// The target's folder, made once and entered; standard output and the engine's reports
    /// are silenced for speed.
    inline void enterWorkFolder()
    {
        static bool entered = false;
        if (entered)
            return;
        entered = true;
        std::string pattern = (std::filesystem::temp_directory_path() / "mivo_fuzz_XXXXXX").string();
        if (!::mkdtemp(pattern.data()) || ::chdir(pattern.c_str()) != 0)
            std::abort();
        tools::Logger::setPrintHook(&dropReport);
        static NullBuffer sink;
        std::cout.rdbuf(&sink);
        std::cerr.rdbuf(&sink);
    }

    /// Writes the input's pieces as f0 (or first), f1.png, ... in the work folder, after removing what the
    /// previous input left there; returns their number.
    inline std::size_t writeFiles(const std::uint8_t* data, std::size_t size, const std::string& first = "f0")
    {
        enterWorkFolder();
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(".", ignored))
            std::filesystem::remove_all(entry.path(), ignored);
        const std::vector<std::string> pieces = splitFiles(data, size);
        for (std::size_t i = 0; i < pieces.size(); ++i)
            std::ofstream(fileName(i, first), std::ios::binary) << pieces[i];
        return pieces.size();
    }

    /// Writes one seed file into the corpus folder.
    inline void writeSeed(const std::string& folder, const std::string& name, const std::string& content)
    {
        std::ofstream(folder + "/" + name, std::ios::binary) << content;
    }

    /// The corpus folder named on the command line of a seed program, or exits.
    inline std::string corpusFolder(int argc, char** argv)
    {
        if (argc != 2)
        {
            std::cerr << "usage: " << (argc ? argv[0] : "seeds") << " <corpus directory>\n";
            std::exit(2);
        }
        return argv[1];
    }
}

#endif
