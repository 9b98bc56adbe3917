/*
 * Adds the game's own flags to the command line, then builds the window host and the engine and
 * runs frames until the engine has quit.
 */
#include <CLI/CLI.hpp>

#include "app/app_setup.h"
#include "engine/host/command_line.h"
#include "engine/host/window_host.h"

int main(int argc, char** argv) {
    using namespace topsy;
    bool fullscreen = false;
    const auto declare = [&](CLI::App& app) {
        app.set_version_flag("--version", "Topsy Tower " TOPSY_VERSION, "Print the version and leave");
        app.add_flag("--fullscreen", fullscreen, "Fill the whole screen instead of opening a window");
    };
    const auto run = [&](Options options) {
        // Declared before the engine, which is given the host, so that it is destroyed after it.
        WindowHost host(std::move(options), "Topsy Tower", "topsy-tower", fullscreen);
        Engine engine(host, TopsyTower());
        while (!engine.HasQuit()) engine.RunFrame();
    };
    return RunProgram(argc, argv, "Topsy Tower, a play-world for young children", run, declare);
}
