#ifndef TOOLS_LOADINGFAILED_H
#define TOOLS_LOADINGFAILED_H

#include "utils/Exception.h"

namespace tools
{
    /// Thrown when a file the engine cannot do without fails to load.
    class LoadingFailed : public Exception
    {
    public:
        /// The message is "Error while loading of ", what, two line breaks, then detail.
        LoadingFailed(const std::string& what, const std::string& detail)
            : Exception("Error while loading of " + what + "\n\n" + detail)
        {
        }
    };
}

#endif
