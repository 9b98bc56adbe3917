/*
 * Checks the remote configuration from its default file to the handover of fetched values. The
 * binding reads the defaults when it is first asked for, and ImplInit::Init later gives it a
 * reader for the fetched ones. Unreliable reads answer at once from whichever source is current,
 * local reads stay with the defaults, and remote reads are tasks that wait for the handover.
 * Faults are logged and replaced by a type's default on some paths and thrown on others, and the
 * tests pin down which is which. The default file must be written before the first call of
 * instance().
 */
#include "services/bindings/remote_config.h"

#include <nlohmann/json.hpp>

#include "engine/storage/files.h"
#include "foundation/errors.h"
#include "services/bindings/local_remote_fetched.h"
#include "support/stage.h"

namespace topsy {
namespace {

using namespace testing;
using namespace RemoteConfig;

/// Fetched values from a table; a key that it lacks throws.
class TableFetched final : public IRemoteFetched {
public:
    // The at() of a map throws std::out_of_range for a key it lacks, and this is the fault the
    // tests expect to see passed on or logged.
    std::string GetString(const std::string& key) const override { return strings.at(key); }
    bool GetBool(const std::string& key) const override { return bools.at(key); }
    std::int64_t GetLong(const std::string& key) const override { return longs.at(key); }

    std::map<std::string, std::string> strings;
    std::map<std::string, bool> bools;
    std::map<std::string, std::int64_t> longs;
};

// Type 0 reads BoolValue, 1 reads LongValue and 2 reads StringValue. The value of Gap needs more
// than 32 bits, so a narrowing read would show. A text ending in ".json" is replaced by the
// contents of the file it names; the ending is matched by case, so "Rules.JSON" stays as it is.
constexpr std::string_view kDefaults = R"({"m_Data": [
    {"Key": "SpecialEvent", "Type": 2, "StringValue": "Winter"},
    {"Key": "CanWatchAds", "Type": 0, "BoolValue": true},
    {"Key": "Gap", "Type": 1, "LongValue": 9000000000},
    {"Key": "Rules", "Type": 2, "StringValue": "Rules.json"},
    {"Key": "Shout", "Type": 2, "StringValue": "Rules.JSON"}
], "comment": "ignored"})";

class RemoteConfigTest : public Stage {
protected:
    RemoteConfigTest() {
        Write("RemoteConfigData.json", kDefaults);
        Write("Rules.json", R"({"every": 3})");
    }

    std::shared_ptr<TableFetched> Fetched() {
        auto fetched = std::make_shared<TableFetched>();
        fetched->strings = {{"SpecialEvent", "Summer"}};
        fetched->bools = {{"CanWatchAds", false}};
        // These differ from the defaults under the same keys, so a value tells its source: Gap is
        // 7 when fetched and 9000000000 by default.
        fetched->longs = {{"Gap", 7}};
        return fetched;
    }
};

TEST_F(RemoteConfigTest, TheShippedDefaultsHoldEveryKeyWithItsType) {
    // Replaces the fixture's small table by the file from the last resource folder, so this test
    // looks at the real defaults.
    Write("RemoteConfigData.json", *ReadFile(options_.resourceFolders.back() / "RemoteConfigData.json"));
    Start();
    const LocalConfigValues& defaults = instance().defaultValues();
    EXPECT_EQ(defaults.GetUnsafe<std::string>("SpecialEvent"), "");
    // Ads may be watched, but the shipped configuration has no interstitial, and the period allows none.
    EXPECT_TRUE(defaults.GetUnsafe<bool>("CanWatchAds"));
    EXPECT_THAT(defaults.GetUnsafe<std::string>("AdsPriority"), HasSubstr(R"("pushAds":[])"));
    for (const auto& [key, value] :
         std::map<std::string, std::int64_t>{{"IAds_LevelsChangedBeforeShow", 3},
                                             {"IAds_SecondsBetweenAds", 120},
                                             {"IAds_PeriodInterstitialCount", 0},
                                             {"IAds_PeriodInterstitialDurationMinutes", 30}}) {
        EXPECT_EQ(defaults.GetUnsafe<std::int64_t>(key), value) << key;
    }
    EXPECT_EQ(defaults.GetUnsafe<std::string>("MoreAppsBanner"), "");
    EXPECT_EQ(defaults.GetUnsafe<std::string>("MoreAppsIconVersion"), "");
    // The nine keys are those checked above, so a key added to the file fails here until it is
    // given a check too.
    EXPECT_EQ(defaults.values.size(), 9u);
}

