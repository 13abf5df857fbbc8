#ifndef PLATFORM_WEBPAGE_H
#define PLATFORM_WEBPAGE_H

#include <string>
#include <vector>

namespace platform
{
    /// Starts the program, found on the PATH, with these arguments, each handed over exactly
    /// as it stands (no shell reads them), and returns at once with its process id; 0 when it
    /// could not be started. Nobody waits for it: a thread of ours collects its exit status
    /// when it ends, so that it does not stay behind as a zombie. Descriptors above the
    /// standard three are not handed to it.
    int startDetachedProgram(const std::string& program, const std::vector<std::string>& arguments);

    /// Opens the address in the user's web browser (through xdg-open); false when that could
    /// not be started.
    bool openWebPage(const std::string& address);
}

#endif
