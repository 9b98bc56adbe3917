/*
 * Runs the analytics facade, the log and the attribution on a started stage, then reads back the
 * JSON lines that the local service wrote. Settings, templates and the service factory are put in
 * place before StartServices. Calls then go through the public singletons, and the checks look at
 * two outputs: the lines in the service's file and the faults collected by the stage. TakeFaults
 * empties its list, so each check sees just what happened since the one before. One wrapper
 * service delays readiness by a few frames to show what happens to events logged before it.
 */
#include "monetization/analytics_manager.h"

#include "monetization/attribution_manager.h"
#include "monetization/outside/json_lines_file.h"
#include "monetization_stage.h"

namespace topsy {
namespace {

/// The shipped stand-in, but its dependency check takes a few frames.
class SlowService final : public IAnalyticsService {
public:
    // The settings are loaded while the object is being built, so the settings file has to be
    // written before the factory runs.
    explicit SlowService(int frames) : local_(OutsideServicesSettings::Load()), frames_(frames) {}

    Task<DependencyResult> CheckDependencies() override {
        // Each pass suspends until the next frame. With 3, the inner check does not even begin
        // until three frames have gone by; with 0 it would begin at once.
        for (int frame = 0; frame < frames_; ++frame) co_await NextFrame();
        co_return co_await local_.CheckDependencies();
    }
    void LogEvent(const std::string& name) override { local_.LogEvent(name); }
    void LogEvent(const std::string& name, const std::vector<ServiceParameter>& p) override {
        local_.LogEvent(name, p);
    }
    void LogAdImpression(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                         const std::string& e, double v) override {
        local_.LogAdImpression(a, b, c, d, e, v);
    }
    void Log(const std::string& line) override { local_.Log(line); }
    void RecordException(const std::string& m, const std::string& i) override { local_.RecordException(m, i); }
    void SetCustomKey(const std::string& k, const std::string& v) override { local_.SetCustomKey(k, v); }
    float FetchTimeoutSeconds() const override { return local_.FetchTimeoutSeconds(); }
    void SetConfigSettings(float t, std::int64_t i) override { local_.SetConfigSettings(t, i); }
    Task<bool> SetDefaults(std::map<std::string, RemoteConfig::LocalConfigValues::Value> d) override {
        return local_.SetDefaults(std::move(d));
    }
    Task<bool> Fetch() override { return local_.Fetch(); }
    Task<bool> Activate() override { return local_.Activate(); }
    ServiceValue GetValue(const std::string& key) const override { return local_.GetValue(key); }

private:
    LocalAnalyticsService local_;
    int frames_;
};

class AnalyticsSinkTest : public MonetizationStage {};

TEST_F(AnalyticsSinkTest, NamesLoseTheirBlanksAndLithuanianLetters) {
    // The blank is dropped, not replaced, and Ž and ų become Z and u: 16 characters go in and 15
    // come out.
    EXPECT_EQ(AnalyticsManager::FixText("Žaidimų kambarys"), "Zaidimukambarys");
    EXPECT_EQ(AnalyticsManager::FixText("ĄČĘĖĮŠŲŪŽ ąčęėįšųūž"), "ACEEISUUZaceeisuuz");
    // 120 characters are cut to 99, while a name of exactly 99 keeps its full length.
    EXPECT_EQ(AnalyticsManager::FixText(std::string(120, 'x')).size(), 99u);
    EXPECT_EQ(AnalyticsManager::FixText(std::string(99, 'x')).size(), 99u);
    // Characters, not bytes, are counted.
    const std::string letters(150, 'a');
    std::string wide;
    // In UTF-8 each ž takes two bytes, so this text is 240 bytes long. Cutting at 99 bytes would
    // leave fewer than fifty letters; the 99 expected below show that letters are counted.
    for (int i = 0; i < 120; ++i) wide += "ž";
    EXPECT_EQ(AnalyticsManager::FixText(wide), std::string(99, 'z'));
}

TEST_F(AnalyticsSinkTest, EventsReachTheFileOnceTheServiceIsReady) {
    // With a wait of three frames, the event logged right after the start is certain to come
    // before the service is ready.
    makeService_ = [] { return std::make_unique<SlowService>(3); };
    StartServices();
    Analytics::instance().LogEvent("Too early");
    EXPECT_THAT(TakeFaults(), testing::ElementsAre(testing::HasSubstr("the event Too early is dropped")));
    // Five frames outlast the three of the wait and leave some for the rest of the check. The
    // early event is not queued: the last loop of this test finds no trace of it in the file.
    Step(5);
    // The name loses its blank on the way to the file, while the text value "Café" arrives
    // unchanged. The three parameters cover a floating-point number, an integer and a text.
    Analytics::instance().LogEvent("C_Grown Ups", {Analytics::Parameter::Create("seconds", 2.5),
                                                   Analytics::Parameter::Create("count", std::int64_t{3}),
                                                   Analytics::Parameter::Create("place", "Café")});
    Analytics::instance().LogAdImpressionEvent({"Max", "Net", "Interstitial", "Main", "USD", 0.25});
    Log::Info("a line for the crash reports");
    Log::Debug("not this one");
    Log::Error("it broke");
    TakeFaults();
    Log::SetCustomKey("floor", "2");

    std::vector<nlohmann::json> lines = ServiceLines();
    // Comparing JSON objects takes in every member, so "t" has to go before a line can equal an
    // expected object without it.
    for (auto& line : lines) line.erase("t");
    EXPECT_THAT(lines, testing::Contains(nlohmann::json::parse(
                           R"({"kind": "event", "name": "C_GrownUps",
                               "parameters": {"seconds": 2.5, "count": 3, "place": "Café"}})")));
    EXPECT_THAT(lines, testing::Contains(nlohmann::json::parse(
                           R"({"kind": "event", "name": "ad_impression", "parameters": {"ad_platform": "Max",
                               "ad_source": "Net", "ad_format": "Interstitial", "ad_unit_name": "Main",
                               "currency": "USD", "value": 0.25}})")));
    EXPECT_THAT(
        lines, testing::Contains(nlohmann::json{{"kind", "crash-line"}, {"text", "QZ: a line for the crash reports"}}));
    // The level of a log line decides its kind: Info gives a crash-line and Error a non-fatal,
    // both with the prefix "QZ: ", while Debug writes nothing.
    EXPECT_THAT(lines, testing::Contains(nlohmann::json{{"kind", "non-fatal"}, {"message", "QZ: it broke"}}));
    EXPECT_THAT(lines, testing::Contains(nlohmann::json{{"kind", "custom-key"}, {"key", "floor"}, {"value", "2"}}));
    // Lines of other kinds have no "text". The default of value() lets them pass, where at() would
    // throw.
    for (const auto& line : lines) EXPECT_NE(line.value("text", ""), "QZ: not this one");
    for (const auto& line : lines) EXPECT_NE(line.value("name", ""), "Too early");
}

TEST_F(AnalyticsSinkTest, WithoutSettingsTheServiceIsNeverUsed) {
    // Text that cannot be parsed makes the dependency check fail. That is logged as one fault, and
    // later events are dropped just as they are before readiness.
    Write("OutsideServices.json", "not json");
    StartServices();
    Step();
    faults_ = TakeFaults();
    EXPECT_THAT(faults_, testing::ElementsAre(testing::HasSubstr("could not resolve all dependencies")));
    Analytics::instance().LogEvent("Dropped");
    EXPECT_THAT(TakeFaults(), testing::ElementsAre(testing::HasSubstr("the event Dropped is dropped")));
    EXPECT_FALSE(RemoteConfig::instance().remoteFetched());
}

TEST_F(AnalyticsSinkTest, TheFileKeepsToItsCap) {
    Write("OutsideServices.json", R"({"LogFile": "services.jsonl", "LogFileMaxBytes": 2000})");
    StartServices();
    Step();
    // Kind and name alone take over 30 bytes a line, so a hundred events exceed 2000 bytes and the
    // cap has to act.
    for (int i = 0; i < 100; ++i) Analytics::instance().LogEvent(fmt::format("Event{}", i));
    const auto data = folder_.Path() / "data";
    EXPECT_LE(std::filesystem::file_size(data / "services.jsonl"), 2000u);
    // file_size throws when the file does not exist, so this line also proves that a changeover to
    // the .old file took place.
    EXPECT_LE(std::filesystem::file_size(data / "services.jsonl.old"), 2000u);
    // The newest event must survive the changeover and still be the last line read.
    EXPECT_EQ(ServiceLines().back()["name"], "Event99");
}

TEST_F(AnalyticsSinkTest, AFullDiskIsSaidOnceAndNothingElseHappens) {
    Start();
    // Empties the log of its start-up lines, so that what is taken below comes from the three
    // appends.
    driver_->Host().TakeLog();
    // On Linux /dev/full can be opened, but writing to it fails as on a full disk. Three failed
    // appends must give a single warning and no exception.
    JsonLinesFile file("/dev/full", 1000);
    for (int i = 0; i < 3; ++i) file.Append({{"name", "Event"}});
    std::vector<std::string> said;
    for (const LogLine& line : driver_->Host().TakeLog()) said.push_back(line.ToString());
    EXPECT_THAT(said, testing::ElementsAre(testing::StartsWith("Warning: cannot write the service log /dev/full")));
}

TEST_F(AnalyticsSinkTest, AttributionIsReportedToTheSdkOfItsTemplate) {
    Write("templates/AttributionSdk.yaml", "components: [LocalAttributionSdk]\n");
    StartServices();
    Attribution()->ReportAdRevenue("Max", "USD", 0.5);
    std::vector<nlohmann::json> lines = ServiceLines();
    // back() on an empty vector is undefined, so the test has to stop here when nothing was
    // written.
    ASSERT_FALSE(lines.empty());
    lines.back().erase("t");
    EXPECT_EQ(lines.back(),
              (nlohmann::json{{"kind", "ad-revenue"}, {"platform", "Max"}, {"currency", "USD"}, {"amount", 0.5}}));
}

}  // namespace
}  // namespace topsy
