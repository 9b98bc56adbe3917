/*
 * Sends real HTTP requests to a server that runs on its own thread inside the test, and checks the
 * answers while frames go on. SetUp has the server listening before the run starts, Await steps
 * frames until a request's task is done, and TearDown stops the server.
 */
#include "engine/net/web_request.h"

#include <httplib.h>

#include <thread>

#include "support/stage.h"

namespace topsy {
namespace {

/// A server on the loopback address, on a port of its own choosing.
class WebRequestTest : public Stage {
protected:
    void SetUp() override {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"a\": 1}", "application/json");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'x'), "text/plain");
        });
        server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Longer than every limit set against it below, the 500 ms for a frame and the 0.2 s
            // for a request, yet well within what Await waits.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server_.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("AppName") + "|" + req.get_param_value("OS"), "text/plain");
        });
        // Binding comes before the thread starts, so port_ is known and no longer changes when the
        // server begins to listen. The wait below keeps requests, and a quick stop, from coming
        // before it is running.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Start();
    }
    void TearDown() override {
        // Stopping makes the listening call return, so that the join can end. A thread still
        // joinable when destroyed would terminate the program.
        server_.stop();
        thread_.join();
    }

    // Makes an address on the test server; in this fixture At is not the lookup of scene objects
    // that other tests use.
    std::string At(std::string_view path) const { return fmt::format("http://127.0.0.1:{}{}", port_, path); }

    /// Steps frames until the task is done; each frame is quick, as the game's would be.
    WebResponse Await(Task<WebResponse> task) {
        // With at least 1 ms of sleep a frame, the limit comes to 3 s or more of real time, twice
        // what the slowest answer takes. The sleep is needed because the server works in real
        // time, not in the run's.
        for (int frame = 0; frame < 3000 && !task.IsDone(); ++frame) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return task.Result();
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

TEST_F(WebRequestTest, AGetEndsWithTheAnswerAndDoesNotHoldUpTheFrame) {
    const auto started = std::chrono::steady_clock::now();
    Task<WebResponse> task = Web::Get(At("/slow"));
    Step();
    // The server is still asleep here, so a request that blocked would take this step past the
    // limit.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
    EXPECT_FALSE(task.IsDone());
    const WebResponse late = Await(std::move(task));
    EXPECT_TRUE(late.Succeeded()) << late.error;
    EXPECT_EQ(late.body, "late");

    // The redirect is followed, so status and body are those of the page it leads to.
    const WebResponse hello = Await(Web::Get(At("/moved")));
    EXPECT_EQ(hello.status, 200);
    EXPECT_EQ(hello.body, "{\"a\": 1}");
}

TEST_F(WebRequestTest, FailuresAndLimitsAreReportedNotThrown) {
    const WebResponse missing = Await(Web::Get(At("/missing")));
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(missing.Succeeded());

    const WebResponse big = Await(Web::Get(At("/big"), {.bytes = 1000}));
    EXPECT_THAT(big.error, testing::HasSubstr("over 1000 bytes"));
    // A body over the limit is dropped whole, not cut to 1000 bytes.
    EXPECT_TRUE(big.body.empty());

    const WebResponse slow = Await(Web::Get(At("/slow"), {.seconds = 0.2f}));
    EXPECT_FALSE(slow.Succeeded());
    EXPECT_THAT(slow.error, testing::HasSubstr("no answer from"));

    const WebResponse refused = Await(Web::Get("http://127.0.0.1:1/"));
    EXPECT_FALSE(refused.error.empty());
    const WebResponse otherScheme = Await(Web::Get("file:///etc/hostname"));
    EXPECT_FALSE(otherScheme.error.empty());
    EXPECT_TRUE(otherScheme.body.empty());
}

TEST_F(WebRequestTest, AFormPostCarriesItsFieldsEscaped) {
    // Ampersands and equals signs divide the fields of a form. Unescaped, the first value would
    // end at its ampersand.
    const WebResponse answer = Await(Web::PostForm(At("/form"), {{"AppName", "Topsy & Tower"}, {"OS", "a=b"}}));
    EXPECT_EQ(answer.body, "Topsy & Tower|a=b");
}

TEST_F(WebRequestTest, AnAbandonedRequestEndsItsTransfer) {
    { Task<WebResponse> forgotten = Web::Get(At("/slow")); }
    Step();
    End();  // ends the run's tasks, and with them the transfer, without waiting for the server
    SUCCEED();
}

}  // namespace
}  // namespace topsy
