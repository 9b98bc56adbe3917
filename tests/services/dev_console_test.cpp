/*
 * Opens the developer console the way a person would, by a swipe through the quarters of the
 * screen and then a code, and checks what each stage lets through. The swipe brings up the code
 * entry, and the right code brings up the panel with its buttons. Analytics events are collected
 * in a list, which tells completed steps from failed ones. Tests not about the swipe call
 * ShowPinLock or the panel directly and press its keys by name.
 */
#include "services/devconsole/dev_console.h"

#include "engine/gui/immediate_gui.h"
#include "engine/scene/world.h"
#include "foundation/errors.h"
#include "foundation/lifecycle.h"
#include "services/bindings/analytics.h"
#include "shell_stage.h"

namespace topsy {
namespace {

// The same order as the Sequence in the settings below; the two must be changed together. The
// numbers are quarters of the screen, 0 with its middle at (200, 155) and 3 at (600, 465).
constexpr std::array kSequence{0, 1, 3, 2, 0, 3, 1, 2, 3, 0};

class DevConsoleTest : public ShellStage {
protected:
    // The settings and the message window's template are in place before the shell starts, and the
    // event list is attached after it.
    void SetUp() override {
        Write("DevConsole.json", R"({"Sequence": [0, 1, 3, 2, 0, 3, 1, 2, 3, 0], "AccessCode": "4071"})");
        Write("templates/PopupMessage.yaml", R"(
components: [{PopupMessage: {_title: Title, _description: Text, _okButton: Ok}}]
children:
  - {name: Title, components: [Text]}
  - {name: Text, components: [Text]}
  - {name: Ok, components: [{GuiRect: {size: [100, 100]}}, Image, Button]}
)");
        StartShell();
        Analytics::AnalyticsBinding::instance().onEvent.Add(
            {sink_.get(), [this](const std::string& name) { events_.push_back(name); }});
    }

    /// The middle of a quarter of the 800 by 620 screen.
    static Vector2 Middle(int region) { return {region % 2 == 0 ? 200.0f : 600.0f, region < 2 ? 155.0f : 465.0f}; }

    /// Drags the first finger through the regions, staying in each for that many frames.
    void Swipe(std::span<const int> regions, int framesEach) {
        // Touching down already counts as the first region, so the loop starts with the second.
        // Ten regions of 7 frames last 70 frames, or 1.4 seconds.
        driver_->Down(0, Middle(regions.front()));
        Step(framesEach);
        for (const int region : regions.subspan(1)) {
            driver_->Move(0, Middle(region));
            Step(framesEach);
        }
        driver_->Up(0);
        Step();
    }

    // The cast relies on the console having been made with the immediate-mode panel.
    static ImGuiDevOptionsPanel& Panel() { return static_cast<ImGuiDevOptionsPanel&>(DevConsole::Instance().Panel()); }
    static void Type(std::string_view digits) {
        // The keypad takes its keys as text, so each digit goes in as a string of one character.
        for (const char digit : digits) Panel().PressPinKey(std::string(1, digit));
    }

    std::shared_ptr<Referent> sink_ = std::make_shared<Referent>();
    std::vector<std::string> events_;
};

// The time limit lies between the two swipes. There is just one event, so the slow swipe neither
// opens the entry nor is reported.
TEST_F(DevConsoleTest, TheGestureMustBeQuickEnough) {
    DevConsole::Instance();
    Swipe(kSequence, 12);  // 2.4 s
    EXPECT_FALSE(Panel().IsPinShown());
    Swipe(kSequence, 7);  // 1.4 s
    EXPECT_TRUE(Panel().IsPinShown());
    EXPECT_THAT(events_, testing::ElementsAre("DevConsole_SwipeComplete"));
}

// The whole swipe has 13 regions and takes 1.82 seconds, of which the sequence itself takes 1.4.
// The extra 2, 1, 2 in front must not stop the match from beginning at the first 0.
TEST_F(DevConsoleTest, RegionsBeforeTheSequenceDoNotSpoilIt) {
    DevConsole::Instance();
    std::vector<int> regions{2, 1, 2};
    regions.insert(regions.end(), kSequence.begin(), kSequence.end());
    Swipe(regions, 7);
    EXPECT_TRUE(Panel().IsPinShown());
}

// A wrong code closes the entry at its fourth digit and opens nothing. The right one may be
// entered again later, and is then reported again, but onOpen completes just once.
TEST_F(DevConsoleTest, TheRightCodeOpensThePanelAndCompletesOnOpenOnce) {
    DevConsole& console = DevConsole::Instance();
    console.ShowPinLock();
    Type("4072");
    EXPECT_FALSE(Panel().IsPinShown());
    EXPECT_FALSE(Panel().IsShown());
    int opened = 0;
    console.onOpen->Subscribe([&](const Unit&) { ++opened; });
    console.ShowPinLock();
    Type("40");
    // "<" takes back the last digit: 40 becomes 4, and 071 then makes 4071.
    Panel().PressPinKey("<");
    Type("071");
    EXPECT_TRUE(Panel().IsShown());
    EXPECT_FALSE(Panel().IsPinShown());
    console.ShowPinLock();
    Type("4071");
    EXPECT_EQ(opened, 1);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());  // the future was not completed twice
    EXPECT_THAT(events_, testing::ElementsAre("DevConsole_PinComplete", "DevConsole_PinComplete"));
}

TEST_F(DevConsoleTest, ButtonsRunTheirActionsAndShowFpsMakesOneCounter) {
    int pressed = 0;
    DevConsole::Instance().CreateButton("Count", "Tests", [&] { ++pressed; });
    EXPECT_TRUE(Panel().PressButton("Count"));
    EXPECT_TRUE(Panel().PressButton("Show FPS"));
    EXPECT_TRUE(Panel().PressButton("Show FPS"));
    // A name that no button has gives false and runs nothing.
    EXPECT_FALSE(Panel().PressButton("Nothing"));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(World::FindAll<FpsCounter>().size(), 1u);
}

TEST_F(DevConsoleTest, ThePinEntryKeepsTheFingersThatLandOnIt) {
    DevConsole::Instance().ShowPinLock();
    // The entry must have been through a frame before it can claim any pixels.
    Step(2);
    // The keypad is in the middle of the screen.
    EXPECT_TRUE(ImmediateGui::HoldsPointer({400, 310}));
    EXPECT_FALSE(ImmediateGui::HoldsPointer({10, 10}));
}

// The second message replaces the text in the window of the first, so a single window is found.
TEST_F(DevConsoleTest, OneMessageWindowShowsTheLatestMessage) {
    DevConsole& console = DevConsole::Instance();
    console.ShowMessage("Try again!", "first", PopupMessage::MessageStyle::Error);
    console.ShowMessage("Correct", "second", PopupMessage::MessageStyle::Success);
    EXPECT_EQ(World::FindAll<PopupMessage>().size(), 1u);
    const PopupMessage& window = *console.popupMessage;
    EXPECT_EQ(window._title->text, "Correct");
    EXPECT_EQ(window._description->text, "second");
    EXPECT_TRUE(window.Object().IsActiveSelf());
    // 7 is no message style, and Show refuses it with an exception.
    EXPECT_THROW(console.popupMessage->Show("a", "b", static_cast<PopupMessage::MessageStyle>(7)), ArgumentOutOfRange);
}

}  // namespace
}  // namespace topsy
