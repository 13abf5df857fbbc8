#ifndef MIVOM_SCRIPTTEXT_H
#define MIVOM_SCRIPTTEXT_H

#include <istream>
#include <string>

// What the world's script text readers and writers share: the word reader of the blocks that
// are read word by word rather than line by line (maps, layers, warp zones: blanks, tabs and
// line ends all separate words), and the banner of the files the editor writes.

namespace mivom
{
    /// Reads the next word. "//" starts a comment: the rest of its line is passed over, and
    /// a word that begins with it does not count (the next word is read instead). start,
    /// when given, receives where the word begins, for rewindTo. False at the end of the
    /// input or on a failed stream.
    bool readWord(std::istream& stream, std::string& word, std::streampos* start = nullptr);

    /// Clears the stream's error state and puts it back at a position that readWord gave.
    void rewindTo(std::istream& stream, std::streampos position);

    /// Reads the words of a block whose "{" has been read, up to its balancing "}".
    void skipBlockWords(std::istream& stream);

    /// The seven comment lines and the empty line that open a map or scene file, with the
    /// title on the middle line.
    std::string editorFileBanner(const std::string& title);
}

#endif
