#include "app/app_setup.h"
#include "engine/host/command_line.h"
#include "engine/host/window_host.h"

int main(int argc, char** argv) {
    using namespace topsy;
    return RunProgram(argc, argv, "Topsy Tower, a play-world for young children", [](Options options) {
        WindowHost host(std::move(options), "Topsy Tower", "topsy-tower");
        Engine engine(host, TopsyTower());
        while (!engine.HasQuit()) engine.RunFrame();
    });
}
