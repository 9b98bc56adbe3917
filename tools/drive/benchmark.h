#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace topsy {

/// One measured figure, and the mark that it must meet.
struct Figure {
    std::string name;
    std::string unit;
    double value = 0;
    double mark = 0;
    bool atLeast = false;  ///< Whether the mark is a floor rather than a ceiling.

    bool Met() const { return atLeast ? value >= mark : value <= mark; }
};

/// Plays the whole benchmark from the launch of the app: the start-up, every floor, then the fullest floor with every
/// character on it, idle and with five fingers dragging. Each frame is drawn, as a window would, and until the building
/// stands the simulated clock is held to the real one. `frames` is the length of each measured stretch.
std::vector<Figure> RunBenchmark(const AppSetup& app, Options options, int frames);

/// The machine's load average over the last minute, which the times above depend on.
std::string MachineLoad();

/// A table of the figures beside their marks.
std::string FormatFigures(const std::vector<Figure>& figures);

}  // namespace topsy
