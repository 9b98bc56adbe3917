/*
 * Writes samples as a 16-bit mono WAV file built byte by byte in a string, and reads mono files
 * back through libsndfile.
 */
#include "bake/sound/wav.h"

#include <sndfile.hh>

#include <climits>
#include <cstdint>

#include "bake/error.h"

namespace topsy::bake {
namespace {

// The 4 bytes of "WAVE", 8 + 16 of the format chunk and 8 of the data chunk's head.
constexpr std::uint32_t kHeaderBytesAfterSize = 36;
constexpr std::uint32_t kFormatBytes = 16;
constexpr std::uint16_t kIntegerPcm = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kSampleBytes = 2;
constexpr float kFullScale = 32768;

// The type of the argument sets how many bytes are written, so each header field must be passed at
// its exact width.
template <typename Integer>
void AppendLittleEndian(std::string& bytes, Integer value) {
    for (std::size_t i = 0; i < sizeof value; ++i) bytes += static_cast<char>(value >> (i * CHAR_BIT));
}

}  // namespace

std::string EncodeWav(const Samples& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kSampleBytes);
    std::string wav = "RIFF";
    AppendLittleEndian(wav, kHeaderBytesAfterSize + dataBytes);
    wav += "WAVEfmt ";
    AppendLittleEndian(wav, kFormatBytes);
    AppendLittleEndian(wav, kIntegerPcm);
    AppendLittleEndian(wav, kChannels);
    AppendLittleEndian<std::uint32_t>(wav, kSampleRate);
    AppendLittleEndian<std::uint32_t>(wav, kSampleRate * kSampleBytes);
    AppendLittleEndian(wav, kSampleBytes);
    AppendLittleEndian<std::uint16_t>(wav, kSampleBytes * CHAR_BIT);
    wav += "data";
    AppendLittleEndian(wav, dataBytes);
    for (const float sample : samples) {
        // 0.5 becomes 16384 and -1 becomes -32768, but 1 would become 32768, one more than 16 bits
        // can hold.
        AppendLittleEndian(wav, static_cast<std::int16_t>(std::lround(sample * kFullScale)));
    }
    return wav;
}

Samples ReadWav(const std::filesystem::path& file) {
    SndfileHandle wav(file.c_str());
    if (wav.error()) Fail({file}, "{}", wav.strError());
    if (wav.channels() != kChannels || wav.samplerate() != kSampleRate) Fail({file}, "not mono at {} Hz", kSampleRate);
    Samples samples(wav.frames());
    // Keeps only the frames that were really read, if there are fewer than the header announced.
    samples.resize(wav.read(samples.data(), wav.frames()));
    return samples;
}

}  // namespace topsy::bake
