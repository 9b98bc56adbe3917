#include <atomic>
#include <optional>
#include <thread>

#include <fmt/core.h>

#include "app/app_setup.h"
#include "drive/driver.h"
#include "engine/storage/files.h"
#include "engine/storage/temporary_folder.h"
#include "services/bindings/remote_config.h"
#include "support/loopback_server.h"

namespace topsy {
namespace {

/// What the configuration server does with the game's request.
enum class Server { Answers, Down, Slow, Rubbish };

/// Starts the shipped game against a configuration server on the loopback address and plays until the title screen.
class RemoteConfigPlay : public testing::TestWithParam<Server> {
protected:
    /// Frames of the simulated clock, each with a few milliseconds of real time for the server; the game time until
    /// the title screen showed, if it did.
    std::optional<float> StartTheGame(Server server) {
        if (server != Server::Down) {
            server_.server.Get("/config", [this, server](const httplib::Request&, httplib::Response& answer) {
                if (server == Server::Slow) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                answer.set_content(
                    server == Server::Rubbish ? R"({"SpecialEvent": "xmas", oops)" : R"({"SpecialEvent": "xmas"})",
                    "application/json");
            });
            server_.Listen();
        }
        // A closed port stands for a server that is down.
        const std::string address = server == Server::Down ? "http://127.0.0.1:9/config" : server_.At("/config");
        EXPECT_FALSE(WriteFileAtomically(
            overlay_.Path() / "OutsideServices.json",
            fmt::format(R"({{"RemoteConfigAddress": "{}", "RemoteConfigTimeoutSeconds": 10}})", address)));
        std::vector<std::filesystem::path> folders = BundledResources();
        folders.insert(folders.begin(), overlay_.Path());
        driver_.emplace(TopsyTower(), Options{.seed = 1, .dataFolder = data_.Path(), .resourceFolders = folders});
        for (int frame = 1; frame <= 1000; ++frame) {
            driver_->Step();
            if (driver_->App().currentState() == "IntroState") return static_cast<float>(frame) * 0.02f;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::nullopt;
    }

    static std::string SpecialEvent() { return RemoteConfig::instance().string_().GetUnreliable("SpecialEvent"); }

    LoopbackServer server_;
    TemporaryFolder data_;
    TemporaryFolder overlay_;
    std::optional<Driver> driver_;
};

TEST_P(RemoteConfigPlay, TheTitleComesWithinTheWaitAndTheEventOnlyFromAGoodAnswer) {
    const std::optional<float> title = StartTheGame(GetParam());
    ASSERT_TRUE(title);
    if (GetParam() == Server::Answers) {
        EXPECT_EQ(SpecialEvent(), "xmas");
        EXPECT_THAT(driver_->Host().Faults(), testing::IsEmpty());
        return;
    }
    // The wait for the configuration holds the title back for at most 2 s (and a few frames of loading).
    EXPECT_LE(*title, 2.1f);
    EXPECT_EQ(SpecialEvent(), "");
    driver_->Step(100);
    EXPECT_EQ(SpecialEvent(), "");
}

std::string NameOf(const testing::TestParamInfo<Server>& info) {
    constexpr std::array kNames{"Answers", "Down", "Slow", "Rubbish"};
    return kNames[static_cast<std::size_t>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Servers, RemoteConfigPlay,
                         testing::Values(Server::Answers, Server::Down, Server::Slow, Server::Rubbish), NameOf);

}  // namespace
}  // namespace topsy
