#pragma once

#include <string_view>
#include <vector>

#include "engine/core/run_service.h"
#include "engine/gui/scroll_view.h"
#include "engine/input/input.h"
#include "engine/text/text_layout.h"

namespace topsy {

struct LabelStyle {
    float size = 16;  ///< Of an em, in pixels.
    Color color;
};

/// Gives the touches to the canvases, before any component's step of the frame sees them.
class Gui : public RunService<Gui> {
public:
    /// The topmost object of any canvas that takes a touch at this pixel.
    static Ref<SceneObject> ObjectAt(Vector2 pixel);
    /// The object whose PointerTargets would hear a finger at this pixel.
    static Ref<SceneObject> TargetAt(Vector2 pixel);
    /// Whether the finger was over the GUI when this frame began, and so before a button could hide itself.
    static bool IsFingerOver(int finger);
    /// The same for the last of the touches; false without any.
    static bool IsPointerOver();

    /// Shows a text over everything else, for this frame only. `box` is in pixels from the top left of the screen.
    static void Label(const Rect& box, std::string_view text, LabelStyle style = {});

    void BeginFrame();
    void DrawLabels(Painter& painter);

private:
    struct Finger {
        bool overGui = false;
        Ref<SceneObject> pressed;
        Ref<ScrollView> scroll;
        float startY = 0;
        bool scrolling = false;
        bool onPanel = false;  ///< It came down on an immediate-mode panel, which has it alone.
    };

    struct ShownLabel {
        Rect box;
        LabelStyle style;
        TextLayout layout;
    };

    void Follow(const Touch& touch, Finger& finger);

    std::vector<Finger> fingers_;  ///< By finger id.
    PixelSize screen_;
    std::vector<ShownLabel> labels_;  ///< Kept from frame to frame, so that a steady text is shaped only once.
    std::size_t labelCount_ = 0;
};

}  // namespace topsy
