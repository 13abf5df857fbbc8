/*
 * Writes a float 3D vector as a braced list of named components and reads it back word by word, in
 * whatever order the names come.
 */
#include "Geometry/Vector3.h"

#include <cstdlib>
#include <string>

namespace mivop
{
    std::ostream& operator<<(std::ostream& stream, const Vector3<float>& vector)
    {
        return stream << "{ x " << vector.getX() << " y " << vector.getY() << " z " << vector.getZ() << " }";
    }

    std::istream& operator>>(std::istream& stream, Vector3<float>& vector)
    {
        std::string word;
        while (word != "}" && stream >> word)
        {
            if (word != "x" && word != "y" && word != "z")
                continue;
            // The axis is saved first because the next read overwrites word with the value; if the
            // text ends there, the component keeps its old value.
            const char axis = word[0];
            if (!(stream >> word))
                break;
            const float value = static_cast<float>(std::atof(word.c_str()));
            if (axis == 'x')
                vector.setX(value);
            else if (axis == 'y')
                vector.setY(value);
            else
                vector.setZ(value);
        }
        return stream;
    }
}
