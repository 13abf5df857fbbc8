#ifndef TOOLS_PROTOTYPE_H
#define TOOLS_PROTOTYPE_H

namespace tools
{
    /// What a prototype registry can copy.
    class Prototype
    {
    public:
        virtual ~Prototype() = default;

        /// A new heap copy of the object, owned by the caller.
        virtual Prototype* clone() const = 0;
    };
}

#endif
