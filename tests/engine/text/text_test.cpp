/*
 * Renders text and inspects the resulting pixels, glyphs and heights, covering right-to-left
 * script, malformed bytes, wrapping, shrinking and text placed in the world. The fixture shows one
 * canvas with one text, and tests put new words into it, take a shot and measure the bounds of the
 * ink. Where only the choice and order of glyphs matter, a layout is asked directly with no
 * drawing.
 */
#include "engine/gui/graphic.h"
#include "engine/gui/gui.h"
#include "engine/text/text_mesh.h"
#include "support/studio.h"

namespace topsy {
namespace {

using namespace testing;

class Texts : public Studio {
protected:
    Texts() {
        Show(R"(
- name: Gui
  components: [Canvas]
  children: [{name: Text, components: [GuiRect: {size: [1240, 620]}, Text: {size: 200, align: Start}]}]
)");
    }

    Text& OnCanvas() { return The<Text>("Gui/Text"); }
    Rect InkOf(const std::string& text) {
        OnCanvas().text = text;
        Shoot();
        return InkBounds(shot_);
    }
    // Reads just the first line of the layout, so glyphs after a line break would be left out.
    static std::vector<Glyph> GlyphsOf(std::string_view text) {
        TextLayout layout;
        layout.Set(text);
        std::vector<Glyph> glyphs;
        for (const auto& placed : layout.Lines().at(0).glyphs) glyphs.push_back(placed.glyph);
        return glyphs;
    }
};

TEST_F(Texts, ArabicRunsFromTheRightAndJoinsItsLetters) {
    // The box spans the pixels from 50 to 350.
    EXPECT_NEAR(InkOf("Hello").x, 53, 4);
    const Rect word = InkOf("اسس");
    EXPECT_NEAR(word.Max().x, 347, 4);

    // Its first letter is a tall stroke, and must be the rightmost. The two after it join, so there is one gap only.
    int gaps = 0;
    float tallestAt = 0;
    bool inked = true;
    for (float x = word.x; x < word.Max().x; ++x) {
        bool any = false;
        for (float y = word.y; y < word.Max().y; ++y) any |= PixelAt(shot_, {x, y}).r > 127;
        // A gap is counted where an inked column is followed by a blank one; exchange yields the
        // previous column's state while storing this one. The outermost columns are left out, so a
        // faint edge does not count.
        gaps += std::exchange(inked, any) && !any && x > word.x + 1 && x < word.Max().x - 2;
        if (PixelAt(shot_, {x, word.Max().y - 3}).r > 127) tallestAt = x;
    }
    EXPECT_EQ(gaps, 1);
    EXPECT_GT(tallestAt, word.Max().x - 8);

    // A number inside it still reads from the left, and follows the word on its left side.
    const std::vector<Glyph> mixed = GlyphsOf("عمر 12");
    EXPECT_EQ(std::vector(mixed.begin(), mixed.begin() + 2), GlyphsOf("12"));
}

TEST_F(Texts, EveryScriptHasItsGlyphsAndBadBytesAreHarmless) {
    EXPECT_THAT(GlyphsOf("Größe ąčęėįšųūž ğış æøå Привет, ёж! مرحبا؟ $1.99"),
                Each(testing::Field(&Glyph::index, Ne(0u))));
    // Five glyphs come from six bytes: a, the stray ff, the cut-off pair e2 82 as one, z, and the
    // cut-off f0.
    EXPECT_THAT(GlyphsOf("a\xff\xe2\x82z\xf0"), SizeIs(5));
}

TEST_F(Texts, WrapBetweenWordsAndShrinkToFitIfAllowed) {
    const Rect one = InkOf("Hello");
    EXPECT_FLOAT_EQ(OnCanvas().PreferredHeight(), 260);
    const Rect two = InkOf("Hello Hello Hello");
    EXPECT_FLOAT_EQ(OnCanvas().PreferredHeight(), 520);
    EXPECT_EQ(two.x, one.x);
    EXPECT_TRUE(OnCanvas().Fits());

    for (const char* text : {"Einstellungszurücksetzung", "a\n\nb\nc"}) {
        // smallestSize survives from the previous round, so it is cleared first. The four lines of
        // the second text need 4 * 260 = 1040 of the 620 available, hence no fit until shrinking
        // is allowed.
        OnCanvas().smallestSize.reset();
        EXPECT_LE(InkOf(text).Max().x, 350);
        EXPECT_FALSE(OnCanvas().Fits());
        OnCanvas().smallestSize = 40;
        const Rect ink = InkOf(text);
        EXPECT_TRUE(OnCanvas().Fits());
        EXPECT_EQ(ink.Intersection({50, 75, 300, 150}), ink);
    }
}

TEST_F(Texts, InTheWorldAreCentredOnTheirObjectAndLabelsLastOneFrame) {
    const Ref<TextMesh> price = SceneObject::Create("Price")->AddComponent<TextMesh>();
    price->Object().SetPosition({2, -1, 0});
    price->text = "STOP";
    price->size = 0.8f;
    Shoot();
    EXPECT_LT(glm::distance(InkBounds(shot_).Center(), Vector2(300, 100)), 2.5f);

    price->SetEnabled(false);
    Gui::Label({10, 10, 200, 200}, "50", {.size = 30, .color = {0, 0, 1}});
    const Bitmap labelled = Graphics::Screenshot();
    // Gui rectangles count y from the top and the bitmap from the bottom, so a label starting 10
    // from the top has its ink just below 290 (255 + 35).
    EXPECT_TRUE((Rect{10, 255, 45, 35}.Contains(InkBounds(labelled).Center())));
    EXPECT_GT(CountPixels(labelled, [](Pixel p) { return p == kBlue; }), 30);
    Shoot();
    EXPECT_EQ(InkBounds(shot_), Rect());
}

}  // namespace
}  // namespace topsy
