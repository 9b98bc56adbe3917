/*
 * Starts a small scene with a promotion banner, a KidLock gate and the developer console, and
 * checks which variant is shown, reported and opened. StartBanner writes the remote value, builds
 * the scene, stores an override if one is given, subscribes to the analytics events and then steps
 * a frame. The tests tap the button, type digits and press console entries through the helpers,
 * then look at the active children, the collected events, the preferences and the links handed to
 * the host. Tests that need several starts call End between them, and the preferences outlive it.
 */
#include "engine/gui/button.h"
#include "engine/storage/preferences.h"
#include "monetization/monetization_components.h"
#include "monetization/moreapps/more_apps_banner.h"
#include "services/bindings/analytics.h"
#include "services/bindings/local_remote_fetched.h"
#include "services/devconsole/dev_console.h"
#include "services/devconsole/dev_options_panel.h"
#include "services/kidlock/kid_lock.h"
#include "services/services_components.h"
#include "support/stage.h"

namespace topsy {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class BannerTest : public Stage {
protected:
    BannerTest() {
        app_.registerComponents = [](ComponentRegistry& classes) {
            RegisterServicesComponents(classes);
            RegisterMonetizationComponents(classes);
            // KidLock is registered here only if the two calls above have not already done so.
            if (!classes.Find("KidLock")) classes.Register<KidLock>();
        };
        options_.dataFolder = data_.Path();
    }

    /// A run whose remote value is `remote`, with the override stored before it, and a banner of `variants` entries.
    void StartBanner(std::string_view remote, int override = 0, int variants = 3) {
        // The doubled braces are fmt's way of writing single ones; the last pair encloses the
        // remote value. An empty `remote` gives a key with an empty text, not a missing key.
        Write("RemoteConfigData.json",
              fmt::format(R"({{"m_Data": [{{"Key": "MoreAppsBanner", "Type": 2, "StringValue": "{}"}}]}})", remote));
        std::string entries;
        for (int i = 0; i < variants; ++i) {
            // The line break and the indentation place each entry under "banners:" in the scene
            // text below, so they must follow any change of its layout. The second entry gets
            // Marlowe2 and the others Quillory. `variants` may be 3 at most, because the next
            // index yields the terminating zero of "ABC".
            entries += fmt::format("\n              - {{_bannerTransform: {}, _bannerType: {}}}", "ABC"[i],
                                   i == 1 ? "Marlowe2" : "Quillory");
        }
        Start(fmt::format(R"(
- name: Gui
  components: [Canvas]
  children:
    - name: KidLock
      components: [GuiRect, {{KidLock: {{m_Panel: Panel, m_Questions: [Q], m_Answers: ["42"]}}}}]
      children: [{{name: Panel, components: [GuiRect]}}]
    - name: Banner
      components:
        - {{GuiRect: {{size: [500, 200]}}}}
        - Button
        - MoreAppsBannerM2:
            button: .
            banners:{}
      children:
        - {{name: A, components: [GuiRect, Image]}}
        - {{name: B, components: [GuiRect, Image]}}
        - {{name: C, components: [GuiRect, Image]}}
- name: System
  children:
    - {{name: Elements, components: [GuiElementsManager]}}
    - {{name: Back, components: [BackManager]}}
)",
                          entries));
        // Zero stands for no override and writes nothing, so a value left by an earlier start in
        // the same test would stay in force.
        if (override != 0) Preferences::SetInt("banner_override_b", override);
        UseLocalRemoteConfig();
        // The listener is added before the step, so that a report made in the first frame is
        // caught.
        Analytics::AnalyticsBinding::instance().onEvent.Add(
            {sink_.get(), [this](const std::string& name) { events_.push_back(name); }});
        Step();
    }

    static std::string Shown() {
        std::string shown;
        for (const char* name : {"Gui/Banner/A", "Gui/Banner/B", "Gui/Banner/C"}) {
            // The last character of the path is the variant's letter, so the result reads "B" when
            // only B is active and is empty when none is.
            if (At(name).IsActiveSelf()) shown += name[std::string_view(name).size() - 1];
        }
        return shown;
    }
    static bool PressConsole(const std::string& title) {
        return static_cast<ImGuiDevOptionsPanel&>(DevConsole::Instance().Panel()).PressButton(title);
    }
    void TapBanner() {
        // Raises the click directly, without pointer input. The frames that follow give the gate
        // time to open.
        The<Button>("Gui/Banner").clicked.Raise();
        Step(20);
    }
    void Answer(std::string_view digits) {
        // The digits go in one at a time, as from a keypad; "42" is the answer set in the scene.
        for (const char digit : digits) KidLock::Instance->AddNumber(std::string(1, digit));
        Step(20);
    }

