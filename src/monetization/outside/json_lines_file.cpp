#include "monetization/outside/json_lines_file.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"
#include "foundation/lifecycle.h"

namespace topsy {

void JsonLinesFile::Append(nlohmann::json line) {
    line["t"] = EpochTime::GetTime();
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::error_code error;
    std::filesystem::create_directories(path_.parent_path(), error);
    const auto size = std::filesystem::file_size(path_, error);
    if (!error && size + text.size() > maxBytes_) {
        std::filesystem::rename(path_, std::filesystem::path(path_).concat(".old"), error);
    }
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    // Flushed here, so that a full disk is noticed now rather than lost when the stream closes.
    out << text << std::flush;
    if (!out && !std::exchange(failed_, true)) {
        EngineLog::Warning("cannot write the service log " + path_.string());
    }
}

}  // namespace topsy
