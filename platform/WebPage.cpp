/*
 * Starts other programs without a shell and without waiting for them. The argument list is built
 * first, then the child is spawned with its descriptors and signal mask set, and a detached thread
 * collects its exit status; opening a web page is one such start.
 */
#include "platform/WebPage.h"

#include <cerrno>
#include <csignal>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform
{
    namespace
    {
        /// Collects the child's exit status once it ends, on a thread of its own.
        void reapWhenDone(pid_t child)
        {
            // The id is captured by value, since the thread outlives this call.
            std::thread([child] {
                int status = 0;
                // A signal can interrupt the wait before the child ends; only then is it tried
                // again.
                while (::waitpid(child, &status, 0) < 0 && errno == EINTR)
                {
                }
            }).detach();
        }
    }

    int startDetachedProgram(const std::string& program, const std::vector<std::string>& arguments)
    {
        // argv needs writable, null-terminated strings, so the words are copied here. They must
        // not change once argv points into them.
        std::vector<std::string> words;
        words.reserve(arguments.size() + 1);
        words.push_back(program);
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(&word[0]);
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        // The child starts with no signal blocked, whatever this thread blocks.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        // Without this flag the mask set above would be ignored.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

        pid_t child = 0;
        const int failed = ::posix_spawnp(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0 || child <= 0)
            return 0;
        reapWhenDone(child);
        return static_cast<int>(child);
    }

    bool openWebPage(const std::string& address)
    {
        // True means that xdg-open started, not that a page was shown.
        return startDetachedProgram("xdg-open", {address}) != 0;
    }
}
