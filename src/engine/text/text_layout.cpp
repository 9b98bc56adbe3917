/*
 * Breaks text into shaped lines and draws them in a box. Setting the text decodes it, splits it at
 * line breaks and wraps each paragraph to a width in ems. Measuring and drawing then use the
 * stored lines, scaling them by the font size, so a new size alone needs no new shaping.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <bit>
#include <ranges>

namespace topsy {
namespace {

/// Below the top of its line, so that capitals stand in the middle of it.
constexpr float kBaseline = 1.03f;

/// A byte that fits nowhere becomes the replacement character.
std::u32string DecodeUtf8(std::string_view bytes) {
    constexpr char32_t kReplacement = 0xfffd;
    // Reading past the end gives 0, which continues no character, so a sequence cut short stops
    // there.
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(i < bytes.size() ? bytes[i] : 0); };
    std::u32string text;
    for (std::size_t i = 0; i < bytes.size();) {
        // The leading ones give the length: none for ASCII, one for a stray continuation byte, two
        // to four for a longer character. For C3 A9 the length is 2, the first byte leaves 3, and
        // 3 << 6 | 0x29 makes 0xE9. A byte that breaks a sequence is not consumed, so it begins
        // the next character.
        const int length = std::countl_one(byteAt(i));
        char32_t character = byteAt(i++) & (0x7fu >> length);
        int read = 1;
        for (; read < length && std::countl_one(byteAt(i)) == 1; ++read)
            character = character << 6 | (byteAt(i++) & 0x3f);
        const bool valid = length == 0 || (length >= 2 && length <= 4 && read == length && character <= 0x10ffff);
        // Carriage returns are dropped, so "\r\n" counts as one line break.
        if (character != '\r') text += valid ? character : kReplacement;
    }
    return text;
}

/// A paragraph runs the way of its first letter.
bool IsRightToLeft(std::u32string_view paragraph) {
    // Digits, spaces and punctuation decide nothing; text with no deciding letter runs left to
    // right.
    for (const char32_t c : paragraph) {
        if ((c >= 0x590 && c < 0x900) || (c >= 0xfb1d && c < 0xfeff)) return true;
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xc0 && c < 0x590)) return false;
    }
    return false;
}

/// How far across the spare room a line is put.
float Share(TextAlign align, const ShapedLine& line) {
    // 1 puts all the spare room to the left of the line, 0 all of it to the right.
    if (align == TextAlign::Start) return line.rightToLeft ? 1 : 0;
    return align == TextAlign::Left ? 0 : align == TextAlign::Right ? 1 : 0.5f;
}

}  // namespace

void TextLayout::Set(std::string_view text, float width) {
    if (text == text_ && width == width_) return;
    text_ = text;
    width_ = width;
    lines_.clear();
    breaksAWord_ = false;
    const std::u32string characters = DecodeUtf8(text);
    // Every line break starts a paragraph, even at the end; an empty text has none.
    for (std::u32string_view rest = characters; !characters.empty();) {
        const std::size_t end = rest.find(U'\n');
        // "a\n" gives two paragraphs, "a" and an empty one.
        AddParagraph(rest.substr(0, end));
        if (end == std::u32string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
}

void TextLayout::AddParagraph(std::u32string_view rest) {
    const bool rightToLeft = IsRightToLeft(rest);
    const auto shape = [&](std::size_t length) { return Fonts::Get().Shape(rest.substr(0, length), rightToLeft); };
    // Skips spaces, then runs to the end of the next word: in "ab cd ef", 0 gives 2 and 2 gives 5.
    // With no word left it gives the full length.
    const auto endOfWord = [&](std::size_t from) {
        return std::min(rest.find(' ', rest.find_first_not_of(' ', from)), rest.size());
    };
    // The body runs at least once, so an empty paragraph still takes up a line.
    do {
        std::size_t length = 0;
        // Otherwise the line grows word by word. Each try shapes it from its start, because
        // neighbouring letters can change each other's form and spacing.
        if (width_ == kNoWrap) length = rest.size();
        while (length < rest.size() && shape(endOfWord(length)).width <= width_) length = endOfWord(length);
        // Not even the first word fits, so it is cut between characters. At least one is taken,
        // however narrow the width, or the loop would never end.
        if (length == 0 && !rest.empty()) {
            breaksAWord_ = true;
            for (length = 1; length < rest.size() && shape(length + 1).width <= width_;) ++length;
        }
        lines_.push_back(shape(length));
        // Spaces at the break belong to neither line: "ab cd" cut after "ab" goes on with "cd".
        rest.remove_prefix(std::min(rest.find_first_not_of(' ', length), rest.size()));
    } while (!rest.empty());
}

Vector2 TextLayout::Size() const {
    if (lines_.empty()) return {0, 0};
    return {std::ranges::max_element(lines_, {}, &ShapedLine::width)->width,
            kLineHeight * static_cast<float>(lines_.size())};
}

Rect TextLayout::Area(const Rect& box, float size, TextAlign align, VerticalAlign vertical) const {
    const Vector2 share(lines_.empty() ? 0 : Share(align, lines_.front()), vertical == VerticalAlign::Top      ? 1
                                                                           : vertical == VerticalAlign::Bottom ? 0
                                                                                                               : 0.5f);
    // In a box from 0 to 10, a centred block 4 wide starts at 5 - 2 = 3.
    const Vector2 lowerLeft = box.At(share) - share * Size() * size;
    return Rect::Between(lowerLeft, lowerLeft + Size() * size);
}

void TextLayout::Draw(Painter& painter, const Rect& box, float size, TextAlign align, VerticalAlign vertical,
                      Color color) const {
    // Size 0.5 at 100 pixels per unit asks for glyphs 50 pixels large.
    const float pixelsPerEm = size * painter.PixelsPerUnit();
    float top = Area(box, size, align, vertical).Max().y;
    for (const ShapedLine& line : lines_) {
        const Vector2 origin(box.x + (box.width - line.width * size) * Share(align, line), top - kBaseline * size);
        for (const auto& [glyph, position] : line.glyphs) {
            const Sprite* const picture = Fonts::Get().Picture(glyph, pixelsPerEm);
            // A blank needs no drawing; its advance is already in the positions of the glyphs
            // after it.
            if (!picture) continue;
            const Rect ink = picture->Bounds();
            painter.Picture({picture, color}, Rect::Between(origin + (position + ink.Min()) * size,
                                                            origin + (position + ink.Max()) * size));
        }
        top -= kLineHeight * size;
    }
}

}  // namespace topsy
