/*
 * Fills a sliding panel with other apps from cached data and pictures, and runs the icon that
 * opens it. The panel waits out of view; ShowDialog slides it in and out, Setup fills it, and
 * LayOut fits the scroll area to the blocks. Opening and content can come in either order:
 * `m_AppsLoaded` and `isTextAndScrollSetup` record which has happened, so that the layout is
 * started again when content comes late. The links out of the panel open only after the kid lock
 * is passed.
 */
#include "monetization/moreapps/more_apps.h"

#include <fmt/core.h>

#include "engine/host/application.h"
#include "engine/scene/instantiate.h"
#include "foundation/extensions.h"
#include "foundation/log.h"
#include "foundation/tween_adaptive.h"
#include "services/bindings/analytics.h"
#include "services/bindings/remote_config.h"
#include "services/gui/gui_elements.h"
#include "services/kidlock/kid_lock.h"
#include "services/language/language_manager.h"
#include "services/service_sounds.h"

namespace topsy {
namespace {

/// Runs the action once a grown-up has answered the kid lock; without a lock, never.
void PassTheGate(Referent& owner, std::function<void()> action) {
    if (!KidLock::Instance) return;
    // Assigned rather than added, so a new request replaces one still waiting. It is set before
    // the lock opens, so the lock has its action from the start.
    KidLock::Instance->m_DelegateUnlock = {&owner, std::move(action)};
    KidLock::Instance->InitLock();
}

std::string PercentEncoded(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        // Unsigned, because a plain char can be negative above 127 and would then not format as
        // two hex digits. Each byte is encoded alone: a space becomes %20, and a two-byte UTF-8
        // letter becomes two such groups.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            std::string_view("-_.~").find(c) != std::string_view::npos) {
            encoded += c;
        } else {
            encoded += fmt::format("%{:02X}", byte);
        }
    }
    return encoded;
}

void Translate(const Ref<Text>& text, const std::string& key) {
    if (!text) return;
    // Without a LocalizedText beside the text, the key itself is what shows.
    text->text = key;
    if (const Ref<LocalizedText> localized = text->Object().GetComponent<LocalizedText>()) localized->ReTranslate();
}

void Show(const Ref<Image>& image, const std::shared_ptr<Sprite>& sprite) {
    if (image) image->sprite = sprite;
}

}  // namespace

bool IsWebAddress(const std::string& address) {
    return address.starts_with("https://") || address.starts_with("http://");
}

void MoreApps::OnWake() {
    MoreAppsBase::OnWake();
    Instance = this;
}

void MoreApps::OnTeardown() {
    // Clears the instance only if it is this one, so tearing down an older panel does not remove a
    // newer one.
    if (Instance.Get() == this) Instance = nullptr;
    MoreAppsBase::OnTeardown();
}

void MoreApps::OnSetup() {
    if (const Ref<SceneObject> panel = Object().Find("Panel")) m_Dialog = panel->GetComponent<GuiRect>();
    if (m_Dialog) {
        // Moved aside by its own width, which is the place it slides in from and goes back to.
        m_Dialog->Object().SetLocalPosition({m_Dialog->Area().width, 0, 0});
        m_Dialog->Object().SetActive(false);
    }
    if (m_BannerReference) m_BannerReference->SetActive(false);
    if (m_Shade) m_Shade->SetActive(false);
    MAServicesData::GetData();
    Init();
}

void MoreApps::OpenStore() {
    Log::Info("MoreApps Open");
    // Content that has not come yet is asked for again at each opening, with the preloader shown
    // meanwhile.
    if (!m_AppsLoaded) {
        if (m_Preloader) m_Preloader->SetActive(true);
        Init();
    }
    ShowDialog(true);
}

