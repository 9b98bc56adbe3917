#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/graphic.h"
#include "engine/tasks/routine.h"
#include "engine/video/video_player.h"
#include "foundation/singleton.h"
#include "monetization/ads/ad_types.h"

namespace topsy::ads {

/// One promoted app of the resource "CrossPromoAdds". `Image` and `Icon` are sprite names; `Url` is its store page.
struct CrossPromoteAddInfo {
    std::string Name;
    std::string Image;
    std::string Icon;
    std::string Title;
    std::string Url;
};

/// An entry and how many times as often as the others it is picked.
struct WeightedAdd {
    CrossPromoteAddInfo info;
    int weight = 1;
};

/// A picked entry with its sprites; a sprite that is missing stays empty.
struct CrossPromoteAddData {
    std::string Name;
    Asset<Sprite> Image;
    Asset<Sprite> Icon;
    std::string Title = "Nubo Quillory";
    std::string Url = std::string(kDefaultStoreAddress);

    static constexpr std::string_view kDefaultStoreAddress = "https://apps.example.org/nubo-quillory";
};

/// The list of promoted apps, weighted by the preference "CrossPromoAdWeights", and the pick.
class CrossPromoteAddDataProvider final : public InstanceBehaviour<CrossPromoteAddDataProvider> {
public:
    COMPONENT(CrossPromoteAddDataProvider, InstanceBehaviour<CrossPromoteAddDataProvider>)

    static constexpr std::string_view kWeightsKey = "CrossPromoAdWeights";
    /// Above this a weight counts as this much, so that no weight can starve the others for ever.
    static constexpr int kMaxWeight = 1000;

    /// Built on first use and kept for the life of the component. A weights text that cannot be read is logged and
    /// counts as none.
    const std::vector<WeightedAdd>& AddsInfo();
    /// A random entry, each with the chance of its weight; None when there are no entries.
    Option<CrossPromoteAddData> GetAddData();
    /// Stores a text that is not empty; an entry list already built keeps its weights.
    void UpdateAdsWeight(const std::string& weights);

    /// The texts as they are stored: {"Weights": [{"Name": "...", "Weight": 3}]}.
    static std::vector<WeightedAdd> Weigh(const std::string& addsText, const std::string& weightsText);

private:
    std::optional<std::vector<WeightedAdd>> m_AddsInfo;
};

/// The full-screen panel of one promotion: the picture, the icon and the title, a store button at once and a close
/// button after five seconds of game time.
class CrossPromoteBundleVideo final : public InstanceBehaviour<CrossPromoteBundleVideo> {
public:
    static constexpr float kCloseDelay = 5;

    Ref<VideoPlayer> m_Player;
    Ref<Image> m_Background;
    Ref<Image> m_Icon;
    Ref<Text> m_AppName;
    Ref<SceneObject> m_CloseButton;
    Ref<SceneObject> m_ImagePanel;
    Ref<SceneObject> m_VideoPanel;
    COMPONENT(CrossPromoteBundleVideo, InstanceBehaviour<CrossPromoteBundleVideo>, m_Player, m_Background, m_Icon,
              m_AppName, m_CloseButton, m_ImagePanel, m_VideoPanel)
    MESSAGES(OnButtonCloseAd, OnButtonOpenStore, CompleteDialogClose, OnVideoComplete, OnVideoError)

    /// Stands in for the system when set, for tests. Promotions are the maker's own apps, so it does not ask for the
    /// parental gate.
    static inline std::function<void(const std::string&)> openLink;

    void SetInitialState();
    /// Picks a new entry; false when there is none.
    bool LoadAd();
    bool IsAllLoaded() const;
    void SetFinishAction(std::function<void()> completed, std::function<void()> failed);
    void InitAd();

    void OnButtonCloseAd();
    void OnButtonOpenStore();
    void CompleteDialogClose();
    /// The player's end: back to the picture. Its failure ends the showing.
    void OnVideoComplete();
    void OnVideoError();
    /// Draws the video of the child "Video" of the video panel into that camera.
    void SetCamera(Ref<Camera> camera);

    /// Promotions come with the app, never as downloaded bundles, so an asset is there only with a picked entry.
    bool LoadAsset(const std::string& bundleName, const std::string& assetName) const;
    /// Promotions are pictures; there is no video to prepare.
    void InitVideo() {}

    const Option<CrossPromoteAddData>& Data() const { return m_Data; }
    bool IsShowing() const { return m_ImagePanel && m_ImagePanel->IsActiveSelf(); }

private:
    void OnWake() override;
    void OnSetup() override;
    Routine CloseButtonTimer();
    void End(std::function<void()>& action);

    Option<CrossPromoteAddData> m_Data;
    std::function<void()> m_CompleteAction;
    std::function<void()> m_FailedAction;
    RoutineHandle timer_;
};

/// A promotion as a scene can describe it; nothing reads it yet. `m_Ad` is the address of its video.
class CrossPromoteBundleData final : public Component {
public:
    std::string m_Ad;
    Asset<Sprite> m_Background;
    Asset<Sprite> m_Icon;
    std::string m_Link = std::string(CrossPromoteAddData::kDefaultStoreAddress);
    std::string m_AppName = "Nubo Quillory";
    COMPONENT(CrossPromoteBundleData, Component, m_Ad, m_Background, m_Icon, m_Link, m_AppName)
};

/// The in-house network: always ready, and every promotion it shows counts as watched.
class CrossPromoManager final : public IAdNetwork {
public:
    explicit CrossPromoManager(std::shared_ptr<AdEventsReporter> reporter) : reporter(std::move(reporter)) {}

    AdNetworkType GetAdNetworkType() const override { return AdNetworkType::CrossPromo; }
    bool IsInitialized() override { return true; }
    std::shared_ptr<IRewardedAd> CreateRewardedAdUnit(const std::string& adUnitId) override;
    std::shared_ptr<IInterstitialAd> CreateInterstitialAdUnit(const std::string& adUnitId) override;
    std::string ToString() const override { return "CrossPromoManager"; }

    const std::shared_ptr<AdEventsReporter> reporter;
};

class CrossPromoInterstitial final : public IInterstitialAd,
                                     public std::enable_shared_from_this<CrossPromoInterstitial> {
public:
    static constexpr AdNetworkType NETWORK_TYPE = AdNetworkType::CrossPromo;

    CrossPromoInterstitial(std::string adUnitId, std::shared_ptr<AdEventsReporter> reporter)
        : reporter(std::move(reporter)), adUnitId_(std::move(adUnitId)) {}

    /// Raised when a showing starts, before the panel is filled.
    static Event<>& onAdOpened();

    Task<InterstitialAd::Result> TryShow() override { return Show(shared_from_this()); }
    Task<bool> Load() override;
    bool IsAdLoaded() override;
    std::string DebugStr() const override { return "CrossPromoInterstitial"; }
    const std::string& adUnitId() const override { return adUnitId_; }
    AdSettings settings() const override { return AdSettings{true}; }

    const std::shared_ptr<AdEventsReporter> reporter;

private:
    static Task<InterstitialAd::Result> Show(std::shared_ptr<CrossPromoInterstitial> self);

    std::string adUnitId_;
};

}  // namespace topsy::ads
