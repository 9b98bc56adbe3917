/*
 * Draws a small animated template as a sheet of two frames and reads single pixels from it, then
 * checks that an unknown name is refused with a clear message.
 */
#include "support/picture.h"
#include "support/probe.h"
#include "view/contact_sheet.h"

namespace topsy {
namespace {

using namespace testing;
using ContactSheet = ProbeStage;

TEST_F(ContactSheet, FramesAWholeAnimationAndWakesNoneOfTheGame) {
    Write("templates/Toy.yaml", "{at: [30, 7], components: [Probe], children: [{name: Body, sprite: test/red}]}");
    Write("animation/hop.yaml", "tracks: {Body: {y: {0: 0, 0.5: 3}}}");
    options_.size = {200, 230};
    const Bitmap sheet =
        DrawContactSheet(app_, options_, {.templateName = "Toy", .clip = "hop", .frames = 2, .background = "black"});

    // The left column is the start, with the body low, and the right one the end, 3 units higher;
    // both share one framing.
    EXPECT_THAT((std::array{PixelAt(sheet, {50, 40}), PixelAt(sheet, {50, 190}), PixelAt(sheet, {150, 40}),
                            PixelAt(sheet, {150, 190})}),
                ElementsAre(kRed, kBlack, kBlack, kRed));
    // The template carries a probe, and an empty journal shows that it never woke.
    EXPECT_EQ(Journal(), "");
    EXPECT_THAT([&] { DrawContactSheet(app_, options_, {.templateName = "Tyo"}); },
                ThrowsMessage<std::exception>(HasSubstr("unknown Template 'Tyo'")));
}

}  // namespace
}  // namespace topsy
