/*
 * Gives each Referent a slot and a generation in a process-wide table, by which a Ref tells
 * whether its target still lives. Construction reuses a freed slot before it grows the table.
 * EndRefs raises the slot's generation, so older handles no longer match.
 */
#include "engine/core/ref.h"

#include <stdexcept>

#include "engine/core/names.h"

namespace topsy {
namespace {

constinit std::vector<std::uint32_t> freeSlots;

}  // namespace

void detail::ThrowEmptyRef(const std::type_info& type) {
    throw std::logic_error("the " + ClassName(type) + " is missing or has been destroyed");
}

Referent::Referent() {
    if (freeSlots.empty()) {
        handle_.index = static_cast<std::uint32_t>(detail::refSlots.size());
        detail::refSlots.emplace_back();
    } else {
        handle_.index = freeSlots.back();
        freeSlots.pop_back();
    }
    // Looked up only now, because growing the table can move its slots.
    detail::RefSlot& slot = detail::refSlots[handle_.index];
    slot.target = this;
    handle_.generation = slot.generation;
}

Referent::~Referent() {
    EndRefs();
}

void Referent::EndRefs() {
    // The destructor comes here again after an early EndRefs; the stale handle then keeps the slot
    // from being freed twice.
    if (!detail::Resolve(handle_)) return;
    // A slot whose generations have run out is retired.
    if (++detail::refSlots[handle_.index].generation != 0) freeSlots.push_back(handle_.index);
}

}  // namespace topsy
