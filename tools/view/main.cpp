/*
 * Command-line front end that fills a subject from the options, draws its sheet and writes it as a
 * PNG. The two lambdas share the subject and the file name by reference: declare binds the options
 * to them, and run reads the parsed values.
 */
#include <CLI/CLI.hpp>

#include "app/app_setup.h"
#include "engine/host/command_line.h"
#include "engine/storage/files.h"
#include "view/contact_sheet.h"

int main(int argc, char** argv) {
    using namespace topsy;
    Subject subject;
    std::string file;

    const auto declare = [&](CLI::App& app) {
        app.add_option("TEMPLATE", subject.templateName, "The template's name, such as cafe/Counter")->required();
        app.add_option("PNG", file, "The file to write")->required();
        app.add_option("--show", subject.shown, "The path of an inactive child to show");
        app.add_option("--clip", subject.clip, "A clip to play in place of the template's own animation");
        app.add_option("--state", subject.states, "A state for its animator to play");
        app.add_option("--set", subject.settings,
                       "Name=number: an animator parameter, or by its index a layer's weight");
        // The lower bound also protects the grid arithmetic, which divides by a number derived
        // from the frame count.
        app.add_option("--frames", subject.frames, "How many moments to show")->check(CLI::Range(1, 16));
        app.add_option("--seconds", subject.seconds, "The time they span")->check(CLI::Range(0.0f, 600.0f));
        app.add_option("--background", subject.background, "A colour of the palette, or #rrggbb");
    };
    const auto run = [&](Options options) {
        const Bitmap sheet = DrawContactSheet(TopsyTower(), std::move(options), subject);
        // The write reports failure through its return value, so it is turned into an exception
        // that names the file.
        if (const std::error_code error = WriteFileAtomically(file, sheet.EncodePng())) {
            throw std::system_error(error, "cannot write " + file);
        }
    };
    return RunProgram(argc, argv, "Draws one template, or its animation, by itself", run, declare);
}
