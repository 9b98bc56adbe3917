/*
 * Writes messages and exceptions to the engine log, then passes them to subscribers through events
 * kept per run. Debug differs: it writes at Info level and raises nothing. The overloads with a
 * custom key announce the key first, so subscribers hear it before the error it belongs to.
 */
#include "foundation/log.h"

#include <stdexcept>

#include "engine/core/run_service.h"
#include "foundation/errors.h"

namespace topsy {
namespace {

struct Events {
    Event<const std::string&> info;
    Event<const std::string&> warning;
    Event<const std::string&> error;
    Event<const std::exception_ptr&> exception;
    Event<const Log::CustomKey&> customKey;
};

RunLocal<Events> events;

/// Outside a run nobody can have subscribed.
template <class... Args>
void Raise(Event<Args...>& (*event)(), const auto&... args) {
    // Takes the accessor rather than the event itself, so the run's events are touched only after
    // Exists has answered true.
    if (RunLocals::Exists()) event().Raise(args...);
}

// Nests inner in a new runtime_error that carries the message. This takes real throws:
// throw_with_nested picks up the exception being handled, and the outer catch turns the result
// back into a pointer. Inner must not be null, since rethrowing a null pointer is undefined.
std::exception_ptr Wrapped(const std::exception_ptr& inner, const std::string& message) {
    try {
        try {
            std::rethrow_exception(inner);
        } catch (...) {
            std::throw_with_nested(std::runtime_error(message));
        }
    } catch (...) {
        return std::current_exception();
    }
    return inner;
}

}  // namespace

Event<const std::string&>& Log::infoEvent() {
    return events->info;
}
Event<const std::string&>& Log::warningEvent() {
    return events->warning;
}
Event<const std::string&>& Log::errorEvent() {
    return events->error;
}
Event<const std::exception_ptr&>& Log::exceptionEvent() {
    return events->exception;
}
Event<const Log::CustomKey&>& Log::setCustomKeyEvent() {
    return events->customKey;
}

void Log::Debug(std::string_view message, const LogOrigin* context) {
    EngineLog::Write(LogLevel::Info, message, context);
}

void Log::Info(std::string_view message) {
    EngineLog::Info(message);
    Raise(&Log::infoEvent, std::string(message));
}

void Log::Warning(std::string_view message, const LogOrigin* context) {
    EngineLog::Write(LogLevel::Warning, message, context);
    Raise(&Log::warningEvent, std::string(message));
}

void Log::Error(std::string_view message) {
    EngineLog::Error(message);
    Raise(&Log::errorEvent, std::string(message));
}

void Log::Error(std::string_view message, std::string_view customKey, std::string_view customValue) {
    SetCustomKey(customKey, customValue);
    // Only the engine log gets the context: Error("Load failed", "level", "7") writes "Load
    // failed. Context=[level, 7]", while subscribers hear "Load failed".
    EngineLog::Error(std::string(message) + ". Context=[" + std::string(customKey) + ", " + std::string(customValue) +
                     "]");
    Raise(&Log::errorEvent, std::string(message));
}

void Log::Exception(const std::exception_ptr& exception) {
    EngineLog::Exception(exception);
    Raise(&Log::exceptionEvent, exception);
}

void Log::Exception(const std::exception_ptr& exception, std::string_view customKey, std::string_view customValue) {
    SetCustomKey(customKey, customValue);
    // The engine log gets the wrapped exception; subscribers get the original, so they can still
    // catch it by its own type.
    EngineLog::Exception(
        Wrapped(exception, "Context=[" + std::string(customKey) + ", " + std::string(customValue) + "]"));
    Raise(&Log::exceptionEvent, exception);
}

void Log::SetCustomKey(std::string_view key, std::string_view value) {
    Raise(&Log::setCustomKeyEvent, CustomKey{std::string(key), std::string(value)});
}

// The parameter type is written topsy::LogT because inside the class the plain name finds this
// method.
void Log::LogT(std::string_view message, topsy::LogT logT) {
    switch (logT) {
        case LogT::Debug:
            return Debug(message);
        case LogT::Info:
            return Info(message);
        case LogT::Warning:
            return Warning(message);
        case LogT::Error:
            return Error(message);
        case LogT::Exception:
            return Exception(std::make_exception_ptr(std::runtime_error(std::string(message))));
    }
    // Reached only by a value outside the five cases, such as one cast from an integer.
    throw ArgumentOutOfRange("logT", std::to_string(static_cast<int>(logT)));
}

}  // namespace topsy
