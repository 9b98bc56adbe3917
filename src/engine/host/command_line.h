#pragma once

#include <functional>
#include <string>

#include "engine/host/options.h"

namespace CLI {
class App;
}

namespace topsy {

/// The frame of a main function. Reads the options that all our programs share and those that `declareMore` adds, then
/// calls `run`, and answers the exit code. A bad option gives the usage; what `run` throws goes to standard error.
int RunProgram(int argc, char** argv, const std::string& description, const std::function<void(Options)>& run,
               const std::function<void(CLI::App&)>& declareMore = {});

}  // namespace topsy
