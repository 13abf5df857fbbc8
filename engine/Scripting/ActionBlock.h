#ifndef MIVOM_ACTIONBLOCK_H
#define MIVOM_ACTIONBLOCK_H

#include <istream>
#include <ostream>
#include <string>

#include "Geometry/Vector2.h"

namespace tools
{
    class Scriptable;
}

namespace mivom
{
    // What the script blocks of cutscene actions share. An action block is read word by
    // word (not line by line) up to its closing "}":
    //
    //     ActionBreak
    //     {
    //         time 2
    //     }
    //
    // The "{" and every word that is not a key of the action are skipped; a key reads its
    // value from the stream right after it. Every reader stops at the end of the input or on
    // a failed stream as well, so a truncated file ends the block where it ends.

    /// Hands each word of the block to readKey(word) up to the block's "}" (consumed), the
    /// end of the input or a failed stream. readKey reads the value of a key it knows.
    template <class ReadKey>
    void readActionWords(std::istream& stream, ReadKey readKey)
    {
        std::string word;
        while (stream >> word && word != "}")
            readKey(word);
    }

    /// The next word as a float (fixed notation); a word that is no number, or no word at
    /// all, leaves the value as it was.
    void readFloatWord(std::istream& stream, float& value);

    /// The next word as an int; as readFloatWord otherwise.
    void readIntWord(std::istream& stream, int& value);

    /// The next word: true only for exactly "1". No word leaves the flag as it was.
    void readFlagWord(std::istream& stream, bool& flag);

    /// The next word into text; no word leaves it as it was.
    void readWord(std::istream& stream, std::string& text);

    /// The rest of the line, "//" comments cut, trimmed; when it holds a double quote, the
    /// part between the first and the last double quote.
    void readTextLine(std::istream& stream, std::string& text);

    /// The next word as a position basis (see EntityAction.h): "LOCAL" gives LocalBasis,
    /// "WORLD" WorldBasis, any other word leaves the value.
    void readBasisWord(std::istream& stream, int& basis);

    /// "LOCAL" for LocalBasis, "WORLD" for anything else.
    const char* basisWord(int basis);

    // Writers of one key line each: a tab, the key, a blank, the value, a line end.

    void writeFloatKey(std::ostream& stream, const char* key, float value);
    void writeIntKey(std::ostream& stream, const char* key, int value);
    void writeFlagKey(std::ostream& stream, const char* key, bool flag);
    void writeWordKey(std::ostream& stream, const char* key, const std::string& word);
    void writeVectorKey(std::ostream& stream, const char* key, const mivop::Vector2<float>& vector);

    /// The text between double quotes, so that readTextLine gives it back whole (blanks at
    /// its ends included). A text holding a line end or "//" cannot be read back.
    void writeTextKey(std::ostream& stream, const char* key, const std::string& text);

    /// The object's whole block (its writeBody), every line one tab further in.
    void writeIndented(std::ostream& stream, tools::Scriptable& block);
}

#endif