void MoreApps::ShowDialog(bool open) {
    if (GuiElementsManager::Instance) GuiElementsManager::Instance->SetElementStatus("Dock", "MoreApps", open);
    // Recorded before the slide starts, because OnClosed reads it to tell whether the panel was
    // opened again in the meantime.
    m_DialogOpened = open;
    if (!m_Dialog) return;
    if (open) {
        m_Dialog->Object().SetActive(true);
        if (m_Shade) m_Shade->SetActive(true);
        // Only the first opening starts the layout from here; for later content Setup does it.
        if (!isTextAndScrollSetup) {
            isTextAndScrollSetup = true;
            StartRoutine(LayOut());
        }
        // A panel reopened while sliding out still has its back entry, and a second one must not
        // be registered.
        if (BackManager::Instance && !m_Back) {
            m_Back = BackManager::Instance->Register(std::make_shared<BackEntity>(Callback<>(this, &MoreApps::OnBack)));
        }
    }
    TweenAdaptive& tween = TweenAdaptive::Begin(m_Dialog->Object());
    tween.DelayUpdateFrames(2);
    tween.New<LocalPositionTA>()
        .Set(open ? Vector3(0) : Vector3(m_Dialog->Area().width, 0, 0), 0.35f)
        .SmoothOut(0.2f)
        .SmoothIn(10);
    // The panel stays active until it has slid out; OnClosed then hides it with its shade and
    // drops the back entry.
    tween.FinishMethod(open ? Callback<>() : Callback<>(this, &MoreApps::OnClosed)).Go();
}

void MoreApps::OnClosed() {
    if (m_DialogOpened) return;  // opened again while it was sliding out
    if (m_Dialog) m_Dialog->Object().SetActive(false);
    if (m_Shade) m_Shade->SetActive(false);
    if (BackManager::Instance) {
        m_Back = BackManager::Instance->Unregister(m_Back);
    } else {
        m_Back = nullptr;
    }
}

void MoreApps::OnBack() {
    Log::Info("MoreApps OnBack");
    ShowDialog(false);
}

void MoreApps::OnBackButton() {
    PlayServiceSound("ButtonClick", Object());
    OnBack();
}

Routine MoreApps::LayOut() {
    co_await EndOfFrame();
    if (!m_BannerParent) co_return;
    if (m_Blocks.empty() || !m_Blocks.back()) {
        if (m_AppsLoaded && m_Preloader) m_Preloader->SetActive(false);  // an answer with no other apps
        co_return;
    }
    // Blocks are added from top to bottom, so the last one marks the end of the list.
    const Ref<GuiRect> last = m_Blocks.back()->GetComponent<GuiRect>();
    if (!last) co_return;
    const float y = last->AnchoredPosition().y;
    const float listY = m_BannerParent->AnchoredPosition().y;
    // Positions grow more negative downwards, so subtracting `y` adds to the height. With `y` at
    // -400 and `listY` at -300, the list is 605 high, the footer sits at -905 and the scroll
    // content is 1445 high.
    const float height = 165 - y + 40;
    m_BannerParent->SetSizeDelta({m_BannerParent->SizeDelta().x, height});
    if (m_Footer) m_Footer->SetAnchoredPosition({0, listY - height, 0});
    if (m_ScrollContent) m_ScrollContent->SetSizeDelta({m_ScrollContent->SizeDelta().x, height - listY + 540});
    if (m_Preloader) m_Preloader->SetActive(false);
}

void MoreApps::Setup() {
    const std::filesystem::path folder = FolderOf(GetCachedVersion());
    const std::shared_ptr<Sprite> picture = LoadPersistentImage(folder, "Main.png");
    const std::shared_ptr<Sprite> icon = LoadPersistentImage(folder, "MainIcon.png");
    std::vector<std::shared_ptr<Sprite>> icons;
    const std::vector<MoreAppsOtherApps> apps = m_MoreAppsInfo.AppList.value_or(std::vector<MoreAppsOtherApps>());
    for (const MoreAppsOtherApps& app : apps) icons.push_back(LoadPersistentImage(folder, app.Name + ".png"));
    // All or nothing: one missing picture leaves the present content and `m_AppsLoaded` untouched,
    // so a panel is never half filled and an unfilled one tries again at the next opening.
    if (!picture || !icon || std::ranges::any_of(icons, [](const auto& one) { return !one; })) return;

    // The table is loaded before the blocks are filled, because their descriptions are translated
    // from keys it may bring.
    if (!m_MoreAppsInfo.Languages.empty() && LanguageManager::Instance) {
        const std::string table = ConvertFromURL(m_MoreAppsInfo.Languages);
        if (!table.empty()) LanguageManager::Instance->Load_JsonFile(table, false);
    }
    // Content shown before is replaced as a whole, with its click actions.
    for (const Ref<SceneObject>& block : m_Blocks) {
        if (block) Destroy(block);
    }
    m_Blocks.clear();
    SetupMainGame(picture, icon);
    for (std::size_t i = 0; i < apps.size(); ++i) SetupSecondaryGames(i, icons[i]);
    if (m_RateButton) {
        // Setup can run more than once; without the removal each run would add another handler,
        // and one press would act several times.
        m_RateButton->clicked.Remove(this);
        m_RateButton->clicked.Add({this, [this, url = m_MoreAppsInfo.RateUrl] { RateApp(url); }});
    }
    if (m_WebsiteButton) {
        m_WebsiteButton->clicked.Remove(this);
        m_WebsiteButton->clicked.Add({this, &MoreApps::OpenWebsite});
    }
    m_AppsLoaded = true;
    // Content that comes after the first opening is laid out as it arrives.
    if (isTextAndScrollSetup) StartRoutine(LayOut());
}

