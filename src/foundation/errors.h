#pragma once

#include <stdexcept>
#include <string>

#include "foundation/text.h"

namespace topsy {

/// A value outside a closed set, such as an enumeration member that nobody expects. It names the parameter.
class ArgumentOutOfRange : public std::out_of_range {
public:
    explicit ArgumentOutOfRange(std::string parameter, std::string actualValue = {})
        : std::out_of_range(Explain(parameter, actualValue)),
          paramName(std::move(parameter)),
          actualValue(std::move(actualValue)) {}

    std::string paramName;
    std::string actualValue;

private:
    static std::string Explain(const std::string& parameter, const std::string& actual) {
        return actual.empty()
                   ? "Specified argument was out of the range of valid values. (Parameter '" + parameter + "')"
                   : "Specified argument was out of the range of valid values. (Parameter '" + parameter +
                         "')\nActual value was " + actual + ".";
    }
};

/// Builds the out-of-range error for an unexpected value; the caller throws it. The parameter is the value's text.
template <class T>
ArgumentOutOfRange ArgumentOutOfRangeException(const T& value) {
    return ArgumentOutOfRange(ToText(value));
}

}  // namespace topsy
