// Writes a seed corpus for the translation table fuzzer: an index naming two languages and a
// table file, and the table.

#include "FuzzSupport.h"

int main(int argc, char** argv)
{
    const std::string folder = fuzz_support::corpusFolder(argc, argv);
    const std::string index = "<languages><language id=\"fr\" name=\"Francais\"/><language id=\"en\" name=\"English\"/>"
                              "</languages>\n<traductions><table name=\"t\" file=\"f1.png\"/><table name=\"u\" file=\"f0\"/>"
                              "</traductions>\n";
    const std::string table = "<texts><text id=\"1\"><t id=\"fr\" text=\"Bonjour\\nmonde\"/><t id=\"en\" text=\"Hello\"/>"
                              "</text><text id=\"-3\"/><text><t id=\"xx\" text=\"?\"/></text></texts>\n";
    fuzz_support::writeSeed(folder, "seed0", fuzz_support::joinFiles({index, table}));
    return 0;
}
