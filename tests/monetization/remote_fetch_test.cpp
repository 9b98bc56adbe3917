/*
 * Runs the remote config fetch against a small HTTP server whose status and delay each test can
 * set. SetUp has the server listening before the test body starts; UseServer then writes its
 * address to the services' settings, which has to happen before StartServices. The tests step
 * frames while the answer comes on another thread, then look at the values, their source and the
 * popup of the validation button. The server's numbers differ from the defaults, so a value tells
 * where it came from.
 */
#include "monetization/init_remote_config.h"

#include <httplib.h>

#include <atomic>
#include <thread>

#include "monetization_stage.h"
#include "services/devconsole/dev_console.h"

namespace topsy {
namespace {

/// A configuration server on the loopback address.
class RemoteFetchTest : public MonetizationStage {
protected:
    // The order matters: the handler is in place before the thread starts, and the port is known
    // before UseServer writes it down.
    void SetUp() override {
        server_.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            ++requests_;
            // Holds the answer back on the server's thread, so the app's frames go on meanwhile.
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_.load()));
            res.status = status_.load();
            // AdsPriority is itself a JSON document inside a string, hence the escaped quotes.
            res.set_content(
                R"({"SpecialEvent": "Winter", "CanWatchAds": true, "IAds_SecondsBetweenAds": 60, "AdsPriority": "{\"kidoz\": {}, \"levelPlay\": {}, \"waterfallSettings\": {}, \"pullRewardedAds\": [{\"adNetwork\": 3, \"adType\": 1, \"adUnitId\": \"r\"}], \"pushAds\": []}"})",
                "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The loop that follows keeps the test from going on until the server runs, so neither a
        // request nor stop() can come too early.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        // The app ends first, so that it asks nothing more of a server that is stopping. The
        // thread has to be joined before its member is destroyed, since destroying a joinable
        // std::thread ends the program.
        End();
        server_.stop();
        thread_.join();
    }

