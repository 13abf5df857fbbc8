/*
 * Lets code be run through one virtual call, whatever class implements it.
 */
#ifndef TOOLS_BASEHANDLER_H
#define TOOLS_BASEHANDLER_H

namespace tools
{
    /// What a thread runs.
    class BaseHandler
    {
    public:
        virtual ~BaseHandler() = default;
        virtual void call(void* argument) = 0;
    };
}

#endif
