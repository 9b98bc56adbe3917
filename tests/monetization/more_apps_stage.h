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
protected:
    MoreAppsStage();

    /// A picture of one colour, as PNG bytes.
    static std::string Png(Pixel colour = {98, 184, 245, 255});
    /// The dialog's record with these apps, each a name and a video id; their icons come by address.
    static std::string Apps(const std::vector<std::pair<std::string, std::string>>& apps);

    /// Serves the site, under its own address.
    void Listen();
    /// Starts a run; its first frame has not yet come. Without `fetched` the remote values never arrive.
    void StartApp(bool fetched = true);
    /// Steps quick frames until the check holds, or fails after `frames`.
    template <class Check>
    void StepUntil(Check&& check, int frames = 1500) {
        for (int frame = 0; frame < frames && !check(); ++frame) Step1();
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
