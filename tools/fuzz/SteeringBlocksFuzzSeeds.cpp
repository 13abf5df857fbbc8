// Writes a seed corpus for the steering blocks fuzzer: a Mind with two weighted Seeks, a lone
// pair and Seek, and a template, as the engine writes them.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "Scripting/Mind.h"
#include "Scripting/PoundedBehavior.h"
#include "Scripting/Seek.h"

namespace
{
    // Binary mode keeps each newline a single byte, even on platforms that translate line ends in
    // text files.
    bool save(const std::string& path, const std::string& text)
    {
        std::ofstream file(path.c_str(), std::ios::binary);
        file << text;
        return static_cast<bool>(file);
    }
}

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: SteeringBlocksFuzzSeeds <corpus directory>\n";
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";

    mivom::Mind mind;
    mind.addDefaultBehavior(1.f, new mivom::Seek(mivop::Vector2<float>(100.f, 0.f), 10.f, 5.f));
    mind.addDefaultBehavior(0.5f, new mivom::Seek(mivop::Vector2<float>(0.f, 40.f), 2.f, 3.f));
    std::ostringstream mindText;
    mind.writeBody(mindText);

    mivom::Seek seek(mivop::Vector2<float>(-3.5f, 12.f), 6.f, 8.f);
    std::ostringstream seekText;
    seek.writeBody(seekText);
    // The pair gets a clone, not the address of seek, which is a local on the stack.
    mivom::PoundedBehavior pair(0.25f, seek.clone());
    std::ostringstream pairText;
    pair.writeBody(pairText);

    // The first three seeds are bare bodies, with no block name added. The last puts the pair's
    // body in a template named shared, then in a block opened by that name.
    const std::string seeds[] = {
        mindText.str(),
        pairText.str(),
        seekText.str(),
        "template Mind shared\n{\n" + pairText.str() + "}\nshared\n{\n" + pairText.str() + "}\n",
    };
    int written = 0;
    // The number grows only after a successful save, so a failed name is tried again with the next
    // text, and 4 means that all were saved.
    for (const std::string& text : seeds)
        if (save(folder + "seed" + std::to_string(written) + ".txt", text))
            ++written;
    return written == 4 ? 0 : 1;
}
