/*
 * Demangles a type's name and cuts off its namespaces, keeping the raw name if demangling fails.
 */
#include "engine/core/names.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace topsy {

std::string ClassName(const std::type_info& type) {
    const std::unique_ptr<char, void (*)(void*)> full(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    const std::string name = full ? full.get() : type.name();
    // Searching back from the first '<' leaves template arguments alone: a::Box<b::Item> gives
    // Box<b::Item>.
    const std::size_t lastScope = name.rfind("::", name.find('<'));
    return lastScope == std::string::npos ? name : name.substr(lastScope + 2);
}

}  // namespace topsy
