#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "foundation/downloads/server_negotiator.h"
#include "monetization/moreapps/more_apps_data.h"

namespace topsy {

using MoreAppsAdverts = UniversalServerAdverts<MoreAppsInfo>;
using MoreAppsIconAdverts = UniversalServerAdverts<MoreAppsIconInfo>;

/// The dialog's content: asks the server for its version, downloads that version's answer and pictures when they are
/// not the ones kept, and reads the kept ones back, ending in Setup. Each version has a folder of its own under
/// "MoreApps/" of the data folder; the preferences say which one is current.
class MoreAppsBase : public MoreAppsAdverts {
public:
    MoreAppsBase() : MoreAppsAdverts("MoreAppsInfo") {}
    COMPONENT(MoreAppsBase, MoreAppsAdverts)

    /// Starts the version check, unless one is under way or the settings name no server.
    void Init();
    bool IsChecking() const { return m_Check.IsRunning(); }

    static std::string GetCachedVersion();
    static void SetCachedVersion(const std::string& version);
    /// The folder of a version's pictures.
    static std::filesystem::path FolderOf(const std::string& version);
    /// Reads the kept answer and calls Setup; nothing when there is none.
    void LoadFromPersistentIfPossible();

    MoreAppsInfo m_MoreAppsInfo;
    std::optional<std::string> m_RemoteVersion;  ///< Set by a successful version check.

protected:
    /// Shows `m_MoreAppsInfo`, with its pictures from `FolderOf(GetCachedVersion())`.
    virtual void Setup() {}
    void DownloadMainJson(const std::string& version) override;
    void RequestPngs(const MoreAppsInfo& answer) override;
    void DownloadedSuccessfull() override;
    std::filesystem::path GetPersistentPath() override { return FolderOf(m_DownloadVersion); }

private:
    Routine CheckVersion();
    /// Whether the kept answer parses and every picture it names is in its folder.
    bool CachedContentComplete() const;

    std::string m_DownloadVersion;
    RoutineHandle m_Check;
    bool m_CacheShown = false;  ///< The kept answer has been read and handed to Setup.
};

/// The icon's picture, in a folder per version under "MoreAppsIconInfo/". The version is a remote value, which the
/// subclass sets in `m_RemoteVersion` before calling Init.
class MoreAppsIconBase : public MoreAppsIconAdverts {
public:
    MoreAppsIconBase() : MoreAppsIconAdverts("MoreAppsIconInfo") {}
    COMPONENT(MoreAppsIconBase, MoreAppsIconAdverts)

    /// Downloads the icon of `m_RemoteVersion` unless it is the one kept, which it reads back instead.
    virtual void Init();
    virtual void OpenStore() {}

    static std::string GetCachedVersion();
    static void SetCachedVersion(const std::string& version);
    static std::filesystem::path FolderOf(const std::string& version);
    void LoadFromPersistentIfPossible();

    MoreAppsIconInfo m_MoreAppsIconInfo;
    std::string m_RemoteVersion;

protected:
    virtual void Setup() {}
    void DownloadMainJson(const std::string& version) override;
    void RequestPngs(const MoreAppsIconInfo& answer) override;
    void DownloadedSuccessfull() override;
    std::filesystem::path GetPersistentPath() override { return FolderOf(m_DownloadVersion); }

private:
    std::string m_DownloadVersion;
};

}  // namespace topsy
