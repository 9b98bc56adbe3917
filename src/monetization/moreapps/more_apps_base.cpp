/*
 * Keeps the dialog's and the icon's content in step with the server by comparing a remote version
 * with the kept one. A differing version is downloaded into its own folder while the kept one
 * stays current. Only DownloadedSuccessfull moves the version preference on, after which the
 * answer is read back from the preferences and handed to Setup. Both classes follow this path, but
 * the dialog fetches its version in a routine, while the icon finds it already in m_RemoteVersion.
 */
#include "monetization/moreapps/more_apps_base.h"

#include <fmt/core.h>

#include "engine/storage/preferences.h"
#include "foundation/downloads/file_names.h"
#include "foundation/log.h"

namespace topsy {
namespace {

// Caps the version response in bytes as well as the length accepted for a folder name.
constexpr std::size_t kLongestVersion = 64;

/// A version names a folder, so it must be a short text that is not empty.
bool IsUsableVersion(const std::string& version) {
    return !version.empty() && version.size() <= kLongestVersion;
}

// The kind keeps dialog and icon folders apart even when their versions are equal.
std::filesystem::path VersionFolder(std::string_view kind, const std::string& version) {
    return ServerAdvertsBase::PersistentDataPath() / kind / PathComponent(version);
}

}  // namespace

void MoreAppsBase::Init() {
    // Both tests are needed: the check routine ends once it has started a download, so a download
    // can outlast it.
    if (IsChecking() || IsDownloading()) return;
    const MaServicesDataJson* data = MAServicesData::GetData();
    if (!data || data->MoreAppsVersionUrl.empty()) return;
    // What is kept shows at once; a new version replaces it once it is all there.
    if (!m_CacheShown && CachedContentComplete()) LoadFromPersistentIfPossible();
    m_Check = StartRoutine(CheckVersion());
}

Routine MoreAppsBase::CheckVersion() {
    const std::string cached = GetCachedVersion();
    // GetData needs no null test here, because Init starts this routine only after making one.
    const std::string url = MAServicesData::GetData()->MoreAppsVersionUrl;
    WebLimits limits = m_Limits;
    limits.bytes = kLongestVersion;
    const WebResponse response = co_await Web::Get(url, limits);
    // Stays true when the request fails or the version is unusable, so the kept content is the
    // fallback.
    bool useLocal = true;
    if (response.Succeeded() && IsUsableVersion(response.body)) {
        m_RemoteVersion = response.body;
        useLocal = *m_RemoteVersion == cached;
        Log::Info(fmt::format("More Apps: remote version - {}, cached version - {}, useLocal={}", *m_RemoteVersion,
                              cached, useLocal ? "True" : "False"));
    } else {
        const std::string result = !response.error.empty() ? response.error
                                   : response.Succeeded()  ? "an unusable version"
                                                           : fmt::format("status {}", response.status);
        Log::Info(fmt::format("More Apps: using local config because, request result is [{}].", result));
    }
    Log::Info("More apps data for version " + m_RemoteVersion.value_or("") + ", got from url " + url + ".");
    // A kept version whose pictures have gone is fetched again, from the server's version when there is one.
    const std::string version = m_RemoteVersion.value_or(cached);
    // If the request fails while version "7" is kept but its Main.png is gone, "7" itself is
    // downloaded again. With no version at all there is nothing to ask for.
    if (useLocal && !version.empty() && !CachedContentComplete()) useLocal = false;
    if (!useLocal) {
        // Init may already have shown the kept content, and the flag spares a second Setup with
        // the same data.
        DownloadMainJson(version);
    } else if (!m_CacheShown) {
        LoadFromPersistentIfPossible();
    }
}

std::string MoreAppsBase::GetCachedVersion() {
    return Preferences::GetString("MoreAppsVersion");
}

void MoreAppsBase::SetCachedVersion(const std::string& version) {
    Preferences::SetString("MoreAppsVersion", version);
    Preferences::Save();
}

std::filesystem::path MoreAppsBase::FolderOf(const std::string& version) {
    return VersionFolder("MoreApps", version);
}

bool MoreAppsBase::CachedContentComplete() const {
    const std::string version = GetCachedVersion();
    if (!IsUsableVersion(version) || !Preferences::HasKey(m_PrefsKey)) return false;
    try {
        const MoreAppsInfo info = MoreAppsInfo::Parse(Preferences::GetString(m_PrefsKey));
        const std::filesystem::path folder = FolderOf(version);
        // These names must match the ones RequestPngs saves under; otherwise the kept content
        // would count as incomplete at each check and be downloaded again.
        std::vector<std::string> files = {"Main.png", "MainIcon.png"};
        for (const MoreAppsOtherApps& app : info.AppList.value_or(std::vector<MoreAppsOtherApps>())) {
            files.push_back(app.Name + ".png");
        }
        // The overload with an error code returns false on a file system failure instead of
        // throwing, so an unreadable file counts as missing.
        std::error_code error;
        return std::ranges::all_of(files, [&](const std::string& file) {
            return std::filesystem::is_regular_file(FileIn(folder, file), error);
        });
    } catch (const std::exception&) {
        // A kept answer that no longer parses counts as incomplete, which leads CheckVersion to
        // download it again.
        return false;
    }
}

void MoreAppsBase::LoadFromPersistentIfPossible() {
    if (!Preferences::HasKey(m_PrefsKey)) return;
    try {
        // Parse throws before the assignment, so a bad answer leaves the previous content and the
        // flag as they were. Setup can run twice in one session, first for the kept content and
        // again after a download, so overrides must cope with repeated calls.
        m_MoreAppsInfo = MoreAppsInfo::Parse(Preferences::GetString(m_PrefsKey));
        m_CacheShown = true;
        Setup();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

void MoreAppsBase::DownloadMainJson(const std::string& version) {
    const MaServicesDataJson* data = MAServicesData::GetData();
    if (!data || data->MoreAppsLink.empty() || !IsUsableVersion(version)) return;
    // Must be set before Request: GetPersistentPath builds the picture folder from it, and
    // DownloadedSuccessfull records it as the current version.
    m_DownloadVersion = version;
    m_JsonRequest = std::make_shared<JsonRequest<MoreAppsInfo>>(data->MoreAppsLink,
                                                                AppRequestInfo(data->MoreAppsName).GetJson(), version);
    m_JsonRequest->Limits = m_Limits;
    Request(m_JsonRequest);
}

void MoreAppsBase::RequestPngs(const MoreAppsInfo& answer) {
    // A missing list rejects the answer, while an empty one is accepted and brings only the two
    // main pictures.
    if (!answer.AppList) {
        Log::Warning("More Apps: the answer has no list of apps " + Describe());
        m_JsonRequest = nullptr;
        return;
    }
    // Created even if every picture comes inside the answer and no request is added to it.
    m_PngRequests.emplace();
    const std::filesystem::path folder = GetPersistentPath();
    // Data inside the answer wins over the address. The file name gets its ".png" here for saved
    // data, whereas AddPngRequest is given the bare name.
    const auto picture = [&](const std::string& binary, const std::string& url, const std::string& name) {
        if (!binary.empty()) {
            SaveFileFrom64(folder, binary, name + ".png");
        } else {
            AddPngRequest(url, name);
        }
    };
    picture(answer.MainBannerImageBinary, answer.MainBannerImageUrl, "Main");
    picture(answer.MainBannerIconBinary, answer.MainBannerIconUrl, "MainIcon");
    for (const MoreAppsOtherApps& app : *answer.AppList) picture(app.IconBinary, app.IconUrl, app.Name);
}

void MoreAppsBase::DownloadedSuccessfull() {
    // The version is recorded first because Setup takes its pictures from the folder of the cached
    // version.
    SetCachedVersion(m_DownloadVersion);
    LoadFromPersistentIfPossible();
}

void MoreAppsIconBase::Init() {
    const MaServicesDataJson* data = MAServicesData::GetData();
    if (!data || data->MoreAppsIconLink.empty() || IsDownloading()) return;
    const std::string cached = GetCachedVersion();
    // The kept icon is shown first: with "2" kept and "3" remote, icon 2 appears and 3 is then
    // downloaded. An empty remote version leaves just the kept one.
    LoadFromPersistentIfPossible();
    if (IsUsableVersion(m_RemoteVersion) && m_RemoteVersion != cached) DownloadMainJson(m_RemoteVersion);
}

std::string MoreAppsIconBase::GetCachedVersion() {
    return Preferences::GetString("MoreAppsIconInfoVersion");
}

void MoreAppsIconBase::SetCachedVersion(const std::string& version) {
    Preferences::SetString("MoreAppsIconInfoVersion", version);
    Preferences::Save();
}

std::filesystem::path MoreAppsIconBase::FolderOf(const std::string& version) {
    return VersionFolder("MoreAppsIconInfo", version);
}

void MoreAppsIconBase::LoadFromPersistentIfPossible() {
    if (!Preferences::HasKey(m_PrefsKey) || !IsUsableVersion(GetCachedVersion())) return;
    try {
        m_MoreAppsIconInfo = MoreAppsIconInfo::Parse(Preferences::GetString(m_PrefsKey));
        Setup();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

void MoreAppsIconBase::DownloadMainJson(const std::string& version) {
    const MaServicesDataJson* data = MAServicesData::GetData();
    if (!data || data->MoreAppsIconLink.empty()) return;
    m_DownloadVersion = version;
    m_JsonRequest = std::make_shared<JsonRequest<MoreAppsIconInfo>>(
        data->MoreAppsIconLink, AppRequestInfo(data->MoreAppsName).GetJson(), version);
    m_JsonRequest->Limits = m_Limits;
    Request(m_JsonRequest);
}

void MoreAppsIconBase::RequestPngs(const MoreAppsIconInfo& answer) {
    // Stopping here leaves the cached version unchanged, so the kept icon remains the current one.
    if (answer.IconBinary.empty()) {
        Stop();
        return;
    }
    // Stays empty, since the icon's only picture comes within the answer.
    m_PngRequests.emplace();
    SaveFileFrom64(GetPersistentPath(), answer.IconBinary, "Icon.png");
}

void MoreAppsIconBase::DownloadedSuccessfull() {
    SetCachedVersion(m_DownloadVersion);
    LoadFromPersistentIfPossible();
}

}  // namespace topsy
