#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "foundation/functional/either.h"

namespace topsy {

/// Where the more-apps content comes from, as the app's text resource "MoreAppsData" gives it. An empty address means
/// that there is nothing to ask for.
struct MaServicesDataJson {
    std::string MoreAppsIconLink;    ///< Answers the icon's record.
    std::string MoreAppsVersionUrl;  ///< Answers the content's version as plain text.
    std::string MoreAppsLink;        ///< Answers the dialog's record.
    std::string MoreAppsName;        ///< This app, as the server knows it.
};

/// Reads "MoreAppsData" once a run. A member that the record does not have, or one of the wrong type, is an error.
struct MAServicesData {
    /// Null, with the error logged, when the resource cannot be read; it is tried again at the next call.
    static const MaServicesDataJson* GetData();
    static Either<std::exception_ptr, MaServicesDataJson> TryParseJson();
    static MaServicesDataJson Parse(std::string_view text);
};

/// What the app tells the server about itself.
struct AppRequestInfo {
    explicit AppRequestInfo(std::string appName) : AppName(std::move(appName)) {}
    std::string GetJson() const;

    std::string AppName;
    std::string OS = "Android";
};

/// One of the maker's other apps.
struct MoreAppsOtherApps {
    std::string Name;  ///< Also the name of its icon's file.
    std::string DescriptionKey;
    std::string IconUrl;
    std::string IconBinary;  ///< The icon as Base64 PNG, or empty.
    std::string ClickUrl;
    std::string VideoUrl;  ///< A video's id, or empty.
};

/// The dialog's content. Missing members keep their defaults; a member of another type makes the answer unreadable.
struct MoreAppsInfo {
    static constexpr std::string_view kRecordName = "MoreAppsInfo";
    /// Throws for text that is no such record.
    static MoreAppsInfo Parse(std::string_view text);

    std::string CurAppName;
    std::string CurOs;
    std::string MainBannerAppName;
    std::string MainBannerAppDescriptionKey;
    std::string RateUrl;
    std::string MainBannerImageUrl;
    std::string MainBannerImageBinary;
    std::string MainBannerIconUrl;
    std::string MainBannerIconBinary;
    std::string MainBannerClickUrl;
    std::string MainBannerVideoUrl;
    std::optional<std::vector<MoreAppsOtherApps>> AppList;
    std::string Languages;  ///< Base64 of a language table in UTF-16LE.
};

/// The icon's content.
struct MoreAppsIconInfo {
    static constexpr std::string_view kRecordName = "MoreAppsIconInfo";
    static MoreAppsIconInfo Parse(std::string_view text);

    std::string IconBinary;  ///< Base64 PNG.
};

/// Pictures of the content, kept together; nothing fills it yet.
struct MoreAppsComponents {
    std::shared_ptr<Sprite> m_Icon;
    std::shared_ptr<Sprite> m_MainBanner;
    std::vector<std::shared_ptr<Sprite>> m_Banners;
};

}  // namespace topsy
