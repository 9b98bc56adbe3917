/*
 * Turns JSON text into the plain structs that the downloads and the dialog work with. The parsers
 * throw on malformed text or wrongly typed members, and leave it to their callers to catch. The
 * settings go one step further: GetData parses them on first use, keeps the result and turns a
 * failure into a logged null. Unknown members are an error in the settings but are ignored in the
 * server's answers.
 */
#include "monetization/moreapps/more_apps_data.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

#include "engine/core/run_service.h"
#include "engine/storage/resources.h"
#include "foundation/log.h"

namespace topsy {
namespace {

// Filled only by a successful parse; GetData hands out pointers into it.
RunLocal<std::optional<MaServicesDataJson>> parsedData;

/// Reads one text member; a missing or null one keeps the default.
void Read(const nlohmann::json& json, const char* name, std::string& into) {
    const auto found = json.find(name);
    if (found == json.end() || found->is_null()) return;
    // Nothing is converted: {"RateUrl": 5} throws instead of giving "5".
    if (!found->is_string()) throw std::invalid_argument(fmt::format("the member {} is no text", name));
    into = found->get<std::string>();
}

void RequireObject(const nlohmann::json& json, std::string_view what) {
    // Needed because find on an array or a number simply reports nothing found, so "[]" would
    // otherwise pass as an answer with all its defaults.
    if (!json.is_object()) throw std::invalid_argument(fmt::format("{} is no JSON object", what));
}

}  // namespace

MaServicesDataJson MAServicesData::Parse(std::string_view text) {
    const nlohmann::json json = nlohmann::json::parse(text);
    RequireObject(json, "MoreAppsData");
    MaServicesDataJson data;
    // One table drives both the check for unknown names and the reading, so a new setting needs
    // just one entry here.
    const std::pair<const char*, std::string*> fields[] = {{"MoreAppsIconLink", &data.MoreAppsIconLink},
                                                           {"MoreAppsVersionUrl", &data.MoreAppsVersionUrl},
                                                           {"MoreAppsLink", &data.MoreAppsLink},
                                                           {"MoreAppsName", &data.MoreAppsName}};
    // A misspelt name such as "MoreAppLink" throws here; otherwise its setting would silently stay
    // empty.
    for (auto member = json.begin(); member != json.end(); ++member) {
        const std::string& name = member.key();
        if (std::ranges::none_of(fields, [&](const auto& field) { return name == field.first; })) {
            throw std::invalid_argument("MoreAppsData has no member " + name);
        }
    }
    for (const auto& [name, field] : fields) Read(json, name, *field);
    return data;
}

// A missing resource, broken JSON and a wrong member all end up in the Left, so no exception
// leaves this method.
Either<std::exception_ptr, MaServicesDataJson> MAServicesData::TryParseJson() {
    try {
        const std::optional<std::string> text = Resources::ReadText("MoreAppsData");
        if (!text) throw std::runtime_error("there is no resource MoreAppsData");
        return Right(Parse(*text));
    } catch (...) {
        return Left(std::current_exception());
    }
}

const MaServicesDataJson* MAServicesData::GetData() {
    std::optional<MaServicesDataJson>& data = *parsedData;
    if (data) return &*data;
    // A failure is not remembered: the next call parses again and logs again.
    const auto parsed = TryParseJson();
    if (parsed.isLeft()) {
        std::string what = "unknown";
        try {
            // Rethrowing is the way to reach the message inside an exception_ptr; anything not
            // derived from std::exception is logged as "unknown".
            std::rethrow_exception(parsed.unsafeGetLeft());
        } catch (const std::exception& error) {
            what = error.what();
        } catch (...) {
        }
        Log::Error(fmt::format("Exception while parsing MoreAppsData config: {}.", what));
        return nullptr;
    }
    data = parsed.unsafeGetRight();
    return &*data;
}

std::string AppRequestInfo::GetJson() const {
    // The ordered type writes the members in the order given, AppName before OS. The dump throws
    // if a text is not valid UTF-8.
    return nlohmann::ordered_json{{"AppName", AppName}, {"OS", OS}}.dump();
}

MoreAppsInfo MoreAppsInfo::Parse(std::string_view text) {
    const nlohmann::json json = nlohmann::json::parse(text);
    RequireObject(json, "the more-apps answer");
    MoreAppsInfo info;
    Read(json, "CurAppName", info.CurAppName);
    Read(json, "CurOs", info.CurOs);
    Read(json, "MainBannerAppName", info.MainBannerAppName);
    Read(json, "MainBannerAppDescriptionKey", info.MainBannerAppDescriptionKey);
    Read(json, "RateUrl", info.RateUrl);
    Read(json, "MainBannerImageUrl", info.MainBannerImageUrl);
    Read(json, "MainBannerImageBinary", info.MainBannerImageBinary);
    Read(json, "MainBannerIconUrl", info.MainBannerIconUrl);
    Read(json, "MainBannerIconBinary", info.MainBannerIconBinary);
    Read(json, "MainBannerClickUrl", info.MainBannerClickUrl);
    Read(json, "MainBannerVideoUrl", info.MainBannerVideoUrl);
    Read(json, "Languages", info.Languages);
    // A missing or null list leaves AppList without a value, which differs from "[]": RequestPngs
    // turns down the first and accepts the second.
    if (const auto list = json.find("AppList"); list != json.end() && !list->is_null()) {
        if (!list->is_array()) throw std::invalid_argument("the member AppList is no list");
        auto& apps = info.AppList.emplace();
        for (const nlohmann::json& entry : *list) {
            const nlohmann::json& app = entry;
            // One bad entry fails the whole answer, so callers never get a shortened list.
            RequireObject(app, "an entry of AppList");
            MoreAppsOtherApps& other = apps.emplace_back();
            Read(app, "Name", other.Name);
            Read(app, "DescriptionKey", other.DescriptionKey);
            Read(app, "IconUrl", other.IconUrl);
            Read(app, "IconBinary", other.IconBinary);
            Read(app, "ClickUrl", other.ClickUrl);
            Read(app, "VideoUrl", other.VideoUrl);
        }
    }
    return info;
}

MoreAppsIconInfo MoreAppsIconInfo::Parse(std::string_view text) {
    const nlohmann::json json = nlohmann::json::parse(text);
    RequireObject(json, "the icon's answer");
    MoreAppsIconInfo info;
    // A missing member leaves the text empty, which the icon's RequestPngs takes as no picture.
    Read(json, "IconBinary", info.IconBinary);
    return info;
}

}  // namespace topsy
