#include <nlohmann/json.hpp>

#include <thread>

#include <fmt/core.h>

#include "app/app_setup.h"
#include "drive/driver.h"
#include "drive/reach.h"
#include "engine/gui/button.h"
#include "engine/scene/world.h"
#include "engine/storage/files.h"
#include "engine/storage/temporary_folder.h"
#include "example_more_apps.h"
#include "serve/site.h"
#include "services/bindings/analytics.h"
#include "services/kidlock/kid_lock.h"
#include "support/loopback_server.h"

namespace topsy {
namespace {

using testing::Contains;
using testing::IsEmpty;

/// Plays the shipped game with the example more-apps content, served from its folder on the loopback address.
class MoreAppsPlay : public testing::Test {
protected:
    MoreAppsPlay() {
        const std::filesystem::path examples = ServeExampleMoreApps(server_, overlay_.Path());
        folders_ = BundledResources();
        folders_.insert(folders_.begin(), {overlay_.Path(), examples});
    }
    ~MoreAppsPlay() override {
        if (driver_) {
            EXPECT_THAT(Faults(), IsEmpty());
        }
    }

    void Launch() {
        if (driver_) {
            EXPECT_THAT(Faults(), IsEmpty());
        }
        driver_.reset();
        driver_.emplace(TopsyTower(), Options{.seed = 1, .dataFolder = data_.Path(), .resourceFolders = folders_});
        // There is no analytics service yet: the test hears the events in its place.
        Analytics::AnalyticsBinding::instance().onEvent.Add(
            {sink_.get(), [this](const std::string& name) { events_.push_back(name); }});
        driver_->Step();  // the docks take their places
    }
    /// Frames of the simulated clock, each with a moment of real time for the server.
    void WaitFor(const std::function<bool()>& check, int frames = 3000) {
        for (int frame = 0; frame < frames && !check(); ++frame) {
            driver_->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!check()) {
            for (const LogLine& line : driver_->Host().TakeLog()) std::printf("%s\n", line.ToString().c_str());
        }
        ASSERT_TRUE(check());
    }
    void Tap(std::string_view path) {
        const Ref<SceneObject> object = World::Find(path);
        ASSERT_TRUE(object) << path;
        const std::optional<Vector2> pixel = TouchPoint(*object);
        ASSERT_TRUE(pixel) << path << " cannot be reached";
        driver_->Down(0, *pixel);
        driver_->Step();
        driver_->Up(0);
        driver_->Step(2);
    }
    /// The gate is open, no link has opened yet, and the right answer typed on its keys opens one.
    void AnswerTheGate(std::string_view what) {
        driver_->Step(60);
        EXPECT_THAT(driver_->Host().TakeLinks(), IsEmpty()) << what;
        const Ref<KidLock> lock = KidLock::Instance;
        ASSERT_TRUE(lock && lock->IsOpen()) << what;
        for (const char digit : lock->m_Answers.at(static_cast<std::size_t>(lock->m_QuestionID))) {
            Tap("Gui/KidLock/Panel/" + std::string(1, digit));
        }
        driver_->Step(10);
        EXPECT_EQ(driver_->Host().TakeLinks().size(), 1u) << what;
        WaitFor([] { return !KidLock::Instance->IsOpen(); });  // its slide out ends slowly
    }
    static bool IconShown() {
        const Ref<SceneObject> icon = World::Find("Gui/MoreAppsIcon/Icon");
        return icon && icon->GetComponent<Button>()->interactable;
    }
    std::vector<std::string> Faults() {
        std::vector<std::string> faults;
        for (const LogLine& line : driver_->Host().Faults()) faults.push_back(line.ToString());
        return faults;
    }

    TemporaryFolder data_;
    TemporaryFolder overlay_;
    LoopbackServer server_;
    std::vector<std::filesystem::path> folders_;
    std::optional<Driver> driver_;
    std::shared_ptr<Referent> sink_ = std::make_shared<Referent>();
    std::vector<std::string> events_;
};

constexpr std::string_view kContent = "Gui/MoreApps/Panel/Sheet/Viewport/Content";

TEST_F(MoreAppsPlay, TheDialogDownloadsOpensScrollsAndComesBackWithTheServerDown) {
    Launch();
    // The title screen comes after the splash, and the icon slides in once its picture is kept.
    WaitFor([] { return IconShown() && TouchPoint(*World::Find("Gui/MoreAppsIcon/Icon/Picture")); }, 6000);
    driver_->Step(100);
    Tap("Gui/MoreAppsIcon/Icon/Picture");
    driver_->Step(100);
    ASSERT_TRUE(World::Find("Gui/MoreApps/Panel")->IsActive());
    EXPECT_THAT(events_, Contains("MA_Open"));
    const std::string list = fmt::format("{}/List", kContent);
    EXPECT_EQ(World::Find(list)->ChildCount(), 3);

    // A finger drags the list up, and it stays within its ends.
    const Vector3 before = World::Find(kContent)->LocalPosition();
    const Vector2 at = *TouchPoint(*World::Find(list + "/Marlowe 2"));
    driver_->Down(0, at);
    for (int step = 1; step <= 10; ++step) {
        driver_->Move(0, at + Vector2(0, 30.0f * step));
        driver_->Step();
    }
    driver_->Up(0);
    driver_->Step(100);
    EXPECT_GT(World::Find(kContent)->LocalPosition().y, before.y + 100) << at.x << " " << at.y;

    // Every way out of the app passes the kid lock.
    for (const char* button : {"Footer/Rate", "Footer/Website", "List/Bun Bakery/Open", "List/Bun Bakery/Video"}) {
        Tap(fmt::format("{}/{}", kContent, button));
        AnswerTheGate(button);
    }
    driver_->Back();
    driver_->Step(150);
    EXPECT_FALSE(World::Find("Gui/MoreApps/Panel")->IsActive());

    Tap("Intro/GUI/MoreAppsBanner/Banner/A");
    AnswerTheGate("the banner");

    server_.Stop();
    Launch();
    WaitFor([] { return IconShown() && World::Find(fmt::format("{}/List", kContent))->ChildCount() == 3; });
}

}  // namespace
}  // namespace topsy
