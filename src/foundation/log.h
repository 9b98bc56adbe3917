#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/callback.h"
#include "engine/core/log.h"

namespace topsy {

enum class LogT : int { Debug, Info, Warning, Error, Exception };

/// The one way the game logs. Each line goes to the engine's log, and every level but debug is then raised as an event,
/// which the crash reports forward once they are ready. Subscribers run at once, in the order they subscribed; one
/// that throws stops those after it, and the caller receives the exception.
class Log {
public:
    struct CustomKey {
        std::string key;
        std::string value;
    };

    static void Debug(std::string_view message, const LogOrigin* context = nullptr);
    static void Info(std::string_view message);
    static void Warning(std::string_view message, const LogOrigin* context = nullptr);
    static void Error(std::string_view message);
    /// The engine's log shows the key and value after the message; the error event gets the bare message.
    static void Error(std::string_view message, std::string_view customKey, std::string_view customValue);
    static void Exception(const std::exception_ptr& exception);
    /// The engine's log gets the exception wrapped in one that names the key and value; the event gets it unwrapped.
    static void Exception(const std::exception_ptr& exception, std::string_view customKey,
                          std::string_view customValue);
    static void SetCustomKey(std::string_view key, std::string_view value);
    /// Throws ArgumentOutOfRange, logging nothing, for a level outside the enumeration.
    static void LogT(std::string_view message, topsy::LogT logT);

    // The events. Each subscriber is bound to an owner and is dropped with it.
    static Event<const std::string&>& infoEvent();
    static Event<const std::string&>& warningEvent();
    static Event<const std::string&>& errorEvent();
    static Event<const std::exception_ptr&>& exceptionEvent();
    static Event<const CustomKey&>& setCustomKeyEvent();
};

}  // namespace topsy
