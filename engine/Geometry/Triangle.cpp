/*
 * Gives the three-point polygon a named block of its own, written with its braces around the
 * shared point lines and read back through the same word reader that segments use.
 */
#include "Geometry/Triangle.h"

namespace mivop
{
    template <class T>
    Triangle<T>* Triangle<T>::clone() const
    {
        return new Triangle(*this);
    }

    template <class T>
    std::ostream& Triangle<T>::writeTriangleBody(std::ostream& stream)
    {
        stream << "\t\t\t\t\t\t\t\tTriangle" << getTypeWord<T>() << '\n' << "\t\t\t\t\t\t\t\t{" << '\n';
        this->writePointLines(stream);
        stream << "\t\t\t\t\t\t\t\t}" << '\n';
        return stream;
    }

    template <class T>
    void Triangle<T>::readTriangleBody(std::istream& stream)
    {
        this->readPointWords(stream);
    }

    template class Triangle<float>;
}
