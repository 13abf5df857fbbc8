#ifndef TOOLS_LOGGER_H
#define TOOLS_LOGGER_H

#include <cstdarg>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>

namespace tools
{
    /// The process-wide logging record: a print hook through which the engine's
    /// diagnostics can be redirected, and the two streams for output and errors.
    /// At exit the two streams are closed when they are files.
    ///
    /// Every diagnostic of the engine goes through report or print, so that a test (or a
    /// host) that sets the hook sees them all:
    ///
    ///     tools::Logger::print("No animation found with name ", key, "\n");
    class Logger
    {
    public:
        /// A vfprintf-like function: the stdio stream the message is meant for, its format
        /// and the format's arguments.
        typedef int (*PrintHook)(FILE* stream, const char* format, va_list arguments);

        static Logger& getInstance();

        /// The hook, null when unset.
        static PrintHook getPrintHook();

        /// Points the engine's diagnostics at a hook; null restores plain stdio output.
        static void setPrintHook(PrintHook hook);

        /// Reports a diagnostic: through the hook when one is set, else with fprintf to stream.
        static void report(FILE* stream, const char* format, ...)
#if defined(__GNUC__)
            __attribute__((format(printf, 2, 3)))
#endif
            ;

        /// Writes the parts one after the other, formatted as a standard stream formats
        /// them, to the output stream and flushes it; through the hook, as meant for the
        /// standard output, when one is set. Line ends are the caller's.
        template <class... Parts>
        static void print(const Parts&... parts)
        {
            std::ostringstream text;
            (text << ... << parts);
            printText(text.str());
        }

        /// print of text already put together.
        static void printText(const std::string& text);

        PrintHook printHook = nullptr;
        std::ostream* output;
        std::ostream* error;

    private:
        Logger();
        ~Logger();
        Logger(const Logger&) = delete;
        Logger& operator=(const Logger&) = delete;
    };
}

#endif