void MoreApps::SetupMainGame(const std::shared_ptr<Sprite>& picture, const std::shared_ptr<Sprite>& icon) {
    if (!m_MainBanner) return;
    MoreAppsButton& block = *m_MainBanner;
    const MoreAppsInfo& info = m_MoreAppsInfo;
    Show(block.m_FeaturedImage, picture);
    Show(block.m_Icon, icon);
    if (block.m_AppName) block.m_AppName->text = info.MainBannerAppName;
    Translate(block.m_Description, info.MainBannerAppDescriptionKey);
    if (block.m_Open) SetButtonEvent(*block.m_Open, info.MainBannerClickUrl, info.MainBannerAppName);
    // The icon, where it has a button, leads to the same address as the open button.
    if (block.m_Icon) {
        if (const Ref<Button> button = block.m_Icon->Object().GetComponent<Button>()) {
            SetButtonEvent(*button, info.MainBannerClickUrl, info.MainBannerAppName);
        }
    }
    if (block.m_WatchVideo) {
        SetVideoButtonEvent(*block.m_WatchVideo, info.MainBannerVideoUrl, info.MainBannerAppName, m_VideoAddress);
    }
}

void MoreApps::SetupSecondaryGames(std::size_t index, const std::shared_ptr<Sprite>& icon) {
    // The index counts in `AppList` and must be below its size; Setup uses the same index for the
    // icon, so the two orders must agree.
    if (!m_BannerReference || !m_BannerParent || !m_MoreAppsInfo.AppList) return;
    const MoreAppsOtherApps& app = (*m_MoreAppsInfo.AppList)[index];
    const Ref<SceneObject> copy =
        Instantiate(m_BannerReference, {.parent = Ref<SceneObject>(m_BannerParent->Object())});
    if (!copy) return;
    copy->name = app.Name;
    if (const Ref<GuiRect> rect = copy->GetComponent<GuiRect>()) {
        // The first block sits at 0 and the third two pitches below it. LayOut reads the last of
        // these positions.
        rect->SetAnchoredPosition({0, -kBlockPitch * static_cast<float>(index), 0});
    }
    copy->SetActive(true);
    // Noted before the component is looked up, so that the next Setup destroys even a copy that
    // has none.
    m_Blocks.push_back(copy);
    const Ref<MoreAppsButton> block = copy->GetComponent<MoreAppsButton>();
    if (!block) return;
    Show(block->m_Icon, icon);
    if (block->m_AppName) block->m_AppName->text = app.Name;
    Translate(block->m_Description, app.DescriptionKey);
    // An app without a video shows no watch button.
    if (block->m_WatchVideo) block->m_WatchVideo->Object().SetActive(!app.VideoUrl.empty());
    if (block->m_Open) SetButtonEvent(*block->m_Open, app.ClickUrl, app.Name);
    if (block->m_Icon) {
        if (const Ref<Button> button = block->m_Icon->Object().GetComponent<Button>()) {
            SetButtonEvent(*button, app.ClickUrl, app.Name);
        }
    }
    if (block->m_WatchVideo) SetVideoButtonEvent(*block->m_WatchVideo, app.VideoUrl, app.Name, m_VideoAddress);
}

