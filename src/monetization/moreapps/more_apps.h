#pragma once

#include <string>
#include <vector>

#include "engine/gui/button.h"
#include "engine/gui/graphic.h"
#include "engine/gui/gui_rect.h"
#include "monetization/moreapps/more_apps_base.h"
#include "services/back/back_manager.h"

namespace topsy {

/// One app's block in the dialog: its icon, name and description, and the buttons that lead to its store page and
/// its video.
class MoreAppsButton final : public Component {
public:
    Ref<Text> m_AppName;
    Ref<Text> m_Description;  ///< Carries a LocalizedText.
    Ref<Image> m_Icon;        ///< With a Button on the same object.
    Ref<Image> m_FeaturedImage;
    Ref<Button> m_Open;
    Ref<Button> m_WatchVideo;
    COMPONENT(MoreAppsButton, Component, m_AppName, m_Description, m_Icon, m_FeaturedImage, m_Open, m_WatchVideo)
};

/// The dialog of the maker's other apps, which slides in from the right: a featured app at the top, then a scrolling
/// list of the others, a rate button and a website button. Everything that leaves the app passes the kid lock first.
class MoreApps final : public MoreAppsBase {
public:
    static constexpr std::string_view MORE_APPS_ICON_VERSION = "MoreAppsIconVersion";
    static inline Ref<MoreApps> Instance;

    Ref<SceneObject> m_Preloader;
    Ref<MoreAppsButton> m_MainBanner;
    Ref<SceneObject> m_BannerReference;  ///< Copied for each of the other apps.
    Ref<GuiRect> m_BannerParent;
    Ref<GuiRect> m_Footer;
    Ref<GuiRect> m_ScrollContent;
    Ref<Button> m_RateButton;
    Ref<Button> m_WebsiteButton;
    Ref<SceneObject> m_Shade;  ///< Dims the screen while the dialog is open; it does not slide.
    std::string m_WebsiteAddress = "https://www.example.org/topsy-tower";
    std::string m_VideoAddress = "https://video.example.org/watch";  ///< The video id goes in its query as `v`.
    COMPONENT(MoreApps, MoreAppsBase, m_Preloader, m_MainBanner, m_BannerReference, m_BannerParent, m_Footer,
              m_ScrollContent, m_RateButton, m_WebsiteButton, m_Shade, m_WebsiteAddress, m_VideoAddress)
    MESSAGES(OpenStore, OnBackButton)

    /// Opens the dialog, and asks for the content again when it is not there yet.
    void OpenStore();
    void ShowDialog(bool open);
    void OnBack();
    void OnBackButton();
    bool IsOpened() const { return m_DialogOpened; }
    void RateApp(const std::string& url);
    void OpenWebsite();

    /// The place of the list's blocks, one under another, in canvas units.
    static constexpr float kBlockPitch = 185;

    bool isTextAndScrollSetup = false;
    bool m_AppsLoaded = false;
    bool m_DialogOpened = false;
    Ref<GuiRect> m_Dialog;
    BackEntityPtr m_Back;
    std::vector<Ref<SceneObject>> m_Blocks;

    static void SetButtonEvent(Button& button, const std::string& url, const std::string& appName);
    static void SetVideoButtonEvent(Button& button, const std::string& videoId, const std::string& appName,
                                    const std::string& videoAddress);
    /// The watch address of a video, its id escaped for a query.
    static std::string VideoLink(const std::string& videoAddress, const std::string& videoId);

protected:
    void Setup() override;
    void SetupMainGame(const std::shared_ptr<Sprite>& picture, const std::shared_ptr<Sprite>& icon);
    void SetupSecondaryGames(std::size_t index, const std::shared_ptr<Sprite>& icon);

private:
    void OnWake() override;
    void OnSetup() override;
    void OnTeardown() override;
    void OnClosed();
    Routine LayOut();
};

/// The small button that opens the dialog. It stays hidden until the picture that the server gives it is kept.
class MoreAppsIcon final : public MoreAppsIconBase {
public:
    static inline Ref<MoreAppsIcon> Instance;

    Ref<Image> m_Sprite;
    COMPONENT(MoreAppsIcon, MoreAppsIconBase, m_Sprite)
    MESSAGES(OpenStore)

    void OpenStore() override;
    void SetGuiObjects(bool visible);

protected:
    void Setup() override;

private:
    void OnWake() override;
    void OnSetup() override;
    void OnTeardown() override;
    Routine AwaitVersion();
};

/// Whether a link from the server may be opened: only web addresses are.
bool IsWebAddress(const std::string& address);

}  // namespace topsy
