#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/gui/button.h"
#include "engine/storage/preferences.h"
#include "engine/storage/temporary_folder.h"
#include "monetization/moreapps/more_apps.h"
#include "serve/site.h"
#include "services/bindings/analytics.h"
#include "support/loopback_server.h"
#include "support/stage.h"

namespace topsy {

/// A stage with the more-apps dialog and icon, a kid lock whose answer is 42, and a more-apps server on the loopback
/// address whose content each test may change before it starts. The data folder lasts across restarts.
class MoreAppsStage : public Stage {
public:
    /// A picture of one colour, as PNG bytes.
    static std::string Png(Pixel colour = {98, 184, 245, 255});
    /// The dialog's record with these apps, each a name and a video id; their icons come by address.
    static std::string Apps(const std::vector<std::pair<std::string, std::string>>& apps);
    static std::string ThreeApps() { return Apps({{"Ann", "a-1"}, {"Bo", ""}, {"Cy", "c 3&x"}}); }

protected:
    MoreAppsStage();

    /// Serves the site, under its own address.
    void Listen();
    /// Starts a run; its first frame has not yet come. Without `fetched` the remote values never arrive.
    void StartApp(bool fetched = true);
    /// Steps quick frames until the check holds, or fails after `seconds` of wall time.
    template <class Check>
    void StepUntil(Check&& check, double seconds = 10) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!check() && std::chrono::steady_clock::now() < until) Step1();
        ASSERT_TRUE(check());
    }
    /// One frame, and a moment for the server's thread. Fails when the frame took long.
    void Step1();
    void Answer(std::string_view digits);

    static MoreApps& Dialog() { return *MoreApps::Instance; }
    static MoreAppsIcon& Icon() { return *MoreAppsIcon::Instance; }
    static bool IconShown() { return The<Button>("Gui/MoreAppsIcon").interactable; }
    static std::vector<std::string> Blocks();
    static Button& ButtonAt(std::string_view path) { return The<Button>(path); }
    std::vector<std::string> Links() { return driver_->Host().TakeLinks(); }

    TemporaryFolder data_;
    LoopbackServer server_;
    std::shared_ptr<serve::MoreAppsSite> site_ = std::make_shared<serve::MoreAppsSite>();
    std::shared_ptr<Referent> sink_ = std::make_shared<Referent>();
    std::vector<std::string> events_;
    std::chrono::duration<double> longestFrame_{0};
};

}  // namespace topsy