TEST_F(RemoteConfigTest, UnreliableReadsGiveTheDefaultsUntilTheHandoverAndTheFetchedValuesAfter) {
    Start();
    IRemoteConfig& config = instance();
    EXPECT_EQ(&instance(), &config);
    EXPECT_FALSE(config.remoteFetched());
    EXPECT_FALSE(config.initialized()->isCompleted());
    EXPECT_EQ(config.string_().GetUnreliable("SpecialEvent"), "Winter");
    EXPECT_TRUE(config.bool_().GetUnreliable("CanWatchAds"));
    EXPECT_EQ(config.long_().GetUnreliable("Gap"), 9000000000);
    EXPECT_EQ(config.string_().GetLocal("Rules"), R"({"every": 3})");
    EXPECT_EQ(config.string_().GetLocal("Shout"), "Rules.JSON");

    ImplInit::Init(Fetched());
    EXPECT_TRUE(config.remoteFetched());
    EXPECT_TRUE(config.initialized()->isCompleted());
    EXPECT_EQ(config.string_().GetUnreliable("SpecialEvent"), "Summer");
    EXPECT_FALSE(config.bool_().GetUnreliable("CanWatchAds"));
    EXPECT_EQ(config.long_().GetUnreliable("Gap"), 7);
    // A local read keeps giving the default even though a fetched value exists by now.
    EXPECT_EQ(config.string_().GetLocal("SpecialEvent"), "Winter");
    // The reader's own faults reach the caller of an unreliable read.
    EXPECT_THROW(config.long_().GetUnreliable("Missing"), std::out_of_range);

    // The first reader stays.
    auto second = Fetched();
    second->strings["SpecialEvent"] = "Autumn";
    ImplInit::Init(second);
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("already completed")));
    // The second handover leaves a fault in the log and changes nothing: "Autumn" is never seen.
    EXPECT_EQ(config.string_().GetUnreliable("SpecialEvent"), "Summer");
}

TEST_F(RemoteConfigTest, AHandoverBeforeTheBindingIsMadeIsSeenAtOnce) {
    Start();
    // No call of instance() comes before this one, so the reader has to be kept until the binding
    // is made.
    ImplInit::Init(Fetched());
    EXPECT_TRUE(instance().remoteFetched());
    EXPECT_EQ(instance().string_().GetUnreliable("SpecialEvent"), "Summer");
}

TEST_F(RemoteConfigTest, AMissingKeyOrAnotherTypeLogsOneExceptionAndGivesTheTypesDefault) {
    Start();
    const IRemoteConfig& config = instance();
    EXPECT_EQ(config.long_().GetUnreliable("Nothing"), 0);
    EXPECT_FALSE(config.bool_().GetUnreliable("Nothing"));
    EXPECT_EQ(config.string_().GetUnreliable("Nothing"), "");
    // Three reads of a missing key leave exactly three faults, one for each type, and each read
    // still returns a value.
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("Nothing"), HasSubstr("Nothing"), HasSubstr("Nothing")));
    EXPECT_FALSE(config.bool_().GetLocal("Gap"));
    // The message names the key, the type it holds and the type asked for.
    EXPECT_THAT(TakeFaults(), ElementsAre(AllOf(HasSubstr("Gap"), HasSubstr("long"), HasSubstr("bool"))));
    // The unsafe read throws where the others log, and the kind of exception tells a wrong type
    // from a missing key.
    EXPECT_THROW(config.defaultValues().GetUnsafe<bool>("Gap"), std::invalid_argument);
    EXPECT_THROW(config.defaultValues().GetUnsafe<bool>("Nothing"), std::out_of_range);
}

TEST_F(RemoteConfigTest, RemoteReadsWaitForTheHandoverAndLogAFaultOfTheReader) {
    Start();
    const IRemoteConfig& config = instance();
    // Both tasks start before there is a reader, so they are still waiting when the handover
    // comes.
    Task<std::string> early = config.string_().GetRemote("SpecialEvent");
    Task<std::int64_t> missing = config.long_().GetRemote("Missing");
    Step(3);
    EXPECT_FALSE(early.IsDone());
    ImplInit::Init(Fetched());
    // The handover only marks the values as ready; the waiting tasks go on in the next step, not
    // inside Init.
    EXPECT_FALSE(early.IsDone());
    Step();
    ASSERT_TRUE(early.IsDone());
    EXPECT_EQ(early.Result(), "Summer");
    ASSERT_TRUE(missing.IsDone());
    // The reader lacks this key, so its exception is logged and the task ends with 0 instead of
    // throwing.
    EXPECT_EQ(missing.Result(), 0);
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("Remote config Missing not present or is not bool type. ")));

    Task<bool> late = config.bool_().GetRemote("CanWatchAds");
    // After the handover there is nothing to wait for, so the task is done without a step.
    ASSERT_TRUE(late.IsDone());
    EXPECT_FALSE(late.Result());
}

