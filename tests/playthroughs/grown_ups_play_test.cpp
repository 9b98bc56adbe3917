#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <sstream>

#include <fmt/core.h>

#include "drive/reach.h"
#include "engine/gui/graphic.h"
#include "engine/scene/world.h"
#include "engine/storage/files.h"
#include "play.h"
#include "services/devconsole/dev_console.h"
#include "services/devconsole/dev_options_panel.h"
#include "services/language/csv_reader.h"
#include "services/language/language_manager.h"

namespace topsy {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr std::string_view kGate = "Gui/KidLock/Panel";
constexpr std::string_view kArea = "Gui/GrownUps/Panel";
constexpr std::string_view kContent = "Gui/GrownUps/Panel/Sheet/Scroll/Content/GrownUpsContent";

/// The grown-ups' corner of the title screen, played by a grown-up: one who reads the gate's question and works out
/// the sum, and one who knows the testers' gesture and code.
class GrownUpsPlay : public Play {
protected:
    void SetUp() override {
        WaitForState("IntroState");
        Wait(3);  // the icon slides in with the docks
    }

    static std::string Shown(std::string_view path) {
        const Ref<SceneObject> object = World::Find(path);
        const Ref<Text> text = object ? object->GetComponent<Text>() : nullptr;
        return text ? text->text : std::string();
    }

    /// The answer to an English question such as "What is seven times five?", as a reader works it out.
    static std::string Solve(const std::string& question) {
        static const std::map<std::string, int, std::less<>> kNumbers{
            {"two", 2},   {"three", 3}, {"four", 4}, {"five", 5},    {"six", 6},    {"seven", 7},
            {"eight", 8}, {"nine", 9},  {"ten", 10}, {"twenty", 20}, {"thirty", 30}};
        std::istringstream words(question);
        std::vector<int> numbers;
        bool times = false;
        for (std::string word; words >> word;) {
            std::erase(word, '?');
            if (word == "times") times = true;
            if (const auto found = kNumbers.find(word); found != kNumbers.end()) numbers.push_back(found->second);
        }
        EXPECT_EQ(numbers.size(), 2u) << question;
        if (numbers.size() != 2) return {};
        return std::to_string(times ? numbers[0] * numbers[1] : numbers[0] + numbers[1]);
    }

    /// Waits until the check holds, for at most that long; says how long it took.
    float WaitUntil(const std::function<bool()>& check, float seconds) {
        float waited = 0;
        for (; waited < seconds && !check(); waited += 0.1f) Wait(0.1f);
        EXPECT_TRUE(check()) << "after " << waited << " s";
        return waited;
    }

    /// A finger drags the grown-ups' page up until the object can be touched.
    void ScrollTo(std::string_view path) {
        for (int drag = 0; drag < 10 && !TouchPoint(*Find(path)); ++drag) {
            driver_->Down(0, {640, 200});
            for (int step = 1; step <= 10; ++step) {
                driver_->Move(0, {640, 200.0f + 30.0f * static_cast<float>(step)});
                driver_->Step();
            }
            driver_->Up(0);
            Wait(0.5f);
        }
    }

    void TypeOnTheGate(std::string_view digits) {
        for (const char digit : digits) Tap(fmt::format("{}/{}", kGate, digit));
    }

    /// A finger runs through the quarters of the screen, a fifth of a second in each.
    void Gesture(std::span<const int> quarters) {
        const auto middle = [](int quarter) {
            return Vector2{quarter % 2 == 0 ? 320.0f : 960.0f, quarter < 2 ? 180.0f : 540.0f};
        };
        driver_->Down(0, middle(quarters.front()));
        Wait(0.2f);
        for (const int quarter : quarters.subspan(1)) {
            driver_->Move(0, middle(quarter));
            Wait(0.2f);
        }
        driver_->Up(0);
        Wait(0.1f);
    }

