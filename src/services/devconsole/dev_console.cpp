/*
 * Runs the hidden menu from gesture to panel. A detector samples the first finger once per frame
 * and raises an event when the configured regions were entered in order and in time; the console
 * answers with the code entry, and the right code opens the panel. The gesture and the code come
 * from one text resource, read when the console is made. Message windows are independent of that
 * path and can be shown without the panel.
 */
#include "services/devconsole/dev_console.h"

#include <nlohmann/json.hpp>

#include "engine/core/time.h"
#include "engine/host/application.h"
#include "engine/input/input.h"
#include "engine/scene/instantiate.h"
#include "engine/storage/resources.h"
#include "foundation/errors.h"
#include "foundation/lifecycle.h"
#include "foundation/log.h"
#include "services/bindings/analytics.h"
#include "services/bootstrap/services.h"

namespace topsy {
namespace {

RunLocal<std::unique_ptr<DevConsole>> console;

/// The gesture and the code, which testers are told and players never see.
struct Secrets {
    std::vector<int> sequence;
    std::string code;
};

// Leaves a part empty when it is missing or of the wrong type. An empty sequence makes Step return
// at once, and an empty code makes ShowPinLock do nothing. Entries that are not integers are
// skipped, so [0, "a", 3] reads as 0, 3.
Secrets ReadSecrets() {
    Secrets secrets;
    const auto json = nlohmann::json::parse(Resources::ReadText("DevConsole").value_or("{}"), nullptr, false);
    if (json.is_object() && json.contains("Sequence") && json["Sequence"].is_array()) {
        for (const auto& region : json["Sequence"]) {
            if (region.is_number_integer()) secrets.sequence.push_back(region.get<int>());
        }
    }
    if (json.is_object() && json.contains("AccessCode") && json["AccessCode"].is_string()) {
        secrets.code = json["AccessCode"].get<std::string>();
    }
    return secrets;
}

}  // namespace

SwipeSequence::SwipeSequence(int columns, int rows, std::vector<int> sequence, float maxSequenceSeconds)
    : columns(columns), rows(rows), sequence(std::move(sequence)), maxSequenceSeconds(maxSequenceSeconds) {
    // Needs this->, because the plain name means the parameter, which has already been moved from.
    sequenceQueue.reserve(this->sequence.size());
    // The loop has no exit and uses this object every frame, so the detector must live as long as
    // the loop runs.
    Watch().Forget();
}

Task<> SwipeSequence::Watch() {
    for (;;) {
        Step();
        co_await NextFrame();
    }
}

void SwipeSequence::Step() {
    const auto touches = Input::Touches();
    // The check for an empty sequence also protects the erase below, which would otherwise run on
    // an empty queue. Lifting the finger resets nothing: the regions gathered so far stay.
    if (touches.empty() || sequence.empty()) return;
    const PixelSize screen = Application::ScreenSize();
    const Vector2 at = touches.front().position;
    // On a 1080 by 1920 screen with 2 by 2 regions a cell is 540 by 960, so a touch at (600, 1000)
    // is column 1, row 1, region 3. The lower bound of 1 keeps a screen smaller than the grid from
    // dividing by zero.
    const int column = static_cast<int>(std::floor(at.x / static_cast<float>(std::max(screen.width / columns, 1))));
    const int row = static_cast<int>(std::floor(at.y / static_cast<float>(std::max(screen.height / rows, 1))));
    const int region = column + columns * row;
    // Only entering a different region counts, however long the finger rests. A sequence naming
    // the same region twice in a row therefore can't match.
    if (lastRegionId == region) return;
    lastRegionId = region;
    // Dropping the oldest entry makes the queue a sliding window, so a wrong start does no harm:
    // for the sequence 0, 1, 3 the regions 2, 0, 1, 3 match once the 2 has fallen out.
    if (sequenceQueue.size() == sequence.size()) sequenceQueue.erase(sequenceQueue.begin());
    sequenceQueue.push_back({Time::RealNow(), region});
    if (sequenceQueue.size() != sequence.size()) return;
    // Measured from entering the first region to entering the last; exactly the limit still
    // passes.
    if (sequenceQueue.back().time - sequenceQueue.front().time > maxSequenceSeconds) return;
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        if (sequenceQueue[i].regionId != sequence[i]) return;
    }
    // Emptied so that the next match needs a whole new pass.
    sequenceQueue.clear();
    swipeSequenceComplete.Raise();
}

