/*
 * Loads a sound in two steps. Load reads and checks only the header, and keeps the path and the
 * sample count; ReadSamples opens the file again and reads what follows the header.
 */
#include "engine/audio/audio_clip.h"

#include <array>
#include <bit>
#include <fstream>
#include <string_view>

#include "engine/storage/resources.h"

namespace topsy {
namespace {

static_assert(std::endian::native == std::endian::little, "the header and the samples are read as they lie");

/// The plain form of a WAV file's header, which is the one that the bake writes.
struct WavHeader {
    using Tag = std::array<char, 4>;

    // The data tag must stand right behind the format fields, so a file with other chunks in
    // between is refused. At least two bytes of data are needed, which is one sample.
    bool IsMono16() const {
        const auto is = [](const Tag& tag, std::string_view text) { return std::string_view(tag.data(), 4) == text; };
        return is(riff, "RIFF") && is(wave, "WAVE") && is(data, "data") && encoding == 1 && channels == 1 &&
               bits == 16 && sampleRate > 0 && dataBytes > 1;
    }

    Tag riff;
    std::int32_t riffBytes;
    Tag wave;
    Tag format;
    std::int32_t formatBytes;
    std::int16_t encoding;
    std::int16_t channels;
    std::int32_t sampleRate;
    std::int32_t bytesPerSecond;
    std::int16_t bytesPerSample;
    std::int16_t bits;
    Tag data;
    std::int32_t dataBytes;
};

// The header is filled as raw bytes, so padding between the fields would shift them.
static_assert(sizeof(WavHeader) == 44);

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) {
    const std::string path = "sound/" + name + ".wav";
    const auto file = Resources::Locate(path);
    if (!file) return nullptr;

    // Zeroed first, so a file that cannot be opened leaves a header that fails the check.
    WavHeader header{};
    std::ifstream(*file, std::ios::binary).read(reinterpret_cast<char*>(&header), sizeof header);
    std::error_code error;
    // IsMono16 goes first because it rules out a negative dataBytes, which the cast would turn
    // into a huge size.
    if (!header.IsMono16() ||
        std::filesystem::file_size(*file, error) < sizeof header + static_cast<std::size_t>(header.dataBytes)) {
        throw ContentError(path + ": expected a whole WAV file of 16-bit samples in one channel");
    }
    return std::make_shared<AudioClip>(AudioClip{name, *file, header.sampleRate, header.dataBytes / 2});
}

std::vector<std::int16_t> AudioClip::ReadSamples() const {
    // The vector starts as zeros, so samples that cannot be read stay silent.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(sampleCount));
    std::ifstream stream(file, std::ios::binary);
    stream.seekg(sizeof(WavHeader));
    stream.read(reinterpret_cast<char*>(samples.data()), std::streamsize{sampleCount} * 2);
    return samples;
}

}  // namespace topsy
