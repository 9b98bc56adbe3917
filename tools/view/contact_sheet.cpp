/*
 * Draws a template as a grid of moments by running it twice in a studio of its own. The first run
 * finds the area that the renderers cover over all moments, and the second aims the camera at that
 * area and takes the screenshots. Both step through the same frame numbers, so the measured area
 * fits what is shot. Faults that the host collects during a run are turned into exceptions.
 */
#include "view/contact_sheet.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "drive/driver.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/components.h"
#include "engine/gui/canvas.h"
#include "engine/host/application.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/instantiate.h"
#include "foundation/foundation_components.h"

namespace topsy {
namespace {

constexpr int kMostColumns = 4;
// Turns seconds into frame numbers: 0.5 seconds is frame 25.
constexpr float kFramesPerSecond = 50;

template <class T>
std::shared_ptr<T> Require(const std::string& name) {
    if (auto asset = Resources::Load<T>(name)) return asset;
    throw std::invalid_argument(fmt::format("unknown {} '{}'", ClassName(typeid(T)), name));
}

void RemoveGameComponents(SceneObject& root) {
    ComponentRegistry engines;
    RegisterEngineComponents(engines);
    RegisterFoundationComponents(engines);
    for (const Ref<Component> component : root.GetComponentsInTree<Component>(Include::InactiveToo)) {
        // Compares the type itself and not just its name, so a game component that shares a name
        // with an engine one is still removed.
        if (engines.Find(component->Type().name) != &component->Type()) DestroyNow(component);
    }
}

// The animator is used only if the subject has states or settings. A setting splits at its first
// '=': "1=0.5" has a number for its name and sets the weight of layer 1, while "Speed=2" sets a
// parameter.
void Steer(Ref<Animator> animator, const Subject& subject) {
    for (const std::string& state : subject.states) animator->Play(state);
    for (const std::string& setting : subject.settings) {
        const std::size_t sign = setting.find('=');
        if (sign == std::string::npos) throw std::invalid_argument("expected Name=number, not " + setting);
        const Data name = Data::Parse(setting.substr(0, sign), "--set");
        const float value = Data::Parse(setting.substr(sign + 1), "--set").Float();
        name.IsNumber() ? animator->SetLayerWeight(name.Int(), value) : animator->SetFloat(name.Text(), value);
    }
}

/// One run with the subject on a canvas and before a camera, whichever of them its parts are for.
class Studio {
public:
    Studio(const AppSetup& app, const Options& options, const Subject& subject)
        : driver_(app, options), frames_(subject.frames), seconds_(subject.seconds) {
        camera_ = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera_->order = std::numeric_limits<int>::min();
        camera_->background = ReadAs<Color>(Data::Parse(fmt::format("'{}'", subject.background), "--background"));

        const Ref<SceneObject> stand = SceneObject::Create("Studio");
        // The stand stays inactive while the subject is assembled, so that nothing under it runs
        // before the game components are gone. The dress callback has to come before their
        // removal, since it may read them.
        stand->SetActive(false);
        stand->AddComponent<Canvas>();
        root_ = Instantiate(Require<Template>(subject.templateName), {.parent = stand});
        ThrowFaults();
        if (subject.dress) subject.dress(*root_);
        RemoveGameComponents(*root_);
        root_->SetActive(true);
        for (const std::string& path : subject.shown) root_->Find(path)->SetActive(true);
        stand->SetActive(true);

        Steer(root_->GetComponent<Animator>(), subject);
        if (!subject.clip.empty()) Play(Require<Clip>(subject.clip));
        // This fallback must follow Play, which takes the clip's length only while no time is set.
        if (seconds_ <= 0) seconds_ = 1;
    }

    /// The area that the subject's renderers cover at any of the moments.
    Rect Measure() {
        std::optional<Rect> all;
        ForEachMoment([&](int) {
            for (const Ref<Renderer> renderer : root_->GetComponentsInTree<Renderer>()) {
                // The first renderer is joined with its own bounds, so the origin is not drawn
                // into the area by an empty starting rectangle.
                if (renderer->IsRunning()) all = renderer->Bounds().Union(all.value_or(renderer->Bounds()));
            }
        });
        return all.value_or(Rect());
    }

    void Shoot(const Rect& area, const std::function<void(int, const Bitmap&)>& take) {
        constexpr float kRoom = 1.15f;
        camera_->Object().SetPosition({area.Center(), 0});
        // The size is half the visible height. An area 4 wide and 2 high at a screen ratio of 1
        // needs a height of 4, so the size is 2.3 with the margin. The 0.1 keeps it above zero
        // when nothing was measured.
        camera_->size = kRoom * std::max({area.height, area.width / Application::ScreenRatio(), 0.1f}) / 2;
        ForEachMoment([&](int index) { take(index, Graphics::Screenshot()); });
    }

private:
    void Play(const Asset<Clip>& clip) {
        clip->CheckFits(*root_);
        // The subject's own animations are switched off so that they do not move the same parts as
        // the clip.
        root_->ForEach<Animation>([](Animation& own) { own.SetEnabled(false); });
        const Ref<ClipPlayer> player = root_->AddComponent<ClipPlayer>();
        player->AddClip(clip, clip->name);
        player->Play();
        if (seconds_ <= 0) seconds_ = clip->length;
    }

    // Frame numbers count from the start of the run, so a studio can go through its moments only
    // once. Three moments over one second fall on frames 1, 25 and 50: the first would be 0 but is
    // raised to 1. A single moment shows the end of the time span.
    void ForEachMoment(const std::function<void(int)>& visit) {
        for (int index = 0; index < frames_; ++index) {
            const float share = frames_ > 1 ? static_cast<float>(index) / static_cast<float>(frames_ - 1) : 1;
            const auto frame = std::max(std::lround(share * seconds_ * kFramesPerSecond), 1L);
            driver_.Step(static_cast<int>(frame - Time::Frame()));
            visit(index);
            ThrowFaults();
        }
    }

    void ThrowFaults() {
        if (!driver_.Host().Faults().empty()) throw std::runtime_error(driver_.Host().Faults().front().text);
    }

    Driver driver_;
    int frames_;
    float seconds_;
    Ref<Camera> camera_;
    Ref<SceneObject> root_;
};

}  // namespace

// The frame count must be at least 1, because the columns derived from it are a divisor. Six
// frames on an 800 by 600 sheet make 4 columns and 2 rows of 200 by 300 cells. Pixels left over by
// the division stay as the new bitmap had them.
Bitmap DrawContactSheet(AppSetup app, Options options, const Subject& subject) {
    const int columns = std::min(subject.frames, kMostColumns);
    const int rows = (subject.frames + columns - 1) / columns;
    const PixelSize cell{options.size.width / columns, options.size.height / rows};
    Bitmap sheet(options.size);
    // Each run renders at the size of one cell, so the full sheet has to be allocated before this
    // change.
    options.size = cell;
    app.firstScene.clear();

    // Both runs go the same way, so the first can find the frame for the second.
    const Rect area = Studio(app, options, subject).Measure();
    Studio(app, options, subject).Shoot(area, [&](int index, const Bitmap& shot) {
        for (int y = 0; y < cell.height; ++y) {
            for (int x = 0; x < cell.width; ++x) {
                // With 4 columns, index 5 lands in column 1 of row 1.
                sheet.At(index % columns * cell.width + x, index / columns * cell.height + y) = shot.At(x, y);
            }
        }
    });
    return sheet;
}

}  // namespace topsy
