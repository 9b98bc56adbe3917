#include "engine/core/run_service.h"

#include <stdexcept>

#include "engine/core/names.h"

namespace topsy {

void detail::ThrowNoRun(const std::type_info& service) {
    throw std::logic_error(ClassName(service) + " is used while no engine is running");
}

void detail::ThrowSecondRun() {
    throw std::logic_error("only one engine can run at a time");
}

void RunLocals::EndAll() {
    // An ending value may bring another back to life, which then joins the list again.
    while (!actions_.empty()) {
        const auto action = std::move(actions_.back());
        actions_.pop_back();
        action();
    }
}

}  // namespace topsy
