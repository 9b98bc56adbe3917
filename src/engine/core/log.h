#pragma once

#include <array>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/run_service.h"

namespace topsy {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
    std::string origin;  ///< What was running, or the object that the line is about; may be empty.

    bool IsFault() const { return level >= LogLevel::Error; }
    std::string ToString() const;
};

/// Something that a log line can name as its origin.
class LogOrigin {
public:
    virtual std::string Describe() const = 0;

protected:
    ~LogOrigin() = default;
};

/// The engine's log. Outside a run its lines go to standard error.
class EngineLog : public RunService<EngineLog> {
public:
    explicit EngineLog(std::function<void(const LogLine&)> sink) : sink_(std::move(sink)) {}

    static void Write(LogLevel level, std::string_view text, const LogOrigin* about = nullptr);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    /// Writes the exception's text, followed by those of the exceptions nested in it.
    static void Exception(const std::exception_ptr& exception);

    /// Whether lines of this level name the component that was running when they were written. All do at first.
    static void SetTrace(LogLevel level, bool on);

    /// Runs `step` on behalf of `origin`. Whatever it throws is logged, and the game carries on.
    template <class Step>
    static void Guard(const LogOrigin* origin, Step&& step) {
        const LogOrigin* const outer = running_;
        running_ = origin;
        try {
            step();
        } catch (...) {
            Exception(std::current_exception());
        }
        running_ = outer;
    }

private:
    static inline const LogOrigin* running_ = nullptr;

    std::function<void(const LogLine&)> sink_;
    std::array<bool, 4> traced_{true, true, true, true};
};

}  // namespace topsy
