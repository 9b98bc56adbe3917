#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "app/app_setup.h"
#include "drive/monkey.h"
#include "engine/host/options.h"
#include "engine/storage/files.h"
#include "example_more_apps.h"
#include "monetization/init_remote_config.h"
#include "play.h"
#include "serve/site.h"
#include "support/loopback_server.h"

namespace topsy {
namespace {

using testing::IsEmpty;

enum class Blocked {
    /// Read-only by its permissions, or, for the administrator whom they do not stop, a file in the folder's place.
    Unwritable,
    /// Every write to a file fails, as on a full disk.
    Full,
};

/// The flat answer of a configuration server, made of the defaults of a resource folder.
std::string AnswerOf(const std::filesystem::path& defaults) {
    nlohmann::json answer = nlohmann::json::object();
    const auto file = nlohmann::json::parse(ReadFile(defaults / "RemoteConfigData.json").value_or("{}"));
    for (const auto& entry : file["m_Data"]) {
        for (const char* value : {"StringValue", "BoolValue", "LongValue"}) {
            if (entry.contains(value)) answer[entry["Key"].get<std::string>()] = entry[value];
        }
    }
    return answer.dump();
}

/// The game with a data folder that keeps nothing, while there is plenty to keep: the more-apps content and a remote
/// configuration are served on the loopback address, besides the preferences and the services' log.
class DataFolderPlay : public Play, public testing::WithParamInterface<Blocked> {
protected:
    DataFolderPlay() {
        driver_.reset();
        const std::filesystem::path examples = ServeExampleMoreApps(
            server_, overlay_.Path(), [](httplib::Server& server, const std::filesystem::path& examples) {
                server.Get("/config", [answer = AnswerOf(examples)](const httplib::Request&, httplib::Response& out) {
                    out.set_content(answer, "application/json");
                });
            });
        EXPECT_FALSE(WriteFileAtomically(overlay_.Path() / "OutsideServices.json",
                                         nlohmann::json{{"LogFile", "services.jsonl"},
                                                        {"LogFileMaxBytes", 262144},
                                                        {"RemoteConfigAddress", server_.At("/config")}}
                                             .dump()));
        std::vector<std::filesystem::path> folders = BundledResources();
        folders.insert(folders.begin(), {overlay_.Path(), examples});

        std::filesystem::path data = data_.Path();
        if (GetParam() == Blocked::Unwritable) {
            data /= "data";
            if (geteuid() == 0) {
                EXPECT_FALSE(WriteFileAtomically(data, "not a folder"));
            } else {
                std::filesystem::create_directory(data);
                std::filesystem::permissions(data,
                                             std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
            }
        } else {
            previous_ = std::signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &limit_);
            const rlimit full{0, limit_.rlim_max};
            setrlimit(RLIMIT_FSIZE, &full);
        }
        driver_.emplace(TopsyTower(), Options{.seed = 3, .dataFolder = data, .resourceFolders = folders});
    }
    ~DataFolderPlay() override {
        if (GetParam() == Blocked::Full) {
            setrlimit(RLIMIT_FSIZE, &limit_);
            std::signal(SIGXFSZ, previous_);
        } else if (geteuid() != 0) {
            std::filesystem::permissions(data_.Path() / "data", std::filesystem::perms::owner_all);
        }
    }

    /// Frames with a moment of real time each, for the server, until every kind of thing to keep has failed once.
    void AwaitEveryFailure() {
        static constexpr std::string_view kFailures[] = {
            "cannot save",                           // the preferences
            "cannot write the service log",          // the analytics file
            "cannot keep the remote configuration",  // its cache
            "Cant write",                            // the downloads' cache
        };
        for (int frame = 0; frame < 3000 && said_.size() < std::size(kFailures); ++frame) {
            driver_->Step();
            for (const LogLine& line : driver_->Host().TakeLog()) {
                for (const std::string_view failure : kFailures) {
                    if (line.ToString().find(failure) != std::string::npos) said_.insert(std::string(failure));
                }
            }
            // The title screen waits two seconds of game time for the remote values, so until they have come the
            // frames keep to the pace of the wall clock, on which the server answers.
            const bool fetched =
                InitRemoteConfig::Instance && InitRemoteConfig::Instance->m_Status == FetchType::Finished;
            std::this_thread::sleep_for(std::chrono::milliseconds(fetched ? 1 : 20));
        }
        EXPECT_EQ(said_.size(), std::size(kFailures)) << testing::PrintToString(said_);
    }

    LoopbackServer server_;
    TemporaryFolder overlay_;
    std::set<std::string> said_;
    rlimit limit_{};
    void (*previous_)(int) = SIG_DFL;
};

// Each thing that cannot be kept says so once in the log, as a warning, and the child plays on: the title screen,
// the photo corner and the rest of the building, leaving the app and coming back.
TEST_P(DataFolderPlay, NothingCanBeKeptAndPlayGoesOn) {
    AwaitEveryFailure();
    EnterFloor(2, true);
    const Ref<SceneObject> camera = Find("App/Building/Floor2/SalonThings/PhotoCamera");
    TapThing(camera);
    Wait(1);
    EXPECT_EQ(camera->Find("Camera2")->ChildCount(), 1) << "a print";
    EXPECT_THAT(RunMonkey(*driver_, 3000), IsEmpty());
    driver_->Pause();
    driver_->Step();
    driver_->Resume();
    Wait(1);
    EXPECT_FALSE(driver_->HasQuit());
}

INSTANTIATE_TEST_SUITE_P(Folders, DataFolderPlay, testing::Values(Blocked::Unwritable, Blocked::Full),
                         [](const auto& info) { return info.param == Blocked::Full ? "Full" : "Unwritable"; });

}  // namespace
}  // namespace topsy
