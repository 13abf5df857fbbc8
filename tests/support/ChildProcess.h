#ifndef TESTS_SUPPORT_CHILDPROCESS_H
#define TESTS_SUPPORT_CHILDPROCESS_H

#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "support/CaptureReports.h"

namespace testing_support
{
    /// How a child ended and what the engine's logger said in it.
    struct ChildResult
    {
        bool exited = false;   ///< ended by _exit, with status
        int status = -1;
        int signal = 0;        ///< the signal that ended it, when it did not exit
        std::string reports;
    };

    /// Runs the body in a forked child of the test, for what the test process must not do to
    /// itself (give up root, limit its file sizes, be killed mid-way). The body's result is
    /// the child's exit status.
    inline ChildResult runInChild(const std::function<int()>& body)
    {
        ChildResult result;
        int channel[2];
        if (::pipe(channel) != 0)
            return result;
        const pid_t child = ::fork();
        if (child == 0)
        {
            ::close(channel[0]);
            int status = 0;
            std::string reports;
            {
                CaptureReports capture;
                status = body();
                reports = capture.str();
            }
            const ssize_t ignored = ::write(channel[1], reports.data(), reports.size());
            (void)ignored;
            ::_exit(status);
        }
        ::close(channel[1]);
        char buffer[512];
        ssize_t count = 0;
        while ((count = ::read(channel[0], buffer, sizeof buffer)) > 0)
            result.reports.append(buffer, static_cast<std::size_t>(count));
        ::close(channel[0]);
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child)
            return result;
        result.exited = WIFEXITED(status);
        result.status = result.exited ? WEXITSTATUS(status) : -1;
        result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        return result;
    }
}

#endif
