#include <nlohmann/json.hpp>

#include <thread>

#include "engine/host/options.h"
#include "engine/storage/files.h"
#include "monetization/init_remote_config.h"
#include "play.h"
#include "services/bindings/remote_config.h"
#include "support/loopback_server.h"

namespace topsy {
namespace {

/// The example's remote configuration, as its server answers it, on the loopback address.
std::filesystem::path ServedExample(LoopbackServer& server, const TemporaryFolder& overlay) {
    const std::filesystem::path example = BundledResources().back() / "examples" / "remote-config";
    const std::string answer = ReadFile(example / "config.json").value_or("");
    server.server.Get("/config.json", [answer](const httplib::Request&, httplib::Response& response) {
        response.set_content(answer, "application/json");
    });
    server.Listen();
    auto settings = nlohmann::json::parse(ReadFile(example / "OutsideServices.json").value_or("{}"));
    settings["RemoteConfigAddress"] = server.At("/config.json");
    EXPECT_FALSE(WriteFileAtomically(overlay.Path() / "OutsideServices.json", settings.dump()));
    return overlay.Path();
}

class ServedExamplePlay : public Play {
protected:
    ServedExamplePlay() : Play({1280, 720}, 1, ServedExample(server_, overlay_)) {}

    /// Frames at the pace of the wall clock, on which the server answers, until the values have come. The title
    /// screen waits for them that long.
    void AwaitFetch() {
        for (int frame = 0; frame < 500 && InitRemoteConfig::Instance->m_Status != FetchType::Finished; ++frame) {
            driver_->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_EQ(InitRemoteConfig::Instance->m_Status, FetchType::Finished);
    }

    inline static LoopbackServer server_;
    inline static TemporaryFolder overlay_;
};

// What the example's server answers takes over from the defaults, and the building plays with it as it does with them,
// the elevator included, without a fault.
TEST_F(ServedExamplePlay, TheServedExampleConfigurationPlaysCleanly) {
    AwaitFetch();
    EXPECT_EQ(RemoteConfig::instance().string_().GetUnreliable("SpecialEvent"), "Winter");
    Wait(2);  // the ads manager looks again once a second
    EnterFloor(0, false);
    for (const char* arrow : {"App/GUI/UD/Dock/Up/Up", "App/GUI/UD/Dock/Down/Down"}) {
        Tap(arrow);
        Wait(2.5f);
    }
    EXPECT_EQ(driver_->App().currentFloor(), 0);
}

}  // namespace
}  // namespace topsy
