#pragma once

#include "drive/driver.h"

namespace topsy {

struct BenchResult {
    struct Milliseconds {
        double p50 = 0;
        double p99 = 0;
    };

    Milliseconds update;
    Milliseconds render;
    int drawCalls = 0;       ///< The most that a frame took.
    double allocations = 0;  ///< The mean of a frame.
};

/// Runs at least one frame, drawing each to its end, and measures by the real clock.
BenchResult Bench(Driver& driver, int frames);

}  // namespace topsy
