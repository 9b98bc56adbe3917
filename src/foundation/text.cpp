/*
 * Flattens an exception and its nested causes into one line by rethrowing each level and
 * recursing, outermost first.
 */
#include "foundation/text.h"

namespace topsy {

std::string ExceptionText(const std::exception_ptr& exception) {
    if (!exception) return {};
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        std::string text = e.what();
        try {
            std::rethrow_if_nested(e);
        } catch (...) {
            const std::string inner = ExceptionText(std::current_exception());
            // An outer `load failed` around `no file` gives `load failed: no file`; empty texts
            // add no separator.
            if (!inner.empty()) text += (text.empty() ? "" : ": ") + inner;
        }
        return text;
    } catch (...) {
        return "an exception of unknown type";
    }
}

}  // namespace topsy
