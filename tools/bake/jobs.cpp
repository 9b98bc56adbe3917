/*
 * Threads draw indices from one shared counter, and failures are gathered by index, so their order
 * does not depend on which thread ends first.
 */
#include "bake/jobs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <optional>
#include <thread>

namespace topsy::bake {

bool Jobs::Run(std::size_t count, const std::function<void(std::size_t)>& job) {
    // One slot for each index lets the threads write without a lock.
    std::vector<std::optional<std::string>> failures(count);
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t index = next++; index < count; index = next++) {
            try {
                job(index);
            } catch (const std::exception& error) {
                failures[index] = error.what();
            }
        }
    };
    {
        // Leaving this block joins the threads, so the failures are complete before they are read
        // below.
        std::vector<std::jthread> workers;
        while (workers.size() + 1 < std::min<std::size_t>(threads_, count)) workers.emplace_back(work);
        work();
    }

    std::erase(failures, std::nullopt);
    for (const auto& failure : failures) {
        if (std::ranges::find(errors_, *failure) == errors_.end()) errors_.push_back(*failure);
    }
    return failures.empty();
}

}  // namespace topsy::bake
