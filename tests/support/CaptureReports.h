/*
 * Collects what the logger prints in one static string, because the hook's signature carries no
 * object to write to; constructing an object empties that string and destroying one removes the
 * hook, so two objects must not overlap in time.
 */
#ifndef TESTS_SUPPORT_CAPTUREREPORTS_H
#define TESTS_SUPPORT_CAPTUREREPORTS_H

#include <cstdarg>
#include <cstdio>
#include <string>

#include "utils/Logger.h"

namespace testing_support
{
    /// Routes the engine's diagnostics into a string for as long as it lives.
    class CaptureReports
    {
    public:
        CaptureReports() { tools::Logger::setPrintHook(&capture); text().clear(); }
        ~CaptureReports() { tools::Logger::setPrintHook(nullptr); }

        std::string str() const { return text(); }

    private:
        static std::string& text()
        {
            static std::string captured;
            return captured;
        }

        static int capture(FILE*, const char* format, va_list arguments)
        {
            char buffer[1024];
            // Formats with the length bounded by the buffer, terminator included.
            const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
            text() += buffer;
            return length;
        }
    };
}

#endif
