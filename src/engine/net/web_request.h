#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/tasks/task.h"

namespace topsy {

/// What a web request may take.
struct WebLimits {
    float seconds = 10;               ///< Of wall time, from start to the last byte.
    std::size_t bytes = 1024 * 1024;  ///< Of the answer's body.
};

/// The outcome of a web request. A request that got no answer, or one over its limits, has `error` set and status 0.
struct WebResponse {
    long status = 0;
    std::string body;
    std::string error;

    /// An answer came, with a status from 200 to 299.
    bool Succeeded() const { return error.empty() && status >= 200 && status < 300; }
};

/// Web requests that never hold up a frame: each is a task that looks at its transfer once a frame. Only http and
/// https are spoken, certificates are always checked, and redirects are followed a few times.
namespace Web {

/// Ends with the answer, or with the reason why there is none. Abandoning the task ends the transfer.
Task<WebResponse> Get(std::string address, WebLimits limits = {});
/// Posts a form of the given fields.
Task<WebResponse> PostForm(std::string address, std::vector<std::pair<std::string, std::string>> fields,
                           WebLimits limits = {});

}  // namespace Web

}  // namespace topsy