    TemporaryFolder data_;
    std::shared_ptr<Referent> sink_ = std::make_shared<Referent>();
    // StartBanner does not clear this list, so a test that starts twice has to do it.
    std::vector<std::string> events_;
};

TEST_F(BannerTest, TheRemoteValuePicksTheVariantAndIsReportedOnTheFirstStartOnly) {
    StartBanner("B");
    EXPECT_EQ(Shown(), "B");
    EXPECT_THAT(events_, ElementsAre("C_RC_MOREAPPS_BANNER_B"));
    EXPECT_EQ(Preferences::GetString("MoreAppsBanner"), "B");
    // Without a stored override the console has no entry for removing one, and the press returns
    // false.
    EXPECT_FALSE(PressConsole("Remove override (A)"));
    End();
    events_.clear();
    StartBanner("C");
    EXPECT_EQ(Shown(), "C");
    EXPECT_THAT(events_, IsEmpty());
    // The second start shows C, but the preference keeps the value of the first start and no
    // second report is made.
    EXPECT_EQ(Preferences::GetString("MoreAppsBanner"), "B");
}

TEST_F(BannerTest, TheOverrideWinsAndTheConsoleSetsItForTheNextStart) {
    // Stored overrides count from 1: 3 shows C although the remote value is A, and 1 shows A over
    // C. A stored 5 matches no variant, so the remote B is shown, while the console entry still
    // names C.
    const struct {
        int stored;
        std::string_view remote;
        std::string shown;
        std::string removal;
    } table[] = {{3, "A", "C", "Remove override (C)"},
                 {1, "C", "A", "Remove override (A)"},
                 {5, "B", "B", "Remove override (C)"}};
    for (const auto& row : table) {
        StartBanner(row.remote, row.stored);
        EXPECT_EQ(Shown(), row.shown) << row.stored;
        EXPECT_TRUE(PressConsole(row.removal)) << row.stored;
        EXPECT_EQ(Preferences::GetInt("banner_override_b"), 0);
        EXPECT_TRUE(PressConsole("Override promo to B"));
        EXPECT_EQ(Preferences::GetInt("banner_override_b"), 2);
        EXPECT_EQ(Shown(), row.shown) << "changes wait for the next start";
        End();
    }
}

TEST_F(BannerTest, ATapOpensTheStorePageOnlyAfterTheGate) {
    StartBanner("B");
    // Drops the report of the first start, leaving the events of the tap alone.
    events_.clear();
    TapBanner();
    EXPECT_TRUE(KidLock::Instance->IsOpen());
    // A wrong answer opens nothing, and the list still holds just the click. The right one can
    // then be given without a second tap.
    Answer("17");
    EXPECT_THAT(driver_->Host().TakeLinks(), IsEmpty());
    EXPECT_THAT(events_, ElementsAre("MA_Promo_Click"));
    Answer("42");
    EXPECT_THAT(driver_->Host().TakeLinks(), ElementsAre(BannerMarlowe2().gPlayLink()));
    EXPECT_THAT(events_, ElementsAre("MA_Promo_Click", "MA_Promo_ClickKidLockSolved"));
}

TEST_F(BannerTest, WithoutAVariantNothingShowsNothingIsReportedAndATapDoesNothing) {
    // Three ways to end up without a variant: an empty value, a letter that no variant has, and C
    // when the list holds only A and B.
    const struct {
        std::string_view remote;
        int variants;
    } table[] = {{"", 3}, {"D", 3}, {"C", 2}};
    for (const auto& row : table) {
        StartBanner(row.remote, 0, row.variants);
        EXPECT_EQ(Shown(), row.variants == 3 ? "" : "C") << row.remote;  // what the list lacks is left alone
        EXPECT_EQ(The<MoreAppsBannerM2>("Gui/Banner").Index(), -1);
        events_.clear();
        TapBanner();
        EXPECT_FALSE(KidLock::Instance->IsOpen()) << row.remote;
        EXPECT_THAT(events_, IsEmpty()) << row.remote;
        // Forgets the stored value, so that the next row begins as a first start again.
        Preferences::DeleteKey("MoreAppsBanner");
        End();
    }
}

TEST_F(BannerTest, ItsSelfCheckWantsExactlyThreeVariants) {
    // Two entries are one too few; the message must name both the current and the required size.
    StartBanner("", 0, 2);
    const auto errors = The<MoreAppsBannerM2>("Gui/Banner").ValidateSelf();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].AsString(), "Wrong size of banners array.\nCurrent size: 2,\nrequired size: 3");
    End();
    StartBanner("");
    EXPECT_THAT(The<MoreAppsBannerM2>("Gui/Banner").ValidateSelf(), IsEmpty());
}

}  // namespace
}  // namespace topsy
