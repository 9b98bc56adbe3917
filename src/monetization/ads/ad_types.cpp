/*
 * Supplies the shared success results and sends ad events and impressions to analytics. Event
 * names are put together from short codes, and a value without a code throws instead of being
 * logged under a wrong name.
 */
#include "monetization/ads/ad_types.h"

#include <array>
#include <string_view>

#include "foundation/errors.h"

namespace topsy::ads {
const std::shared_ptr<const InterstitialAd::Shown>& InterstitialAd::Shown::instance() {
    // Built on the first call and then shared by all callers; it is const, so none can alter it
    // for the others.
    static const auto shared = std::make_shared<const Shown>();
    return shared;
}

const std::shared_ptr<const RewardedAd::Shown>& RewardedAd::Shown::success() {
    static const auto shared = std::make_shared<const Shown>(true);
    return shared;
}

std::string RewardedAd::Shown::ToString() const {
    return fmt::format("[{0}:{1}={2}]", "Shown", "userRewarded", ToText(userRewarded));
}

void AdEventsReporter::Report(AdEvent adEvent, AdNetworkType adNetworkType, const IAd& ad,
                              Analytics::Parameters parameters) {
    // The parts are event, network and unit id: event value 1 on LevelPlay for unit "x" gives
    // "ADS_RS_LP_x".
    Analytics::instance().LogEvent(
        "ADS_" + ToAnalyticsShortName(adEvent) + "_" + ToAnalyticsShortName(adNetworkType) + "_" + ad.adUnitId(),
        std::move(parameters));
}

void AdEventsReporter::ReportAdImpression(const Analytics::AdImpression& adImpression) {
    // The attribution reporter is optional; analytics gets the impression with or without it.
    if (attributionReporter) {
        attributionReporter->ReportAdRevenue(adImpression.adPlatform, adImpression.currency, adImpression.value);
    }
    Analytics::instance().LogAdImpressionEvent(adImpression);
}

std::string AdEventsReporter::ToAnalyticsShortName(AdEvent type) {
    // Indexed by the enum's number, so the order must match AdEvent: value 3 gives "RF". A new
    // event needs its code at the same position.
    static constexpr std::array<std::string_view, 11> kNames{"R", "RS", "RTO", "RF", "CS", "CSE",
                                                             "S", "SF", "WS",  "WC", "WF"};
    const int value = static_cast<int>(type);
    // Checked while still signed, since a negative value would turn into a huge index once cast.
    if (value < 0 || value >= static_cast<int>(kNames.size())) {
        throw ArgumentOutOfRange("type", std::to_string(value));
    }
    return std::string(kNames[static_cast<std::size_t>(value)]);
}

std::string AdEventsReporter::ToAnalyticsShortName(AdNetworkType type) {
    switch (type) {
        case AdNetworkType::CrossPromo:
            return "CP";
        case AdNetworkType::SuperAwesome:
            return "SA";
        case AdNetworkType::Kidoz:
            return "KI";
        case AdNetworkType::LevelPlay:
            return "LP";
        default:
            // A new network needs a case above before its events can be reported.
            throw ArgumentOutOfRange("type", std::to_string(static_cast<int>(type)));
    }
}

}  // namespace topsy::ads