TEST_F(RemoteConfigTest, MalformedDefaultsFailTheBindingUntilTheyAreMended) {
    // The doubled braces become single ones, so the members land inside the m_Data list; an empty
    // argument would give an empty list.
    const auto entry = [](std::string_view members) { return fmt::format(R"({{"m_Data": [{}]}})", members); };
    // Each case pairs the text of a file with a part of the message it must cause. Values are not
    // converted: "7" and 7.5 are no long, and 1 is no bool. A key given twice is refused instead
    // of letting one entry win. The 200,000 nested brackets must end in an ordinary error, where a
    // reader that calls itself for each level could run out of stack.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {entry(R"({"Key": "Gap", "Type": 1, "LongValue": "7"})"),
         "Tried parsing Gap, but LongValue was not of correct type."},
        {entry(R"({"Key": "Gap", "Type": 1, "LongValue": 7.5})"),
         "Tried parsing Gap, but LongValue was not of correct type."},
        {entry(R"({"Key": "Gap", "Type": 1})"), "Tried parsing Gap, but could not find key LongValue."},
        {entry(R"({"Key": "On", "Type": 0, "BoolValue": 1})"),
         "Tried parsing On, but BoolValue was not of correct type."},
        {entry(R"({"Key": "Text", "Type": 2})"), "Tried parsing Text, but could not find key StringValue."},
        {entry(R"({"Key": "Text", "Type": 2, "StringValue": "Absent.json"})"), "Absent.json"},
        {entry(R"({"Key": "Odd", "Type": 3, "StringValue": "x"})"), "Parameter 'Type'"},
        {entry(R"({"Key": "A", "Type": 0, "BoolValue": true}, {"Key": "A", "Type": 0, "BoolValue": false})"), "A"},
        {entry("7"), "not a JSON object but number"},
        {entry(std::string(200'000, '[') + std::string(200'000, ']')), "not a JSON object but array"},
        {R"({"data": []})", "m_Data"},
        {"{", "not JSON"},
    };
    Start();
    for (const auto& [text, message] : cases) {
        Write("RemoteConfigData.json", text);
        try {
            // A failed attempt leaves no binding behind, so each call reads the file just written.
            instance();
            // Records the failure without leaving the loop, so the remaining cases are still
            // tried.
            ADD_FAILURE() << text << " was taken";
        } catch (const std::exception& error) {
            EXPECT_THAT(error.what(), HasSubstr(message)) << text;
        }
    }
    Write("RemoteConfigData.json", entry(R"({"Key": "Odd", "Type": 3})"));
    // The loop compares only messages; this checks the exception's own type for a Type outside 0
    // to 2.
    EXPECT_THROW(instance(), ArgumentOutOfRange);
    Write("RemoteConfigData.json", kDefaults);
    // With a good file in place the next call succeeds, without restarting the stage.
    EXPECT_EQ(instance().string_().GetLocal("SpecialEvent"), "Winter");
}

TEST_F(RemoteConfigTest, TheLocalReaderAndTheBindingWithoutRemoteAnswerTheDefaults) {
    Start();
    const ImplWithoutRemote alone;
    EXPECT_FALSE(alone.remoteFetched());
    // With no handover to wait for, the binding counts as initialized from the start, and its
    // remote reads finish at once with the defaults.
    EXPECT_TRUE(alone.initialized()->isCompleted());
    EXPECT_EQ(alone.string_().GetUnreliable("SpecialEvent"), "Winter");
    Task<std::int64_t> gap = alone.long_().GetRemote("Gap");
    ASSERT_TRUE(gap.IsDone());
    EXPECT_EQ(gap.Result(), 9000000000);

    // Hands over a reader that answers from the defaults, so the binding reports fetched values
    // although the answers stay the same.
    UseLocalRemoteConfig();
    EXPECT_TRUE(instance().remoteFetched());
    EXPECT_TRUE(instance().bool_().GetUnreliable("CanWatchAds"));
    Task<std::string> rules = instance().string_().GetRemote("Rules");
    ASSERT_TRUE(rules.IsDone());
    // The reader returns the contents of Rules.json, not the file name that stands in the table.
    EXPECT_EQ(rules.Result(), R"({"every": 3})");
}

TEST(RemoteConfigEntry, ReadsAsTextAndIsNeverWritten) {
    // The arguments are the key, the type and then the text, long and bool values; only the one
    // that the type selects has a meaning, here 7.
    const RemoteConfigKeyAndValue entry("Gap", 1, "", 7, false);
    EXPECT_EQ(entry.ToString(), "[Key=Gap, Type=1, StringValue=, LongValue=7, BoolValue=False]");
    nlohmann::json out;
    // Entries can only be read from JSON, so an attempt to write one throws.
    EXPECT_THROW(RemoteConfigKeyAndValue::Converter::Write(entry, out), std::logic_error);
}

}  // namespace
}  // namespace topsy
