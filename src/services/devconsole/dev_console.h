#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/gui/button.h"
#include "engine/gui/graphic.h"
#include "foundation/functional/future.h"
#include "services/devconsole/dev_options_panel.h"

namespace topsy {

/// Tells when the first finger has passed through a row of screen regions, in order, quickly enough.
class SwipeSequence : public Referent {
public:
    /// Starts watching the fingers for the rest of the run.
    SwipeSequence(int columns, int rows, std::vector<int> sequence, float maxSequenceSeconds);

    /// Looks at this frame's first finger.
    void Step();

    const int columns;
    const int rows;
    const std::vector<int> sequence;  ///< Region indices, column + columns * row, rows counted from the bottom.
    const float maxSequenceSeconds;
    Event<> swipeSequenceComplete;

    struct RegionEntry {
        float time = 0;  ///< Real seconds since start-up.
        int regionId = 0;
    };

private:
    Task<> Watch();

    /// The latest regions, oldest first; never longer than the sequence, so it is made once.
    std::vector<RegionEntry> sequenceQueue;
    std::optional<int> lastRegionId;
};

/// A message window of the options panel.
class PopupMessage final : public Component {
public:
    enum class MessageStyle { Default, Success, Error };

    Ref<Text> _title;
    Ref<Text> _description;
    Ref<Button> _okButton;
    COMPONENT(PopupMessage, Component, _title, _description, _okButton)

    /// Throws for a style outside the three.
    void Show(const std::string& title, const std::string& description, MessageStyle style);

private:
    void OnWake() override;
};

/// The testers' hidden menu: a gesture, then a code, then the options panel. Other parts add their buttons to it.
class DevConsole final : public Referent {
public:
    static constexpr std::string_view QUALITY_CONTROL = "QUALITY CONTROL";

    /// Made on first use, with its gesture detector; it lasts for the run.
    static DevConsole& Instance();
    DevConsole();

    void CreateButton(std::string title, std::string category, std::function<void()> action);
    template <class T>
    void CreateOption(std::string title, std::string category, std::function<T()> getter, std::function<void(T)> setter,
                      std::vector<std::string> attributes = {}) {
        panel_->AddOption(
            std::move(title), [getter = std::move(getter)] { return OptionValue(getter()); },
            [setter = std::move(setter)](const OptionValue& value) {
                if (const T* typed = std::get_if<T>(&value)) setter(*typed);
            },
            std::move(category), std::move(attributes), 0);
    }
    /// In the one message window, made on first use; a new message replaces the one shown.
    void ShowMessage(const std::string& title, const std::string& description,
                     PopupMessage::MessageStyle style = PopupMessage::MessageStyle::Default);
    /// Asks for the code; the right one opens the panel.
    void ShowPinLock();
    static void EmmitAnalyticsEvent(const std::string& name);

    /// Completes the first time the panel opens.
    FuturePtr<Unit> onOpen;
    Ref<PopupMessage> popupMessage;

    IDevOptionsPanel& Panel() { return *panel_; }
    SwipeSequence& Gesture() { return *swipe_; }

private:
    PromisePtr<Unit> onOpenPromise;
    std::unique_ptr<ImGuiDevOptionsPanel> panel_;
    std::unique_ptr<SwipeSequence> swipe_;
    std::string accessCode_;
};

}  // namespace topsy
