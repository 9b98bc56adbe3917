#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace topsy::bake {

/// Runs independent jobs in parallel and gathers their errors, so that one bad file does not hide the next.
class Jobs {
public:
    explicit Jobs(unsigned threads) : threads_(threads) {}

    /// Calls `job` with each index below `count` and waits for them all. False if any of them threw.
    bool Run(std::size_t count, const std::function<void(std::size_t)>& job);

    /// What the jobs threw, in the order of their indices and without repeats.
    const std::vector<std::string>& Errors() const { return errors_; }

private:
    unsigned threads_;
    std::vector<std::string> errors_;
};

}  // namespace topsy::bake
