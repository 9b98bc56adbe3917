/*
 * Records probe steps and runs the actions planned for them. The journal and the plans are static,
 * shared by all probes, so the stage has to empty both after each test.
 */
#include "support/probe.h"

#include <fmt/format.h>

namespace topsy {

void Probe::Note(const std::string& step) {
    const std::string entry = (label.empty() ? Object().name : label) + "." + step;
    journal.push_back(entry);
    // Taking the plan out before running it makes it run once, even if it causes the same entry
    // again.
    if (const auto plan = plans.extract(entry)) plan.mapped()(*this);
}

ProbeStage::~ProbeStage() {
    EXPECT_THAT(Probe::plans, testing::IsEmpty()) << "a planned step never came";
    Probe::plans.clear();
    // Shutting down makes probes write more entries, so the journal is cleared after it.
    End();
    Probe::journal.clear();
}

std::string ProbeStage::Journal(std::initializer_list<std::string_view> steps) {
    std::vector<std::string> entries = std::exchange(Probe::journal, {});
    std::erase_if(entries, [&](std::string_view entry) {
        entry.remove_prefix(entry.find('.') + 1);
        return steps.size() > 0 && std::ranges::none_of(steps, [&](auto step) { return entry.starts_with(step); });
    });
    return fmt::format("{}", fmt::join(entries, ", "));
}

}  // namespace topsy
