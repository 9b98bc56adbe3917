#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace topsy {

/// A baked sound: 16-bit samples of one channel. They stay on the disk until it is first heard.
struct AudioClip {
    /// The file of that name under sound/: "effects/Pick".
    static std::shared_ptr<AudioClip> Load(const std::string& name);

    /// In seconds.
    float Length() const { return static_cast<float>(sampleCount) / static_cast<float>(sampleRate); }
    /// Silence where the file can no longer be read.
    std::vector<std::int16_t> ReadSamples() const;

    std::string name;
    std::filesystem::path file;
    int sampleRate = 1;
    int sampleCount = 0;
};

}  // namespace topsy
