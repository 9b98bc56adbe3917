/*
 * Feeds JSON texts to the ads configuration parser and checks the values it reads, the texts it
 * refuses and what it logs about them. Text builds a valid configuration in which each test
 * replaces one section, so a refusal can be traced to that change. A refused text gives an empty
 * Option and one fault, never an exception to the caller, and TakeFaults empties the list for the
 * next row. The last tests cover the reporter, which turns ad events into analytics names and
 * passes impressions on, and the text forms of the ad results.
 */
#include "monetization/ads/ads_config.h"

#include "ads_stage.h"
#include "foundation/errors.h"

namespace topsy::ads {
namespace {

using namespace testing;

// A complete unit with both enums given as numbers. It is the default rewarded list, because an
// empty one is refused.
constexpr std::string_view kUnit = R"({"adNetwork": 3, "adType": 1, "adUnitId": "r"})";

// With its defaults this gives a text that parses. `more` follows the push list directly inside
// the root object, so it has to bring its own leading comma.
std::string Text(std::string_view kidoz = "{}", std::string_view rewarded = kUnit, std::string_view push = "",
                 std::string_view settings = "{}", std::string_view more = "") {
    return fmt::format(R"({{"kidoz": {}, "levelPlay": {{}}, "waterfallSettings": {}, "pullRewardedAds": [{}],
                          "pushAds": [{}]{}}})",
                       kidoz, settings, rewarded, push, more);
}

class ConfigTest : public AdsStage {};

TEST_F(ConfigTest, ReadsTheMembersWithTheirDefaults) {
    Start();
    // Enums may be given by name, as in the rewarded unit, or by number, as in the push unit.
    const Option<Config> parsed = Config::Parse(
        Text(R"({"publisherId": "p"})", R"({"adNetwork": "LevelPlay", "adType": "Interstitial", "adUnitId": "x"})",
             R"({"adNetwork": 7, "adType": 0, "adUnitId": "y"})", R"({"penaltyDuration": 4})"));
    ASSERT_TRUE(parsed.isSome());
    const Config& config = *parsed.AsOptional();
    EXPECT_EQ(config.kidoz.publisherId.unsafeGet(), "p");
    EXPECT_TRUE(config.kidoz.securityToken.isNone());
    EXPECT_TRUE(config.levelPlay.appKey.isNone());
    const Config::WaterfallSettings& s = config.waterfallSettings;
    // Only penaltyDuration is given, so the 4 comes from the text and 1, 60, 8 and 3 are the
    // defaults. The vector deduces its element type, which requires the five settings to share
    // one.
    EXPECT_THAT((std::vector{s.maxConcurrentLoadRequests, s.loadRequestTimeout, s.penaltyDuration, s.delayBetweenLoads,
                             s.maxFallbackDurationAfterFailedShow}),
                ElementsAre(1, 60, 4, 8, 3));
    ASSERT_THAT(config.pullRewardedAds, SizeIs(1));
    EXPECT_EQ(config.pullRewardedAds[0].adNetwork, AdNetworkType::LevelPlay);
    EXPECT_EQ(config.pullRewardedAds[0].adType, AdType::Interstitial);
    // A network without an adapter is the manager's business.
    EXPECT_EQ(static_cast<int>(config.pushAds[0].adNetwork), 7);
    EXPECT_FALSE(config.DebugJsonText().empty());
}

TEST_F(ConfigTest, AnythingOutsideTheFormatMakesItNoneWithTheFaultLogged) {
    Start();
    // Each text breaks one rule, and the name says which. For "null push", 13 is the length of the
    // piece replaced; if Text changed its spacing, find would miss it and replace would throw. The
    // number 4000000000 lies beyond 2147483647, the largest signed 32-bit value.
    const std::vector<std::pair<std::string, std::string>> broken{
        {"no kidoz", R"({"levelPlay": {}, "waterfallSettings": {}, "pullRewardedAds": [], "pushAds": []})"},
        {"null push", Text().replace(Text().find(R"("pushAds": [])"), 13, R"("pushAds": null)")},
        {"member at the root", Text("{}", kUnit, "", "{}", R"(, "comment": "")")},
        {"member in a unit", Text("{}", R"({"adNetwork": 3, "adType": 1, "adUnitId": "r", "comment": 1})")},
        {"unit without id", Text("{}", R"({"adNetwork": 3, "adType": 1})")},
        {"kind outside the two", Text("{}", R"({"adNetwork": 3, "adType": 5, "adUnitId": "r"})")},
        {"name outside", Text("{}", R"({"adNetwork": "Nobody", "adType": 1, "adUnitId": "r"})")},
        {"text for a number", Text("{}", kUnit, "", R"({"penaltyDuration": "4"})")},
        {"too large", Text("{}", kUnit, "", R"({"penaltyDuration": 4000000000})")},
        {"malformed", "{\"kidoz\": "},
        {"null", "null"},
    };
    for (const auto& [name, text] : broken) {
        EXPECT_TRUE(Config::Parse(text).isNone()) << name;
        // Exactly one fault per text is expected, whether the JSON is malformed or merely has the
        // wrong members.
        EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("Exception while parsing config: "))) << name;
    }
}