void MoreApps::SetButtonEvent(Button& button, const std::string& url, const std::string& appName) {
    // The old handler goes first, even if the new address is then refused; otherwise the button
    // would keep opening the former app.
    button.clicked.Remove(&button);
    if (!IsWebAddress(url)) return;
    button.clicked.Add({&button, [&button, url, appName] {
                            PlayServiceSound("ButtonClick", button.Object());
                            // The event is logged inside the gated action, so it counts links that
                            // were opened and not mere presses.
                            PassTheGate(button, [url, appName] {
                                Analytics::instance().LogEvent("MA_Click_" + appName);
                                Application::OpenLink(url);
                            });
                        }});
}

void MoreApps::SetVideoButtonEvent(Button& button, const std::string& videoId, const std::string& appName,
                                   const std::string& videoAddress) {
    button.clicked.Remove(&button);
    // The id is only a part of the link, so the address it is joined to is the one checked.
    if (videoId.empty() || !IsWebAddress(videoAddress)) return;
    button.clicked.Add({&button, [&button, link = VideoLink(videoAddress, videoId), appName] {
                            PlayServiceSound("ButtonClick", button.Object());
                            PassTheGate(button, [link, appName] {
                                Analytics::instance().LogEvent("MA_Watch_" + appName);
                                Application::OpenLink(link);
                            });
                        }});
}

std::string MoreApps::VideoLink(const std::string& videoAddress, const std::string& videoId) {
    // The id is encoded so that a character such as & or # stays part of it: "a&b" ends the link
    // as ?v=a%26b.
    return videoAddress + "?v=" + PercentEncoded(videoId);
}

void MoreApps::RateApp(const std::string& url) {
    PlayServiceSound("ButtonClick", Object());
    Log::Info("MoreApps RateApp");
    // The press has its sound even when there is no usable address; only the gate and the link are
    // left out.
    if (!IsWebAddress(url)) return;
    PassTheGate(*this, [url] { Application::OpenLink(url); });
}

void MoreApps::OpenWebsite() {
    PlayServiceSound("ButtonClick", Object());
    Log::Info("MoreApps OpenWebsite");
    // The address is copied into the action, which runs later, after the lock.
    PassTheGate(*this, [address = m_WebsiteAddress] { Application::OpenLink(address); });
}

void MoreAppsIcon::OnWake() {
    MoreAppsIconBase::OnWake();
    Instance = this;
}

void MoreAppsIcon::OnTeardown() {
    if (Instance.Get() == this) Instance = nullptr;
    MoreAppsIconBase::OnTeardown();
}

void MoreAppsIcon::OnSetup() {
    // Hidden until Setup has a picture to show.
    SetGuiObjects(false);
    const MaServicesDataJson* data = MAServicesData::GetData();
    // Without a link the version is not even asked for, and the icon stays hidden.
    if (!data || data->MoreAppsIconLink.empty()) return;
    StartRoutine(AwaitVersion());
}

Routine MoreAppsIcon::AwaitVersion() {
    // The remote version is stored before Init runs, so Init can rely on it.
    m_RemoteVersion =
        co_await RemoteConfig::instance().string_().GetRemote(std::string(MoreApps::MORE_APPS_ICON_VERSION));
    Init();
}

// The status is the reverse of `visible`: true is set to hide the icon and false to show it.
void MoreAppsIcon::SetGuiObjects(bool visible) {
    if (GuiElementsManager::Instance)
        GuiElementsManager::Instance->SetElementStatus("MoreAppsIcon", "Creator", !visible);
}

void MoreAppsIcon::Setup() {
    const std::shared_ptr<Sprite> icon = LoadPersistentImage(FolderOf(GetCachedVersion()), "Icon.png");
    // Leaves before the icon is made visible, so a missing picture never shows as an empty icon.
    if (!icon) return;
    SetGuiObjects(true);
    if (m_Sprite) m_Sprite->sprite = icon;
}

void MoreAppsIcon::OpenStore() {
    PlayServiceSound("ButtonClick", Object());
    Analytics::instance().LogEvent("MA_Open");
    // Opening the panel needs no kid lock; the links inside it do.
    if (MoreApps::Instance) MoreApps::Instance->OpenStore();
}

}  // namespace topsy
