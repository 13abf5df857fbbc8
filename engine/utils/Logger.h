#ifndef TOOLS_LOGGER_H
#define TOOLS_LOGGER_H

#include <cstdarg>
#include <cstdio>
#include <ostream>

namespace tools
{
    /// The process-wide logging record: a print hook through which the engine's
    /// diagnostics can be redirected, and the two streams for output and errors.
    /// At exit the two streams are closed when they are files.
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
