/*
 * Draws a test menu and a code pad with ImGui while at least one of them is open. Listen registers
 * Build, which draws both and unregisters itself once neither is left. Each Build refills drawn_
 * with the screen points of what it drew, and WhereIs looks them up there. Taps on the pad go
 * through PressPinKey, as calls from outside do. Button actions and the pad's callback can change
 * this object's state, so they are copied or moved out before they run.
 */
#include "services/devconsole/dev_options_panel.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <charconv>

#include "engine/gui/immediate_gui.h"

namespace topsy {
namespace {

/// The number after "name=" among the attributes, if any.
std::optional<float> Attribute(const std::vector<std::string>& attributes, std::string_view name) {
    for (const std::string& attribute : attributes) {
        if (!attribute.starts_with(name) || attribute.size() <= name.size() || attribute[name.size()] != '=') continue;
        float value = 0;
        const char* begin = attribute.data() + name.size() + 1;
        // Parsing stops at the first character that is no part of the number, so "min=10px" gives
        // 10. An attribute that does not parse is skipped, and a later one of the same name can
        // still answer.
        if (std::from_chars(begin, attribute.data() + attribute.size(), value).ec == std::errc()) return value;
    }
    return std::nullopt;
}

/// A button as high as two and a half lines of text, across the whole width.
bool WideButton(const char* label) {
    return ImGui::Button(label, {-1, ImmediateGui::LineHeight() * 2.5f});
}

}  // namespace

ImGuiDevOptionsPanel::ImGuiDevOptionsPanel() = default;

void ImGuiDevOptionsPanel::Listen() {
    if (std::exchange(listening_, true)) return;
    ImmediateGui::Add({this, [this] { Build(); }});
}

void ImGuiDevOptionsPanel::Show() {
    shown_ = true;
    Listen();
}

void ImGuiDevOptionsPanel::AddButton(std::string title, std::function<void()> action, std::string category,
                                     int sortPriority) {
    entries_.push_back({.title = std::move(title),
                        .category = std::move(category),
                        .sortPriority = sortPriority,
                        .action = std::move(action)});
}

void ImGuiDevOptionsPanel::AddOption(std::string title, std::function<OptionValue()> getter,
                                     std::function<void(const OptionValue&)> setter, std::string category,
                                     std::vector<std::string> attributes, int sortPriority) {
    entries_.push_back({.title = std::move(title),
                        .category = std::move(category),
                        .sortPriority = sortPriority,
                        .getter = std::move(getter),
                        .setter = std::move(setter),
                        .attributes = std::move(attributes)});
}

void ImGuiDevOptionsPanel::ShowPinEntry(std::string expectedDigits, std::string prompt,
                                        std::function<void(bool)> completed, bool cancellable) {
    // A new request replaces one that is still open: the digits typed so far are dropped and the
    // earlier callback is never called.
    expected_ = std::move(expectedDigits);
    prompt_ = std::move(prompt);
    completed_ = std::move(completed);
    pinCancellable_ = cancellable;
    typed_.clear();
    pinShown_ = true;
    Listen();
}

void ImGuiDevOptionsPanel::Close() {
    // Only the code pad closes; shown_ stays as it is. Dropping the callback here is what keeps a
    // cancelled entry silent.
    pinShown_ = false;
    typed_.clear();
    completed_ = nullptr;
}

void ImGuiDevOptionsPanel::PressPinKey(const std::string& key) {
    if (!pinShown_) return;
    if (key == "x") {
        if (pinCancellable_) Close();
        return;
    }
    if (key == "<") {
        if (!typed_.empty()) typed_.pop_back();
        return;
    }
    typed_ += key;
    // With four expected digits the first three keys return here and the fourth decides, without a
    // confirming key.
    if (typed_.size() < expected_.size()) return;
    // The callback may close the entry or open it anew, so it is taken first.
    const auto completed = std::exchange(completed_, nullptr);
    // Compared before the callback runs, because the callback may call ShowPinEntry and replace
    // expected_. pinShown_ is left true, so the pad stays up until Close is called.
    const bool right = typed_ == expected_;
    typed_.clear();
    if (completed) completed(right);
}

bool ImGuiDevOptionsPanel::PressButton(const std::string& title) {
    const auto found = std::ranges::find_if(entries_, [&](const Entry& e) { return e.action && e.title == title; });
    if (found == entries_.end()) return false;
    const auto action = found->action;  // the action may add buttons
    action();
    return true;
}

std::optional<Vector2> ImGuiDevOptionsPanel::WhereIs(std::string_view title) const {
    const auto found = std::ranges::find(drawn_, title, &std::pair<std::string, Vector2>::first);
    if (found == drawn_.end()) return std::nullopt;
    return found->second;
}

void ImGuiDevOptionsPanel::NoteItem(std::string_view title) {
    // ImGui's item calls speak of the item submitted last, so NoteItem has to follow its widget
    // with no other in between.
    if (!ImGui::IsItemVisible()) return;
    const ImVec2 low = ImGui::GetItemRectMin();
    const ImVec2 high = ImGui::GetItemRectMax();
    NotePoint(title, {(low.x + high.x) / 2, (low.y + high.y) / 2});
}

void ImGuiDevOptionsPanel::NotePoint(std::string_view title, ImVec2 point) {
    // ImGui counts down from the top; touches count up from the bottom.
    drawn_.emplace_back(std::string(title), Vector2{point.x, ImGui::GetIO().DisplaySize.y - point.y});
}

void ImGuiDevOptionsPanel::Build() {
    drawn_.clear();
    if (shown_) BuildPanel();
    if (pinShown_) BuildPinEntry();
    // With nothing to show, ImGui is not run at all.
    if (!shown_ && !pinShown_ && std::exchange(listening_, false)) ImmediateGui::Remove(this);
}

void ImGuiDevOptionsPanel::BuildPanel() {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos({screen.x * 0.05f, screen.y * 0.05f}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({screen.x * 0.9f, screen.y * 0.9f}, ImGuiCond_Always);
    bool open = true;
    if (ImGui::Begin("Options", &open, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove)) {
        // The title bar's close button, at its right end.
        const ImGuiStyle& style = ImGui::GetStyle();
        const ImVec2 corner = ImGui::GetWindowPos();
        const float bar = ImGui::GetFrameHeight();
        NotePoint("Close", {corner.x + ImGui::GetWindowWidth() - style.FramePadding.x - bar / 2, corner.y + bar / 2});
        // A finger that drags the list scrolls it, and then presses nothing.
        const float threshold = ImmediateGui::LineHeight() * 0.6f;
        // A press makes the button under the finger the active item, and the window would then not
        // count as hovered without this flag.
        if (ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) &&
            ImGui::IsMouseDragging(ImGuiMouseButton_Left, threshold)) {
            // A finger moving down 10 pixels lowers the scroll offset by 10, so the list follows
            // it. Clearing the active item keeps the pressed button from firing on release.
            ImGui::SetScrollY(ImGui::GetScrollY() - ImGui::GetIO().MouseDelta.y);
            ImGui::ClearActiveID();
        }
        std::vector<const Entry*> sorted;
        for (const Entry& entry : entries_) sorted.push_back(&entry);
        // Lower priorities come first within a category, and equal ones keep the order in which
        // they were added. An empty category sorts before the named ones.
        std::ranges::stable_sort(sorted, [](const Entry* a, const Entry* b) {
            return std::tie(a->category, a->sortPriority) < std::tie(b->category, b->sortPriority);
        });
        // A start value that differs from the empty category too, so that entries without a
        // category get their header.
        std::string category = "\x01";
        bool categoryOpen = false;
        for (const Entry* entry : sorted) {
            if (entry->category != category) {
                category = entry->category;
                ImGui::SetNextItemOpen(true, ImGuiCond_Once);
                categoryOpen = ImGui::CollapsingHeader(category.empty() ? "Other" : category.c_str());
                NoteItem(category.empty() ? "Other" : category);
            }
            if (!categoryOpen) continue;
            // The entry's address sets apart widgets of equal title, which ImGui would otherwise
            // take for one.
            ImGui::PushID(entry);
            if (entry->action) {
                const bool pressed = WideButton(entry->title.c_str());
                NoteItem(entry->title);
                if (pressed) {
                    // The copy outlives a reallocation of entries_. The sorted pointers may dangle
                    // after the action, so the loop is left at once, with PopID and End still
                    // called to balance PushID and Begin.
                    const auto action = entry->action;
                    ImGui::PopID();
                    action();
                    ImGui::End();
                    return;  // the action may have changed the entries
                }
            } else {
                BuildOption(*entry);
            }
            ImGui::PopID();
        }
    }
    ImGui::End();
    if (!open) shown_ = false;
}

void ImGuiDevOptionsPanel::BuildOption(const Entry& entry) {
    if (!entry.getter) return;
    // The value is read afresh each frame and the widget edits this copy. Without a setter the
    // edit is lost, as the next frame asks the getter again.
    OptionValue value = entry.getter();
    const char* title = entry.title.c_str();
    bool changed = false;
    ImGui::SetNextItemWidth(-ImGui::CalcTextSize(title).x - ImGui::GetStyle().ItemInnerSpacing.x * 2);
    if (auto* flag = std::get_if<bool>(&value)) {
        changed = ImGui::Checkbox(title, flag);
    } else if (auto* number = std::get_if<int>(&value)) {
        const auto low = Attribute(entry.attributes, "min");
        const auto high = Attribute(entry.attributes, "max");
        // A slider needs both ends: "min=1" and "max=10" give one from 1 to 10, while "min=1"
        // alone gives an input field without limits. Fractions are cut, so "max=9.9" ends at 9.
        changed = low && high ? ImGui::SliderInt(title, number, static_cast<int>(*low), static_cast<int>(*high))
                              : ImGui::InputInt(title, number);
    } else if (auto* real = std::get_if<float>(&value)) {
        changed = ImGui::SliderFloat(title, real, Attribute(entry.attributes, "min").value_or(0),
                                     Attribute(entry.attributes, "max").value_or(1));
    } else if (auto* text = std::get_if<std::string>(&value)) {
        ImGui::LabelText(title, "%s", text->c_str());
    }
    if (changed && entry.setter) entry.setter(value);
}

void ImGuiDevOptionsPanel::BuildPinEntry() {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    const float line = ImmediateGui::LineHeight();
    // The tighter direction decides the key size: on 1920 by 1080 the height gives about 151
    // pixels, on 1080 by 1920 the width gives about 194.
    const float key = std::min(screen.y * 0.14f, screen.x * 0.18f);
    ImGui::SetNextWindowPos({screen.x / 2, screen.y / 2}, ImGuiCond_Always, {0.5f, 0.5f});
    ImGui::Begin("Code", nullptr,
                 ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoSavedSettings);
    ImGui::TextUnformatted(prompt_.c_str());
    std::string shown;
    for (std::size_t i = 0; i < expected_.size(); ++i) shown += i < typed_.size() ? "* " : "_ ";
    ImGui::SetWindowFontScale(1.6f);
    ImGui::TextUnformatted(shown.c_str());
    ImGui::SetWindowFontScale(1);
    ImGui::Dummy({0, line * 0.3f});
    static constexpr std::array<const char*, 12> kKeys{"1", "2", "3", "4", "5", "6", "7", "8", "9", "<", "0", "x"};
    std::string pressed;
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        if (i % 3 != 0) ImGui::SameLine();
        const std::string label = kKeys[i] == std::string_view("<")   ? "Back"
                                  : kKeys[i] == std::string_view("x") ? "Cancel"
                                                                      : kKeys[i];
        if (kKeys[i] == std::string_view("x") && !pinCancellable_) {
            ImGui::Dummy({key, key});
            continue;
        }
        if (ImGui::Button(label.c_str(), {key, key})) pressed = kKeys[i];
        // Noted under the key itself and not its label, so "<" and "x" serve both WhereIs and
        // PressPinKey.
        NoteItem(kKeys[i]);
    }
    ImGui::End();
    // Handled after the window is finished, because the completion callback may change the very
    // fields that the loop reads.
    if (!pressed.empty()) PressPinKey(pressed);
}

}  // namespace topsy
