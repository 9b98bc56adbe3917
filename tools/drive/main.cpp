/*
 * Answers commands from standard input until it ends, or, when --benchmark gives a frame count,
 * prints the benchmark's figures and reads no commands.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/app_setup.h"
#include "drive/benchmark.h"
#include "drive/commands.h"
#include "engine/host/command_line.h"

int main(int argc, char** argv) {
    using namespace topsy;
    // Shared by both lambdas. 0 means that no benchmark was asked for, which the option itself
    // cannot give, as its range starts at 1.
    int benchmarkFrames = 0;
    return RunProgram(
        argc, argv, "Runs Topsy Tower without a window: one command a line in, one line of JSON out",
        [&](Options options) {
            if (benchmarkFrames > 0) {
                const std::string loadBefore = MachineLoad();
                std::cout << FormatFigures(RunBenchmark(TopsyTower(), std::move(options), benchmarkFrames));
                std::cout << "load average of the machine, before and after: " << loadBefore << " / " << MachineLoad()
                          << "\n";
                return;
            }
            Driver driver(TopsyTower(), std::move(options));
            for (std::string line; std::getline(std::cin, line);) {
                // std::endl flushes, so a program at the other end of a pipe gets the answer
                // before it has to send its next command.
                std::cout << Answer(driver, line) << std::endl;
            }
        },
        [&](CLI::App& app) {
            app.add_option("--benchmark", benchmarkFrames,
                           "Instead of reading commands, plays the whole benchmark with stretches of N frames and "
                           "prints each figure beside its mark")
                ->type_name("N")
                ->check(CLI::Range(1, 100'000));
        });
}
