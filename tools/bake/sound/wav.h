#pragma once

#include <filesystem>
#include <string>

#include "bake/sound/samples.h"

namespace topsy::bake {

/// A 16-bit WAV file with the plain 44-byte header. The samples must lie below full scale.
std::string EncodeWav(const Samples& samples);

/// Fails unless the file is mono at kSampleRate.
Samples ReadWav(const std::filesystem::path& file);

}  // namespace topsy::bake
