/*
 * Checks the parsing of the dialog's settings and of the server's answers. The settings test
 * writes a file and restarts the stage, since a parsed record is kept for the run; the record test
 * feeds literal strings straight to the parsers.
 */
#include "monetization/moreapps/more_apps_data.h"

#include "support/stage.h"

namespace topsy {
namespace {

using testing::HasSubstr;

class MoreAppsDataTest : public Stage {};

TEST_F(MoreAppsDataTest, TheSettingsAreReadOnceAndAnUnknownMemberIsAnError) {
    Write("MoreAppsData.json", R"({"MoreAppsLink": "http://127.0.0.1:9/apps", "MoreAppsName": "Topsy", "Extra": 1})");
    Start();
    EXPECT_FALSE(MAServicesData::GetData());
    EXPECT_FALSE(MAServicesData::GetData());  // tried again, and logged again
    const auto faults = TakeFaults();
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_THAT(faults[0], HasSubstr("Exception while parsing MoreAppsData config: MoreAppsData has no member Extra."));

    Write("MoreAppsData.json", R"({"MoreAppsLink": "http://127.0.0.1:9/apps", "MoreAppsName": "Topsy"})");
    Start();
    const MaServicesDataJson* data = MAServicesData::GetData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->MoreAppsLink, "http://127.0.0.1:9/apps");
    EXPECT_EQ(data->MoreAppsVersionUrl, "");
    // The same pointer shows that a second call hands out the kept record and does not parse
    // again.
    EXPECT_EQ(MAServicesData::GetData(), data);
    EXPECT_THROW(MAServicesData::Parse(R"({"MoreAppsName": 3})"), std::invalid_argument);
}

TEST(MoreAppsRecords, AnswersAreReadMemberByMemberAndWrongTypesAreRefused) {
    EXPECT_EQ(AppRequestInfo("Topsy").GetJson(), R"({"AppName":"Topsy","OS":"Android"})");
    const MoreAppsInfo info = MoreAppsInfo::Parse(
        R"({"MainBannerAppName": "Café ☀", "Unknown": [1], "AppList": [{"Name": "Bo", "VideoUrl": null}]})");
    EXPECT_EQ(info.MainBannerAppName, "Café ☀");
    ASSERT_TRUE(info.AppList);
    EXPECT_EQ((*info.AppList)[0].Name, "Bo");
    // An answer without the list is valid, so a caller has to test AppList before reading through
    // it.
    EXPECT_FALSE(MoreAppsInfo::Parse("{}").AppList);
    // In turn: an object for the list, a number for an app, a boolean for a string, an array at
    // the root, and text that breaks off.
    for (const char* bad : {R"({"AppList": {}})", R"({"AppList": [3]})", R"({"RateUrl": true})", "[]", "{"}) {
        EXPECT_ANY_THROW(MoreAppsInfo::Parse(bad)) << bad;
    }
    // The picture stays base64 text here; parsing does not decode it.
    EXPECT_EQ(MoreAppsIconInfo::Parse(R"({"IconBinary": "aGk="})").IconBinary, "aGk=");
    EXPECT_ANY_THROW(MoreAppsIconInfo::Parse(R"({"IconBinary": 1})"));
}

}  // namespace
}  // namespace topsy
