/*
 * Turns a program's arguments into Options, runs the program with them and maps the outcome to an
 * exit code. The callbacks that DeclareOptions registers write into the caller's Options while
 * CLI11 parses, so that object must outlive the parse. A value they refuse is thrown as a
 * CLI::ValidationError and leaves by the same way as the parser's own errors.
 */
#include "engine/host/command_line.h"

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <charconv>

namespace topsy {
namespace {

template <class Number>
bool ReadNumber(std::string_view text, Number& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character that does not fit and reports success for `12a`; the
    // check of the end refuses it.
    return error == std::errc() && end == text.data() + text.size();
}

PixelSize ReadSize(std::string_view text) {
    constexpr int kSmallest = 16;
    constexpr int kLargest = 8192;
    const auto read = [](std::string_view part, int& side) {
        return ReadNumber(part, side) && side >= kSmallest && side <= kLargest;
    };
    PixelSize size;
    const std::size_t cross = text.find('x');
    // In `1280x720x2` the height part is `720x2`, which ReadNumber refuses.
    if (cross == text.npos || !read(text.substr(0, cross), size.width) || !read(text.substr(cross + 1), size.height)) {
        throw CLI::ValidationError("--size", fmt::format("expected WIDTHxHEIGHT, each {} to {}", kSmallest, kLargest));
    }
    return size;
}

void DeclareOptions(CLI::App& app, Options& options) {
    const auto add = [&](const char* name, const char* value, const char* help,
                         const std::function<void(const std::string&)>& take) {
        return app.add_option_function(name, take, help)->type_name(value);
    };
    add("--size", "WxH", "The size of the screen in pixels; 1280x720 if not given",
        [&](const std::string& text) { options.size = ReadSize(text); });
    add("--seed", "N", "The seed of the random numbers", [&](const std::string& text) {
        // The seed is unsigned, so `-1` is refused.
        if (!ReadNumber(text, options.seed.emplace())) throw CLI::ValidationError("--seed", "expected a whole number");
    });
    add("--data-dir", "DIR", "Where preferences and cached files are kept",
        [&](const std::string& folder) { options.dataFolder = folder; });
    add("--resources", "DIR", "Files to lay over the app's resources of the same name", [&](const std::string& folder) {
        // Goes in front because an earlier folder hides files in later ones; at the end it would
        // lose to the bundled resources.
        options.resourceFolders.insert(options.resourceFolders.begin(), folder);
    })->check(CLI::ExistingDirectory.description(""));
    add("--language", "NAME", "The language by its English name, such as German",
        [&](const std::string& name) { options.language = name; });
}

}  // namespace

int RunProgram(int argc, char** argv, const std::string& description, const std::function<void(Options)>& run,
               const std::function<void(CLI::App&)>& declareMore) {
    Options options;
    CLI::App app(description);
    app.failure_message(CLI::FailureMessage::help);
    DeclareOptions(app, options);
    if (declareMore) declareMore(app);
    try {
        app.parse(argc, argv);
        run(std::move(options));
        return EXIT_SUCCESS;
    } catch (const CLI::ParseError& error) {
        // A request for help arrives here too, and exits with 0. ParseError derives from
        // std::exception, so it must be caught first.
        return app.exit(error);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}

}  // namespace topsy
