/*
 * Carries a text message as a standard exception, so a handler for std::exception catches it too;
 * the pointer from what() is valid only while the exception lives.
 */
#ifndef TOOLS_EXCEPTION_H
#define TOOLS_EXCEPTION_H

#include <exception>
#include <string>

namespace tools
{
    /// The engine's exception: a message.
    class Exception : public std::exception
    {
    public:
        Exception() = default;
        explicit Exception(const std::string& message) : message(message) {}
        Exception(const Exception&) = default;
        ~Exception() override = default;

        /// The message's characters.
        const char* what() const noexcept override { return message.c_str(); }

    protected:
        std::string message;
    };
}

#endif
