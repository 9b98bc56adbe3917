#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

struct ImVec2;

namespace topsy {

/// The PIN entry of the options panel.
class IPinEntryService {
public:
    virtual ~IPinEntryService() = default;
    /// Asks for `expectedDigits`; `completed` hears whether the code typed was right. A cancellable entry can be
    /// closed without an answer, and then nothing is heard.
    virtual void ShowPinEntry(std::string expectedDigits, std::string prompt, std::function<void(bool)> completed,
                              bool cancellable) = 0;
    virtual void Close() = 0;
    virtual bool IsPinShown() const = 0;
};

/// A value that an option shows and changes.
using OptionValue = std::variant<bool, int, float, std::string>;

/// A menu of test buttons and values, by category, which only testers open.
class IDevOptionsPanel {
public:
    virtual ~IDevOptionsPanel() = default;
    virtual void AddButton(std::string title, std::function<void()> action, std::string category, int sortPriority) = 0;
    /// `attributes` may hold "min=..", "max=.." for numbers.
    virtual void AddOption(std::string title, std::function<OptionValue()> getter,
                           std::function<void(const OptionValue&)> setter, std::string category,
                           std::vector<std::string> attributes, int sortPriority) = 0;
    virtual void Show() = 0;
    virtual bool IsShown() const = 0;
    virtual IPinEntryService& PinEntry() = 0;
};

/// The panel and its PIN entry as immediate-mode windows that fill most of the screen, with keys large enough for a
/// finger.
class ImGuiDevOptionsPanel final : public IDevOptionsPanel, public IPinEntryService, public Referent {
public:
    ImGuiDevOptionsPanel();

    void AddButton(std::string title, std::function<void()> action, std::string category, int sortPriority) override;
    void AddOption(std::string title, std::function<OptionValue()> getter,
                   std::function<void(const OptionValue&)> setter, std::string category,
                   std::vector<std::string> attributes, int sortPriority) override;
    void Show() override;
    bool IsShown() const override { return shown_; }
    IPinEntryService& PinEntry() override { return *this; }

    void ShowPinEntry(std::string expectedDigits, std::string prompt, std::function<void(bool)> completed,
                      bool cancellable) override;
    void Close() override;
    bool IsPinShown() const override { return pinShown_; }

    /// What the PIN entry has typed so far.
    const std::string& Typed() const { return typed_; }
    /// Types a key of the PIN entry, as a tap on it does: a digit, "<" to take one back, or "x" to cancel.
    void PressPinKey(const std::string& key);
    /// Runs the action of the button of that title, as a tap on it does. False when there is none.
    bool PressButton(const std::string& title);
    /// Where a finger finds the button, key or category header of that title ("Close" for the panel's close button) on
    /// the screen, in the pixels of touches, as the last frame drew it; nothing while it is not in view.
    std::optional<Vector2> WhereIs(std::string_view title) const;

private:
    struct Entry {
        std::string title;
        std::string category;
        int sortPriority = 0;
        std::function<void()> action;  ///< Of a button.
        std::function<OptionValue()> getter;
        std::function<void(const OptionValue&)> setter;
        std::vector<std::string> attributes;
    };

    /// Has the panels drawn from the next frame on.
    void Listen();
    void Build();
    void BuildPanel();
    void BuildPinEntry();
    void BuildOption(const Entry& entry);
    /// Notes where the item just drawn stands, when it is in view.
    void NoteItem(std::string_view title);
    void NotePoint(std::string_view title, ImVec2 point);

    std::vector<Entry> entries_;
    bool listening_ = false;
    bool shown_ = false;
    bool pinShown_ = false;
    bool pinCancellable_ = true;
    std::string expected_;
    std::string prompt_;
    std::string typed_;
    std::function<void(bool)> completed_;
    std::vector<std::pair<std::string, Vector2>> drawn_;
};

}  // namespace topsy
