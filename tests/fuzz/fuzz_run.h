#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/run_service.h"

namespace topsy::fuzz {

/// What the readers expect of a run: a log, which keeps its lines for the checks instead of printing them, and the
/// run's statics. One lasts for the whole fuzzing process; `Begin` forgets the lines of the last input.
class FuzzRun {
public:
    FuzzRun() = default;
    ~FuzzRun() {
        std::error_code error;
        std::filesystem::remove_all(ProcessFolder(), error);
    }

    static FuzzRun& Get() {
        static FuzzRun run;
        return run;
    }

    void Begin() { lines.clear(); }

    /// A folder of this process's own, made empty.
    static std::filesystem::path Folder(std::string_view name) {
        const std::filesystem::path folder = ProcessFolder() / name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        return folder;
    }

    std::vector<LogLine> lines;

private:
    static std::filesystem::path ProcessFolder() {
        return std::filesystem::temp_directory_path() / ("topsy-fuzz-" + std::to_string(::getpid()));
    }

    EngineLog log_{[this](const LogLine& line) { lines.push_back(line); }};
    RunLocals locals_;
};

/// What each target does with one input; fuzz_main.cpp hands it over with the run's lines forgotten.
void TestOne(std::string_view bytes);

/// A broken promise of the reader: the fuzzer reports it with the input that made it.
[[noreturn]] inline void Fail(std::string_view what) {
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace topsy::fuzz
