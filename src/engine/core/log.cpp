/*
 * Turns messages and exceptions into LogLines and hands them to the run's sink, or prints them to
 * standard error when no log exists. Exceptions become one text and then take the same way through
 * Write.
 */
#include "engine/core/log.h"

#include <fmt/core.h>

#include "engine/core/names.h"

namespace topsy {
namespace {

std::string TextOf(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        const auto* outer = dynamic_cast<const std::nested_exception*>(&error);
        // An outer "load" holding "no file" reads "load: no file". The nested pointer is null if
        // nothing was being handled when the outer exception was made, and null must not be
        // rethrown.
        if (outer && outer->nested_ptr()) return fmt::format("{}: {}", error.what(), TextOf(outer->nested_ptr()));
        return error.what();
    } catch (...) {
        return "an unknown exception";
    }
}

}  // namespace

std::string LogLine::ToString() const {
    return fmt::format("{}: {}{}", EnumName(level), text, origin.empty() ? "" : " [" + origin + "]");
}

void EngineLog::Write(LogLevel level, std::string_view text, const LogOrigin* about) {
    LogLine line{level, std::string(text)};
    if (!Exists()) {
        fmt::print(stderr, "{}\n", line.ToString());
        return;
    }
    // An origin passed in is named even when tracing is off for the level.
    if (!about && Get().traced_[static_cast<std::size_t>(level)]) about = running_;
    if (about) line.origin = about->Describe();
    Get().sink_(line);
}

void EngineLog::Exception(const std::exception_ptr& exception) {
    Write(LogLevel::Exception, TextOf(exception));
}

void EngineLog::SetTrace(LogLevel level, bool on) {
    Get().traced_[static_cast<std::size_t>(level)] = on;
}

}  // namespace topsy