    void UseServer(float timeoutSeconds = 5) {
        Write(
            "OutsideServices.json",
            fmt::format(R"({{"RemoteConfigAddress": "http://127.0.0.1:{}/config", "RemoteConfigTimeoutSeconds": {}}})",
                        port_, timeoutSeconds));
    }
    /// Steps until the fetch has ended one way or the other, on the wall clock as the server sees it.
    void AwaitFetch() {
        // At a millisecond or more per frame this waits at least three seconds. Only Finished ends
        // it early; when the frames run out it returns without failing, and the caller's own
        // checks decide.
        for (int frame = 0; frame < 3000; ++frame) {
            if (InitRemoteConfig::Instance->m_Status == FetchType::Finished) return;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // A failed assertion leaves this helper only, and the test goes on after the call.
    static void Validate() {
        ASSERT_TRUE(static_cast<ImGuiDevOptionsPanel&>(DevConsole::Instance().Panel())
                        .PressButton("Validate RemoteConfig has all values."));
    }
    // Reads through the pointer, so a popup has to have been shown before, as Validate does.
    static const PopupMessage& Message() { return *DevConsole::Instance().popupMessage; }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    // The server's thread counts requests and reads the other two while the test sets them, so all
    // three are atomic.
    std::atomic<int> requests_ = 0;
    std::atomic<int> delayMs_ = 0;
    std::atomic<int> status_ = 200;
};

TEST_F(RemoteFetchTest, WithoutAnAddressTheDefaultsAreHandedOverAtOnce) {
    StartServices();
    EXPECT_THAT(faults_, testing::IsEmpty());
    Step();
    EXPECT_TRUE(RemoteConfig::instance().remoteFetched());
    EXPECT_EQ(InitRemoteConfig::Instance->m_Status, FetchType::Finished);
    EXPECT_EQ(RemoteConfig::instance().long_().GetUnreliable("IAds_SecondsBetweenAds"), 120);
    // The server is listening, but without UseServer the app has no address for it.
    EXPECT_EQ(requests_, 0);
    // Fetched, but nothing came from a remote.
    Validate();
    EXPECT_EQ(Message()._title->text, "Contact developer!");
    EXPECT_THAT(Message()._description->text,
                testing::HasSubstr("Config for CanWatchAds was not found in the remote, source=Default"));
    TakeFaults();
}

TEST_F(RemoteFetchTest, FetchedValuesComeFromTheServerWithTheirSource) {
    UseServer();
    StartServices();
    AwaitFetch();
    EXPECT_EQ(requests_, 1);
    const IRemoteConfig& config = RemoteConfig::instance();
    EXPECT_EQ(config.string_().GetUnreliable("SpecialEvent"), "Winter");
    EXPECT_TRUE(config.bool_().GetUnreliable("CanWatchAds"));
    EXPECT_EQ(config.long_().GetUnreliable("IAds_SecondsBetweenAds"), 60);
    // The fetch does not overwrite the default: 120 can still be read beside the fetched 60.
    EXPECT_EQ(config.long_().GetLocal("IAds_SecondsBetweenAds"), 120);
    EXPECT_EQ(AnalyticsService().GetValue("SpecialEvent").source, ValueSource::Remote);
    // A key that neither the server nor the defaults know still gives a value, marked Static.
    EXPECT_EQ(AnalyticsService().GetValue("Nowhere").source, ValueSource::Static);
    Validate();
    EXPECT_EQ(Message()._title->text, "Correct");
    EXPECT_EQ(Message()._description->text, "Remote config parsed successfully.");
}

TEST_F(RemoteFetchTest, AnAnswerWithinTheMinimumIntervalIsReused) {
    UseServer();
    StartServices();
    AwaitFetch();
    End();
    StartServices();  // the same data folder
    AwaitFetch();
    // The second run still reads Winter but asks nothing, so the count stays at one.
    EXPECT_EQ(requests_, 1);
    EXPECT_EQ(RemoteConfig::instance().string_().GetUnreliable("SpecialEvent"), "Winter");
}

TEST_F(RemoteFetchTest, AFailedOrLateFetchLeavesTheDefaultsForTheRun) {
    // Two ways to fail with the same outcome: an error status that comes at once, and a good
    // answer after 1500 ms when the app waits only 200.
    for (const bool late : {false, true}) {
        status_ = late ? 200 : 500;
        delayMs_ = late ? 1500 : 0;
        UseServer(late ? 0.2f : 5);
        StartServices();
        std::vector<std::string> faults;
        // AwaitFetch would not do here, because the status stays at NotFetched after a failure.
        // The logged fault marks the end instead.
        for (int frame = 0; frame < 2000 && faults.empty(); ++frame) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            faults = TakeFaults();
        }
        EXPECT_THAT(faults, testing::ElementsAre(testing::HasSubstr("Remote config fetch faulted while FetchAsync")));
        EXPECT_EQ(InitRemoteConfig::Instance->m_Status, FetchType::NotFetched);
        EXPECT_FALSE(RemoteConfig::instance().remoteFetched());
        EXPECT_EQ(RemoteConfig::instance().string_().GetUnreliable("SpecialEvent"), "");
        End();
    }
}

TEST_F(RemoteFetchTest, ValidatingBeforeTheFetchAsksToTryAgainThenToContactTheDeveloper) {
    // With a second's delay the answer cannot be there after the single frame below.
    delayMs_ = 1000;
    UseServer();
    StartServices();
    Step();
    Validate();
    EXPECT_EQ(Message()._title->text, "Contact developer!");
    EXPECT_EQ(Message()._description->text,
              "Errors while parsing remote config.: Remote config not yet fetched. Check internet connection.");
    EXPECT_THAT(TakeFaults(), testing::ElementsAre(testing::HasSubstr("Remote config not yet fetched.")));
}

}  // namespace
}  // namespace topsy
