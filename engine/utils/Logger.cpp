/*
 * Sends each diagnostic to the print hook when one is set, and otherwise to a stdio stream or the
 * output stream. The hook and both streams belong to one shared Logger, built on first use.
 */
#include "utils/Logger.h"

#include <fstream>
#include <iostream>

namespace tools
{
    Logger::Logger() : output(&std::cout), error(&std::cerr) {}

    Logger::~Logger()
    {
        // Streams a host pointed at files are closed; the standard streams are left alone.
        if (std::ofstream* file = dynamic_cast<std::ofstream*>(error))
            file->close();
        if (std::ofstream* file = dynamic_cast<std::ofstream*>(output))
            file->close();
    }

    Logger& Logger::getInstance()
    {
        static Logger logger;
        return logger;
    }

    Logger::PrintHook Logger::getPrintHook()
    {
        return getInstance().printHook;
    }

    void Logger::setPrintHook(PrintHook hook)
    {
        getInstance().printHook = hook;
    }

    void Logger::report(FILE* stream, const char* format, ...)
    {
        va_list arguments;
        va_start(arguments, format);
        // The hook is read once, so the pointer tested is the one called.
        if (PrintHook hook = getPrintHook())
            hook(stream, format, arguments);
        else
            std::vfprintf(stream, format, arguments);
        va_end(arguments);
    }

    void Logger::printText(const std::string& text)
    {
        if (getPrintHook())
        {
            // Passing the text as an argument to "%s" keeps percent signs in it from being read as
            // formats.
            report(stdout, "%s", text.c_str());
            return;
        }
        *getInstance().output << text << std::flush;
    }
}
