/*
 * Separate helpers for text, Base64, animation, colour and vectors. The one longer chain is
 * ConvertFromURL, which takes bytes from DecodeBase64, joins them into UTF-16 units and writes
 * each character out with AppendUtf8.
 */
#include "foundation/extensions.h"

#include <array>

#include "engine/core/run_service.h"

namespace topsy {

RandomStream& ListExtensions::SharedRandom() {
    static RunLocal<RandomStream> random;
    return *random;
}

std::string Truncate(std::string_view value, int maxLength) {
    if (maxLength < 0) maxLength = 0;
    std::size_t at = 0;
    // Each turn starts at the first byte of a character, and the inner loop skips its continuation
    // bytes (10xxxxxx). For "né!" and a maximum of 2, the cut falls after byte 3.
    for (int characters = 0; at < value.size(); ++characters) {
        if (characters == maxLength) return std::string(value.substr(0, at));
        ++at;
        while (at < value.size() && (static_cast<unsigned char>(value[at]) & 0xC0) == 0x80) ++at;
    }
    return std::string(value);
}

namespace {

int Base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// The lead byte tells the length and each later byte carries six bits: 0xE9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::optional<std::string> DecodeBase64(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    unsigned bits = 0;
    int count = 0;
    int digits = 0;
    int padding = 0;
    for (const char c : text) {
        if (c == '\n' || c == '\r') continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int digit = Base64Digit(c);
        if (digit < 0 || padding > 0) return std::nullopt;
        ++digits;
        // Only the lowest `count` bits are still waiting for output; older ones may shift out at
        // the top. For "TW" the values 19 and 22 make 12 bits, giving the byte 77 ("M") and
        // leaving 4.
        bits = (bits << 6) | static_cast<unsigned>(digit);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    // A single leftover digit has six bits, too few for a byte. Padding may be absent, but if
    // present it must fill a group of four: "TQ" and "TQ==" both give "M", "TQ=" gives nothing.
    if (digits % 4 == 1 || padding > 2 || (padding > 0 && (digits + padding) % 4 != 0)) return std::nullopt;
    return bytes;
}

std::string ConvertFromURL(std::string_view base64) {
    const std::string bytes = DecodeBase64(base64).value_or("");
    std::string text;
    // Units are read low byte first, and an odd byte at the end is ignored.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t unit = static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
            const char32_t low =
                static_cast<unsigned char>(bytes[i + 2]) | (static_cast<unsigned char>(bytes[i + 3]) << 8);
            if (low >= 0xDC00 && low < 0xE000) {
                // Joins a surrogate pair: 0xD83D and 0xDE00 give 0x1F600. The extra step of 2
                // skips the low half, which would otherwise be read again as a unit.
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(text, unit);
    }
    return text;
}

std::string mkString(const std::vector<std::string>& texts, std::string_view separator) {
    return MkStr(texts, separator);
}

void StopAnimator(Animator& animator, int layer) {
    animator.Rewind(layer);
    animator.Advance(0);
    animator.SetEnabled(false);
}

void StartAnimator(Animator& animator) {
    animator.SetEnabled(true);
}

void PlayClip(ClipPlayer& player, const Asset<Clip>& clip) {
    if (!clip) return;
    // Keeps what follows the last slash. Without a slash, rfind gives npos, and adding 1 wraps to
    // 0, so the whole name stays.
    const std::string name = clip->name.substr(clip->name.rfind('/') + 1);
    if (!player.Find(name)) player.AddClip(clip, name);
    player.Play(name);
}

void ChangeAlpha(SpriteRenderer& renderer, float alpha) {
    renderer.color = WithAlpha(renderer.color, alpha);
}

float InverseLerp(Vector3 vector, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float length = glm::dot(ab, ab);
    // Dividing by the squared length gives the projection as a fraction of ab: from (0,0,0) to
    // (4,0,0), the point (1,5,0) gives 4/16 = 0.25. Equal end points give 0 instead of a division
    // by zero.
    return length > 0 ? std::clamp(glm::dot(vector - a, ab) / length, 0.0f, 1.0f) : 0.0f;
}

}  // namespace topsy
