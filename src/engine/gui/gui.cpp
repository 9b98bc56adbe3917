/*
 * Finds what each finger is on and turns touches into Down, Up, Click and the dragging of scroll
 * views. BeginFrame notes for every touch whether it is over the GUI before Follow sends the first
 * event, since a handler may hide what another finger is judged by. Labels pile up during the
 * frame for DrawLabels, and the next BeginFrame starts their count again.
 */
#include "engine/gui/gui.h"

#include "engine/gui/button.h"
#include "engine/gui/canvas.h"
#include "engine/gui/immediate_gui.h"
#include "engine/host/application.h"
#include "engine/render/graphics.h"
#include "engine/scene/world.h"

namespace topsy {
namespace {

/// A finger that wanders less than this, in canvas units, still presses what it came down on.
constexpr float kScrollThreshold = 24;

// Climbs from the object itself to the nearest one with a running target, so a press on a button's
// picture reaches the button. Null if there is none.
Ref<SceneObject> TargetAbove(Ref<SceneObject> object) {
    for (; object; object = object->Parent()) {
        bool hears = false;
        object->ForEach<PointerTarget>([&](const PointerTarget& target) { hears |= target.IsRunning(); });
        if (hears) break;
    }
    return object;
}

void Tell(Ref<SceneObject> object, PointerEvent event) {
    if (!object) return;
    object->ForEach<PointerTarget>([&](PointerTarget& target) {
        if (target.IsRunning()) EngineLog::Guard(&target, [&] { target.OnPointer(event); });
    });
}

}  // namespace

Ref<SceneObject> Gui::ObjectAt(Vector2 pixel) {
    const auto views = Graphics::Get().ViewsOf(nullptr);
    // Goes backwards and stops at the first hit, so a later canvas covers the earlier ones.
    for (auto view = views.rbegin(); view != views.rend(); ++view) {
        const auto* canvas = dynamic_cast<Canvas*>(*view);
        if (const Ref<SceneObject> hit = canvas ? canvas->ObjectAt(pixel) : nullptr) return hit;
    }
    return nullptr;
}

Ref<SceneObject> Gui::TargetAt(Vector2 pixel) {
    return TargetAbove(ObjectAt(pixel));
}

bool Gui::IsFingerOver(int finger) {
    const auto touches = Input::Touches();
    // The search comes first because fingers_ has no entry for an id that BeginFrame has not met,
    // and keeps the old one after a finger has gone.
    return std::ranges::count(touches, finger, &Touch::finger) > 0 &&
           Get().fingers_[static_cast<std::size_t>(finger)].overGui;
}

bool Gui::IsPointerOver() {
    return !Input::Touches().empty() && IsFingerOver(Input::Touches().back().finger);
}

void Gui::Label(const Rect& box, std::string_view text, LabelStyle style) {
    Gui& self = Get();
    if (self.labelCount_ == self.labels_.size()) self.labels_.emplace_back();
    ShownLabel& label = self.labels_[self.labelCount_++];
    label.box = box;
    label.style = style;
    label.layout.Set(text);
}

void Gui::BeginFrame() {
    labelCount_ = 0;
    if (std::exchange(screen_, Application::ScreenSize()) != Application::ScreenSize()) {
        for (const Ref<Canvas> canvas : World::FindAll<Canvas>(Include::InactiveToo)) {
            GuiRect::Reanchor(canvas->Object());
        }
    }

    for (const Touch& touch : Input::Touches()) {
        const auto id = static_cast<std::size_t>(touch.finger);
        if (id >= fingers_.size()) fingers_.resize(id + 1);
        Finger& finger = fingers_[id];
        // Settled only when the finger comes down: one that slides onto a panel later stays with
        // the canvases.
        if (touch.phase == TouchPhase::Began) finger.onPanel = ImmediateGui::HoldsPointer(touch.position);
        finger.overGui = finger.onPanel || static_cast<bool>(ObjectAt(touch.position));
    }
    for (const Touch& touch : Input::Touches()) {
        Finger& finger = fingers_[static_cast<std::size_t>(touch.finger)];
        if (touch.phase == TouchPhase::Began && finger.onPanel) {
            finger = {.overGui = true, .onPanel = true};
        } else if (!finger.onPanel) {
            Follow(touch, finger);
        }
    }
}

void Gui::Follow(const Touch& touch, Finger& finger) {
    // On a screen 620 pixels high a pixel is 2 units, so 12 pixels of movement are still a press
    // and 13 begin to scroll.
    const float unitsPerPixel = Canvas::kHeight / static_cast<float>(screen_.height);
    if (touch.phase == TouchPhase::Began) {
        const Ref<SceneObject> hit = ObjectAt(touch.position);
        finger = {finger.overGui, TargetAbove(hit), hit ? hit->GetComponentUpward<ScrollView>() : nullptr,
                  touch.position.y};
        Tell(finger.pressed, PointerEvent::Down);
    }

    if (finger.scroll && finger.scroll->IsRunning()) {
        if (!finger.scrolling && std::abs(touch.position.y - finger.startY) * unitsPerPixel > kScrollThreshold) {
            finger.scrolling = true;
            // Emptied before Up is told, so that lifting the finger later brings neither a second
            // Up nor a Click.
            Tell(std::exchange(finger.pressed, nullptr), PointerEvent::Up);
        }
        // A finger that is lifted leaves the content the speed it had.
        if (finger.scroll && !touch.IsOver())
            finger.scroll->Drag(finger.scrolling ? touch.motion.y * unitsPerPixel : 0);
    }

    if (touch.IsOver() && finger.pressed) {
        // Decided before Up is told, since a handler of Up may move or hide the target. A
        // cancelled touch gets Up alone.
        const bool click = touch.phase == TouchPhase::Ended && TargetAt(touch.position) == finger.pressed;
        Tell(finger.pressed, PointerEvent::Up);
        if (click) Tell(finger.pressed, PointerEvent::Click);
    }
}

void Gui::DrawLabels(Painter& painter) {
    const Rect screen = Rect::Between({0, 0}, Application::ScreenSize().ToVector());
    for (const auto& [box, style, layout] : std::span(labels_).first(labelCount_)) {
        painter.BeginView(screen, screen);
        // Turns the box over for a y axis that points up: on a screen 720 high, y 10 and height 30
        // put the lower edge at 680.
        const Rect fromBottom{box.x, screen.height - box.y - box.height, box.width, box.height};
        layout.Draw(painter, fromBottom, style.size, TextAlign::Left, VerticalAlign::Top, style.color);
    }
}

}  // namespace topsy
