#include <iostream>

#include "app/app_setup.h"
#include "drive/commands.h"
#include "engine/host/command_line.h"

int main(int argc, char** argv) {
    using namespace topsy;
    return RunProgram(argc, argv, "Runs Topsy Tower without a window: one command a line in, one line of JSON out",
                      [](Options options) {
                          Driver driver(TopsyTower(), std::move(options));
                          for (std::string line; std::getline(std::cin, line);) {
                              std::cout << Answer(driver, line) << std::endl;
                          }
                      });
}