void PopupMessage::OnWake() {
    // The window starts hidden, and Show activates it again.
    Object().SetActive(false);
    if (_okButton) _okButton->clicked.Add({this, [this] { Object().SetActive(false); }});
}

void PopupMessage::Show(const std::string& title, const std::string& description, MessageStyle style) {
    Color colour;
    switch (style) {
        case MessageStyle::Default:
            colour = {0.24f, 0.2f, 0.27f, 1};
            break;
        case MessageStyle::Success:
            colour = {0.2f, 0.6f, 0.3f, 1};
            break;
        case MessageStyle::Error:
            colour = {0.85f, 0.25f, 0.25f, 1};
            break;
        default:
            // Thrown before any text changes, so an earlier message stays as it was.
            throw ArgumentOutOfRange("style", std::to_string(static_cast<int>(style)));
    }
    if (_title) {
        _title->text = title;
        _title->color = colour;
    }
    if (_description) _description->text = description;
    Object().SetActive(true);
}

DevConsole& DevConsole::Instance() {
    // The pointer is set only after the constructor returns, so nothing the constructor calls may
    // come back here.
    if (!*console) *console = std::make_unique<DevConsole>();
    return **console;
}

DevConsole::DevConsole() : panel_(std::make_unique<ImGuiDevOptionsPanel>()) {
    std::tie(onOpen, onOpenPromise) = Futures::Create<Unit>();
    Secrets secrets = ReadSecrets();
    accessCode_ = std::move(secrets.code);
    // Two columns and two rows give the regions 0 to 3, and the whole gesture has two seconds.
    swipe_ = std::make_unique<SwipeSequence>(2, 2, std::move(secrets.sequence), 2.0f);
    swipe_->swipeSequenceComplete.Add({this, [this] {
                                           EmmitAnalyticsEvent("DevConsole_SwipeComplete");
                                           ShowPinLock();
                                       }});
    CreateButton("Show FPS", std::string(QUALITY_CONTROL), [] { FpsCounter::Instantiate(); });
}

void DevConsole::CreateButton(std::string title, std::string category, std::function<void()> action) {
    panel_->AddButton(std::move(title), std::move(action), std::move(category), 0);
}

void DevConsole::ShowPinLock() {
    // Without a code of the app's, nobody gets in.
    if (accessCode_.empty()) return;
    panel_->PinEntry().ShowPinEntry(
        accessCode_, "Message to user here",
        [this](bool right) {
            if (!right) {
                panel_->PinEntry().Close();
                return;
            }
            panel_->PinEntry().Close();
            panel_->Show();
            // Reached at every right code, while onOpen completes only at the first.
            onOpenPromise->TryComplete(Unit::_);
            EmmitAnalyticsEvent("DevConsole_PinComplete");
        },
        true);
}

void DevConsole::ShowMessage(const std::string& title, const std::string& description,
                             PopupMessage::MessageStyle style) {
    if (!popupMessage) {
        const Asset<Template> found = Resources::Load<Template>("PopupMessage");
        if (!found) {
            Log::Error("DevConsole: there is no message window.");
            return;
        }
        // Without a services root the window is made with no parent.
        const Ref<SceneObject> parent = Services::Instance ? Services::Instance->m_GuiParent : nullptr;
        const Ref<SceneObject> made = Instantiate(found, {.parent = parent});
        popupMessage = made ? made->GetComponent<PopupMessage>() : nullptr;
        if (!popupMessage) return;
    }
    popupMessage->Show(title, description, style);
}

void DevConsole::EmmitAnalyticsEvent(const std::string& name) {
    Analytics::instance().LogEvent(name);
}

}  // namespace topsy
