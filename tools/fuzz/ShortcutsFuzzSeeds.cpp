// Writes a seed corpus for the key bindings fuzzer.

#include "FuzzSupport.h"

// Writes two XML inputs, one with well-formed shortcuts and one with a broken one. They are stored
// unjoined because the fuzz target parses the whole input as a single document.
int main(int argc, char** argv)
{
    const std::string folder = fuzz_support::corpusFolder(argc, argv);
    // The fuzzer registers actions 0 to 3, so action 9 matches none of them.
    fuzz_support::writeSeed(folder, "seed0",
                            "<mivom><keys><shortcut action=\"0\" device=\"1\" deviceId=\"0\" key=\"12\"/>"
                            "<shortcut action=\"2\" device=\"2\" deviceId=\"1\" key=\"3\"/><other/>"
                            "<shortcut action=\"9\" device=\"0\" deviceId=\"0\" key=\"1\"/></keys></mivom>");
    fuzz_support::writeSeed(folder, "seed1", "<mivom><keys><shortcut action=\"1\" device=\"x\"/></keys></mivom>");
    return 0;
}
