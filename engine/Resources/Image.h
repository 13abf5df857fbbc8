#ifndef MIVOM_IMAGE_H
#define MIVOM_IMAGE_H

#include "utils/Scriptable.h"

namespace mivom
{
    /// An image resource ("Image" blocks). For now a script object that the factory can clone;
    /// loading comes later.
    class Image : public tools::Scriptable
    {
    public:
        Image() = default;
        Image(const Image&) = default;
        ~Image() override = default;

        Image* clone() const override;
    };
}

#endif
