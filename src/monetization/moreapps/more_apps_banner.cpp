/*
 * Chooses one banner variant while the component is set up, shows that variant's object and hides
 * the rest, then sends taps through the kid lock to the store. The choice is a single index,
 * settled in OnSetup and read by Tap, with -1 for no banner. A stored override outranks the remote
 * value.
 */
#include "monetization/moreapps/more_apps_banner.h"

#include <fmt/core.h>

#include "engine/host/application.h"
#include "engine/storage/preferences.h"
#include "foundation/log.h"
#include "services/bindings/analytics.h"
#include "services/bindings/remote_config.h"
#include "services/devconsole/dev_console.h"
#include "services/kidlock/kid_lock.h"

namespace topsy {
namespace {

constexpr std::string_view kCategory = "Promo Banner";

}  // namespace

const IBannerType& BannerTypeOf(BannerApp app) {
    static const BannerQuillory quillory;
    static const BannerMarlowe2 marlowe;
    return app == BannerApp::Marlowe2 ? static_cast<const IBannerType&>(marlowe) : quillory;
}

std::vector<Validation::CustomError> MoreAppsBannerM2::ValidateSelf() const {
    if (banners.size() == 3) return {};
    return {Validation::CustomError(
        fmt::format("Wrong size of {0} array.\nCurrent size: {1},\nrequired size: {2}", "banners", banners.size(), 3))};
}

void MoreAppsBannerM2::OnSetup() {
    // Read once here: the console buttons only write the preference, so a new override takes
    // effect at the next setup.
    const int over = Preferences::GetInt(kOverrideKey, 0);
    DevConsole& console = DevConsole::Instance();
    const auto setOverride = [](int value) {
        return [value] {
            Preferences::SetInt(kOverrideKey, value);
            Preferences::Save();
        };
    };
    console.CreateButton("Override promo to A", std::string(kCategory), setOverride(1));
    console.CreateButton("Override promo to B", std::string(kCategory), setOverride(2));
    console.CreateButton("Override promo to C", std::string(kCategory), setOverride(3));
    if (over != 0) {
        const char* letter = over == 1 ? "A" : over == 2 ? "B" : "C";
        console.CreateButton(fmt::format("Remove override ({})", letter), std::string(kCategory), setOverride(0));
    }

    // Stored overrides count from 1 because 0 means none, so 2 gives index 1. An override in range
    // skips the remote value and its analytics event.
    if (over >= 1 && over <= 3) {
        index_ = over - 1;
    } else {
        const std::string key(MOREAPPS_BANNER_KEY);
        const std::string value = RemoteConfig::instance().string_().GetUnreliable(key);
        index_ = value == "A" ? 0 : value == "B" ? 1 : value == "C" ? 2 : -1;
        // The stored key marks the event as sent, so only the first value seen is logged and a
        // later change is not.
        if (!Preferences::HasKey(key)) {
            Analytics::instance().LogEvent("C_RC_MOREAPPS_BANNER_" + value);
            Preferences::SetString(key, value);
            Preferences::Save();
        }
    }
    // A variant that the scene lacks is as good as none.
    if (index_ >= static_cast<int>(banners.size())) index_ = -1;
    if (index_ >= 0 && button) button->clicked.Add({this, &MoreAppsBannerM2::Tap});
    // With index -1 no entry matches, so all the variants are hidden.
    for (std::size_t i = 0; i < banners.size(); ++i) {
        if (banners[i]._bannerTransform) banners[i]._bannerTransform->SetActive(static_cast<int>(i) == index_);
    }
}

void MoreAppsBannerM2::Tap() {
    if (index_ < 0) return;
    Analytics::instance().LogEvent("MA_Promo_Click");
    if (!KidLock::Instance) return;
    // Captured by value below, since the callback can run after Tap has returned.
    const std::string link = BannerTypeOf(banners[static_cast<std::size_t>(index_)]._bannerType).gPlayLink();
    KidLock::Instance->m_DelegateUnlock = {this, [link] {
                                               Analytics::instance().LogEvent("MA_Promo_ClickKidLockSolved");
                                               Log::Info("Banner pressed");
                                               Application::OpenLink(link);
                                           }};
    KidLock::Instance->InitLock();
}

}  // namespace topsy
