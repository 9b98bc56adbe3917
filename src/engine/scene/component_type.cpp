/*
 * Finds component classes and their messages by name, and hands out the bits that stand for
 * classes in an object's kinds.
 */
#include "engine/scene/component_type.h"

#include <fmt/core.h>

#include <atomic>
#include <stdexcept>

namespace topsy {

const MessageHandler* MessageList::Find(std::string_view name) const {
    const auto found = handlers_.find(name);
    return found == handlers_.end() ? nullptr : &found->second;
}

void MessageList::ThrowWrongArgument(const std::type_info& expected) {
    throw std::invalid_argument("the message needs an argument of type " + ClassName(expected));
}

std::uint64_t detail::NextKindBit() {
    // In turn, so that classes described one after another, as a class and its bases often are, differ.
    static std::atomic<unsigned> described = 0;
    // The count wraps at 64, so the 65th class described gets bit 0 again, like the first.
    return std::uint64_t{1} << (described++ % 64);
}

bool ComponentType::Is(std::string_view className) const {
    return name == className || (base && base->Is(className));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    const auto found = types_.find(name);
    return found == types_.end() ? nullptr : found->second;
}

void ComponentRegistry::Add(std::string_view name, const ComponentType& type) {
    // emplace keeps an entry that is already there, so adding the same class twice passes, while
    // another class under its name throws.
    if (types_.emplace(name, &type).first->second != &type) {
        throw std::logic_error(fmt::format("two component classes are registered as {}", name));
    }
}

}  // namespace topsy
