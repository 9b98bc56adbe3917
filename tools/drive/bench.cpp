/*
 * Times frames with update and drawing apart, and reduces the times to percentiles. Bench sizes
 * its lists and draws once before it reads the allocation counter, so neither adds to the mean.
 */
#include "drive/bench.h"

#include <algorithm>

#include "drive/allocations.h"
#include "engine/render/graphics.h"

namespace topsy {
namespace {

double MillisecondsOf(auto&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Needs at least one time, which Bench ensures. Up to 100 times p99 is the largest; of 200 it is
// index 198, the second largest.
BenchResult::Milliseconds Percentiles(std::vector<double> times) {
    std::ranges::sort(times);
    return {times[times.size() / 2], times[times.size() * 99 / 100]};
}

}  // namespace

BenchResult Bench(Driver& driver, int frames) {
    const auto count = static_cast<std::size_t>(std::max(frames, 1));
    std::vector<double> updates(count);
    std::vector<double> renders(count);
    // Starting the graphics driver and loading textures is no part of a frame.
    Graphics::DrawUnseen();

    BenchResult result;
    const std::int64_t allocationsBefore = AllocationCount();
    for (std::size_t frame = 0; frame < count; ++frame) {
        updates[frame] = MillisecondsOf([&] { driver.Step(); });
        renders[frame] = MillisecondsOf([&] { result.drawCalls = std::max(result.drawCalls, Graphics::DrawUnseen()); });
    }
    // The counter belongs to this thread, so allocations on other threads are left out.
    result.allocations = static_cast<double>(AllocationCount() - allocationsBefore) / static_cast<double>(count);
    result.update = Percentiles(std::move(updates));
    result.render = Percentiles(std::move(renders));
    return result;
}

}  // namespace topsy