TEST_F(ConfigTest, AnEmptyRewardedListIsRefusedButAnEmptyInterstitialListIsNot) {
    Start();
    // The second argument empties the rewarded list. The accepted text below has an empty push
    // list, which is Text's default.
    EXPECT_TRUE(Config::Parse(Text("{}", "")).isNone());
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("Rewarded ads configuration arrays can not be empty!")));
    EXPECT_TRUE(Config::Parse(Text()).isSome());
}

TEST_F(ConfigTest, TheLogNeverShowsTheSecretsEvenOfABrokenText) {
    Start();
    // The unknown root member bears the token itself as its name, so a message that quoted the
    // member would give the token away.
    const std::string extra = fmt::format(
        R"({{"kidoz": {{"publisherId": "pub", "securityToken": "TOKEN123"}}, "levelPlay": {{"appKey": "KEY456"}},
             "waterfallSettings": {{}}, "pullRewardedAds": [{}], "pushAds": [], "TOKEN123": 1}})",
        kUnit);
    // The text stops inside the token, before its closing quote. It cannot be parsed, so the
    // masking has no finished member to go by.
    const std::string cut = R"({"kidoz": {"publisherId": "pub", "securityToken": "TOKEN123)";
    // A long value once overran the stack of the masking.
    const std::string longToken = R"({"kidoz": {"publisherId": "pub", "securityToken": ")" + std::string(60'000, 'T') +
                                  R"(OKEN"}, "levelPlay": {"appKey" :"KEY456"}})";
    // The names and the values may be spelt with escapes.
    const std::string escaped = fmt::format(
        R"({{"kidoz": {{"publisherId": "pub", "security\u0054oken": "TOKEN123"}},
             "levelPlay": {{"app\u004bey": "KEY\u00345\u0036"}}, "waterfallSettings": {{}}, "pullRewardedAds": [{}], "pushAds": [], "comment": "KEY456"}})",
        kUnit);
    for (const std::string& text : {extra, cut, longToken, escaped}) {
        EXPECT_TRUE(Config::Parse(text).isNone());
        const std::vector<std::string> faults = TakeFaults();
        ASSERT_THAT(faults, SizeIs(1));
        // The stars and the surviving publisher id show that the text was logged with its secrets
        // masked, not left out altogether.
        EXPECT_THAT(faults[0],
                    AllOf(Not(HasSubstr("TOKEN")), Not(HasSubstr("KEY456")), HasSubstr("***"), HasSubstr("pub")));
    }
}

TEST_F(ConfigTest, ReporterNamesEventsByShortNamesAndPassesTheImpressionOn) {
    StartAds();
    // Keeps each report as one line of text, so that platform, currency and amount can be compared
    // together.
    struct Attribution final : IAttributionReporter {
        void ReportAdRevenue(const std::string& platform, const std::string& currency, double revenue) override {
            reports.push_back(fmt::format("{} {} {}", platform, currency, revenue));
        }
        std::vector<std::string> reports;
    };
    // The test holds on to the shared pointer, to read the reports after handing it to the
    // reporter.
    const auto attribution = std::make_shared<Attribution>();
    AdEventsReporter reporter(attribution);
    FakeInterstitial unit("x");
    reporter.Report(AdEvent::CanShow, AdNetworkType::LevelPlay, unit);
    reporter.Report(AdEvent::WatchCanceled, AdNetworkType::Kidoz, unit);
    // A name is made of ADS, the short event, the short network and the unit's id: CanShow on
    // LevelPlay for "x" gives ADS_CS_LP_x.
    EXPECT_THAT(TakeEvents(), ElementsAre("ADS_CS_LP_x", "ADS_WC_KI_x"));
    reporter.ReportAdImpression({.adPlatform = "IronSource", .currency = "USD", .value = 0.5});
    EXPECT_THAT(attribution->reports, ElementsAre("IronSource USD 0.5"));
    // One call feeds two receivers: the attribution above and the impressions collected by the
    // stage.
    EXPECT_THAT(impressions_, SizeIs(1));

    // A try block is used because the members of the exception are checked as well. ADD_FAILURE
    // makes the test fail if nothing is thrown.
    try {
        (void)AdEventsReporter::ToAnalyticsShortName(AdNetworkType::UnityMediation);
        ADD_FAILURE() << "no short name expected";
    } catch (const ArgumentOutOfRange& error) {
        EXPECT_EQ(error.paramName, "type");
        EXPECT_EQ(error.actualValue, "1");
    }
    // 11 has no short name, and the event overload must throw for it just as the network overload
    // does.
    EXPECT_THROW((void)AdEventsReporter::ToAnalyticsShortName(static_cast<AdEvent>(11)), ArgumentOutOfRange);
}

// Needs no stage, as the results are plain values. The flag is written with a capital, as True or
// False.
TEST(AdResultsTest, TextForms) {
    EXPECT_EQ(RewardedAd::Shown::success()->ToString(), "[Shown:userRewarded=True]");
    EXPECT_EQ(RewardedAd::Shown(false).ToString(), "[Shown:userRewarded=False]");
    EXPECT_EQ(InterstitialAd::Error("boom").ToString(), "[Error:boom]");
    EXPECT_EQ(InterstitialAd::Shown::instance()->ToString(), "[Shown]");
}

}  // namespace
}  // namespace topsy::ads