    static ImGuiDevOptionsPanel& Console() {
        return static_cast<ImGuiDevOptionsPanel&>(DevConsole::Instance().Panel());
    }

    /// A finger taps what the console shows with that title, dragging the list up until it is in view.
    void TapConsole(std::string_view title) {
        for (int drag = 0; drag < 20 && !Console().WhereIs(title); ++drag) {
            driver_->Down(0, {640, 200});
            for (int step = 1; step <= 10; ++step) {
                driver_->Move(0, {640, 200.0f + 30.0f * static_cast<float>(step)});
                driver_->Step();
            }
            driver_->Up(0);
            driver_->Step(2);
        }
        const std::optional<Vector2> where = Console().WhereIs(title);
        ASSERT_TRUE(where) << title << " is not in the console";
        TapPixel(*where);
        driver_->Step(2);
    }

    /// The texts shown under that path that do not lie inside their areas.
    static std::vector<std::string> CutOff(std::string_view root) {
        std::vector<std::string> cut;
        for (const Ref<Text>& text : Find(root)->GetComponentsInTree<Text>()) {
            if (!text->text.empty() && !text->Fits()) cut.push_back(text->Object().Path());
        }
        return cut;
    }

    /// Through the gate, answered right, to the grown-ups' page.
    void OpenTheArea() {
        Tap("Gui/GrownUpsIcon/Corner/Icon");
        Wait(1);
        TypeOnTheGate(Solve(Shown(fmt::format("{}/QuestionText", kGate))));
        WaitUntil([] { return Shows(kArea); }, 2);
        Wait(0.5f);
    }
};

TEST_F(GrownUpsPlay, AWrongAnswerKeepsTheGateShutAndTheRightOneOpensTheArea) {
    Heard();
    Tap("Gui/GrownUpsIcon/Corner/Icon");
    Wait(1);
    ASSERT_TRUE(Shows(kGate));
    const std::string right = Solve(Shown(fmt::format("{}/QuestionText", kGate)));
    ASSERT_EQ(right.size(), 2u);

    // A child's guess: two digits that are not the answer.
    const char first = right[0] == '9' ? '1' : static_cast<char>(right[0] + 1);
    TypeOnTheGate(std::string{first, right[1]});
    Wait(0.5f);
    EXPECT_THAT(Heard(), Contains("services/KidLockDenied"));
    EXPECT_TRUE(Shows(kGate));
    EXPECT_FALSE(Shows(kArea));

    // A tap beside the card closes the gate and leaves the area shut.
    Tap(fmt::format("{}/BackgroundBack", kGate));
    WaitUntil([] { return !Shows(kGate); }, 3);
    EXPECT_FALSE(Shows(kArea));

    Tap("Gui/GrownUpsIcon/Corner/Icon");
    Wait(1);
    TypeOnTheGate(Solve(Shown(fmt::format("{}/QuestionText", kGate))));
    Wait(1.5f);
    EXPECT_THAT(Heard(), Contains("services/KidLockAccept"));
    EXPECT_TRUE(Shows(kArea));

    // The website's address at the foot of the page opens it; nothing else opens a link.
    EXPECT_THAT(driver_->Host().TakeLinks(), IsEmpty());
    ScrollTo(fmt::format("{}/Footer/WebSiteUrlButton", kContent));
    Tap(fmt::format("{}/Footer/WebSiteUrlButton", kContent));
    const std::vector<std::string> links = driver_->Host().TakeLinks();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_TRUE(links[0].starts_with("https://")) << links[0];

    PressBack();
    WaitUntil([] { return !Shows(kArea); }, 3);
    EXPECT_THAT(Faults(), IsEmpty());
}

TEST_F(GrownUpsPlay, TheTestersGestureAndCodeOpenTheConsoleWhichSwitchesTheLanguage) {
    // The gesture is a setting of the console's resource, like its code.
    const std::optional<std::string> settings = ReadFile(BundledResources().back() / "DevConsole.json");
    ASSERT_TRUE(settings);
    const nlohmann::json console = nlohmann::json::parse(*settings);
    const std::vector<int> gesture = console.at("Sequence").get<std::vector<int>>();
    const std::string code = console.at("AccessCode").get<std::string>();

    Gesture(gesture);
    ASSERT_TRUE(Console().IsPinShown());
    for (const char digit : code) TapConsole(std::string(1, digit));
    ASSERT_TRUE(Console().IsShown());
    EXPECT_FALSE(Console().IsPinShown());

    TapConsole("German");
    EXPECT_EQ(LanguageManager::Instance->GetLanguage(), "German");
    TapConsole("Close");
    EXPECT_FALSE(Console().IsShown());

    // The gate now asks in German.
    Tap("Gui/GrownUpsIcon/Corner/Icon");
    Wait(1);
    EXPECT_EQ(Shown(fmt::format("{}/Prompt", kGate)), "Für Erwachsene: Antwort eintippen");
    EXPECT_THAT(Shown(fmt::format("{}/QuestionText", kGate)), testing::StartsWith("Wie viel ist "));
    EXPECT_THAT(Faults(), IsEmpty());
}

TEST_F(GrownUpsPlay, NoTextIsCutOffInAnyLanguage) {
    LanguageManager& languages = *LanguageManager::Instance;
    OpenTheArea();
    for (const std::string_view language : LanguageManager::supportedLanguages) {
        languages.ChangeLanguage(std::string(language), true);
        Wait(0.2f);
        EXPECT_THAT(CutOff(kContent), IsEmpty()) << language;
        EXPECT_THAT(Shown(fmt::format("{}/Stores", kContent)), testing::Not(testing::StartsWith("???"))) << language;
    }
    PressBack();
    WaitUntil([] { return !Shows(kArea); }, 3);

    for (const std::string_view language : LanguageManager::supportedLanguages) {
        languages.ChangeLanguage(std::string(language), true);
        Tap("Gui/GrownUpsIcon/Corner/Icon");
        Wait(1);
        TypeOnTheGate("1");
        EXPECT_THAT(CutOff(kGate), IsEmpty()) << language;
        PressBack();
        WaitUntil([] { return !Shows(kGate); }, 3);
    }
    EXPECT_THAT(Faults(), IsEmpty());
}

TEST_F(GrownUpsPlay, EveryTextIsWrittenInEveryLanguage) {
    const std::filesystem::path folder = BundledResources().back() / "Language";
    std::vector<std::string> keys;
    const nlohmann::json table = nlohmann::json::parse(ReadFile(folder / "Shell.json").value_or("{}"));
    for (const nlohmann::json& entry : table.at("Languages")) keys.push_back(entry.at("Key"));
    const auto rows = CSVReader::ParseFromString(ReadFile(folder / "GrownUps_English.csv").value_or(""));
    for (std::size_t row = 1; row < rows.size(); ++row) keys.push_back(rows[row].at(0));
    ASSERT_GE(keys.size(), 20u);

    LanguageManager& languages = *LanguageManager::Instance;
    for (const std::string_view language : LanguageManager::supportedLanguages) {
        languages.ChangeLanguage(std::string(language), false);
        for (const std::string& key : keys) {
            SystemLanguage used;
            languages.GetTextValue(key, used);
            EXPECT_EQ(used, language) << key;
        }
    }
}

TEST_F(GrownUpsPlay, ThePauseWritesTheTimeSpentInTheRoomsToTheFile) {
    EnterFloor(1, true);
    Wait(4);
    driver_->Pause();
    driver_->Step();
    driver_->Resume();
    const std::optional<std::string> log = ReadFile(data_.Path() / "services.jsonl");
    ASSERT_TRUE(log);
    EXPECT_THAT(*log, HasSubstr("C_TimeSpent"));
    EXPECT_THAT(*log, HasSubstr("Cafe"));
}

}  // namespace
}  // namespace topsy
