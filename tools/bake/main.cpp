/*
 * The command line of the baker, with three modes: bake a content folder, measure WAV files, or
 * draw one SVG as a PNG. Run parses the arguments, picks the mode and turns the gathered errors
 * into lines on stderr and an exit code. Faults that are thrown instead, as by DrawPicture, end up
 * in main, which prints them and fails likewise.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdlib>
#include <thread>

#include "bake/art/renderer.h"
#include "bake/bake.h"
#include "bake/files.h"
#include "bake/jobs.h"
#include "bake/sound/measure.h"
#include "bake/sound/wav.h"

namespace topsy::bake {
namespace {

std::vector<std::string> PrintMeasurements(const std::vector<std::string>& files) {
    // One thread keeps the printed lines in the order of the arguments. A file that throws does
    // not stop those after it.
    Jobs inOrder(1);
    inOrder.Run(files.size(), [&](std::size_t index) {
        const Samples samples = ReadWav(files[index]);
        fmt::print("{}: length {:.3f} s, loudness {:.1f} LUFS, peak {:.1f} dBFS, centroid {:.0f} Hz\n", files[index],
                   ToSeconds(samples.size()), Loudness(samples), ToDecibels(Peak(samples)), Centroid(samples));
    });
    return inOrder.Errors();
}

/// Draws an SVG file into a square PNG `side` texels wide, as the installed game's icon is drawn at each of its sizes.
void DrawPicture(const std::string& svg, std::string_view side, const std::string& png) {
    constexpr int kLargest = 4096;
    int texels = 0;
    const auto [end, error] = std::from_chars(side.data(), side.data() + side.size(), texels);
    // Parsing stops at the first character that is no digit, so `64px` yields 64 with `end` short
    // of the text's end, and is refused.
    if (error != std::errc() || end != side.data() + side.size() || texels < 1 || texels > kLargest) {
        throw std::runtime_error(fmt::format("--picture: the side must be a whole number from 1 to {}", kLargest));
    }
    WriteFile(png, RenderDocument(svg, {texels, texels}).ToPng());
}

int Run(int argc, char** argv) {
    // The thread count may be 0 where the platform cannot tell. Jobs copes, since the calling
    // thread works too.
    Options options{.threads = std::thread::hardware_concurrency(), .toolHash = ToolHash()};
    std::vector<std::string> measured;
    std::vector<std::string> picture;

    CLI::App app("Bakes SVG sheets into an atlas and sound recipes into WAV files.");
    auto* content = app.add_option("CONTENT", options.content, "The folder that holds art/ and sound/");
    auto* out = app.add_option("OUT", options.out, "The folder to bake into");
    content->check(CLI::ExistingDirectory)->needs(out);
    app.add_option("-j,--jobs", options.threads, "Threads to use (default: one a core)")->check(CLI::PositiveNumber);
    auto* measure =
        app.add_option("--measure", measured, "Print the measurements of these WAV files instead")->excludes(content);
    app.add_option("--picture", picture, "Draw an SVG file into a square PNG of SIDE texels instead")
        ->type_name("SVG SIDE PNG")
        ->expected(3)
        ->excludes(content, measure);
    app.callback([&] {
        // CONTENT cannot simply be marked as required, because the other two modes exclude it.
        // This asks for it when neither of them was chosen.
        if (measured.empty() && picture.empty() && content->empty()) throw CLI::RequiredError(content->get_name());
    });
    CLI11_PARSE(app, argc, argv);
    if (!picture.empty()) {
        // The option expects exactly three values, so these indices exist whenever the list is not
        // empty.
        DrawPicture(picture[0], picture[1], picture[2]);
        return EXIT_SUCCESS;
    }

    const auto errors = measured.empty() ? Bake(options) : PrintMeasurements(measured);
    for (const auto& error : errors) fmt::print(stderr, "{}\n", error);
    return errors.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace topsy::bake

int main(int argc, char** argv) {
    try {
        return topsy::bake::Run(argc, argv);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
