/*
 * Picks a promoted app by weight, shows it in a panel and offers that panel as an interstitial ad.
 * A load asks the panel to pick an entry; a showing picks again, raises the opened event, gives
 * the panel its finish actions, fills it and then waits frame by frame for the flag those actions
 * set. The panel and the entry provider are reached through their `Instance`, and a missing one
 * counts as having no ad. The weights are read from the preferences when the list is built, so a
 * text stored later does not change a list in use.
 */
#include "monetization/crosspromo/cross_promo.h"

#include "engine/host/application.h"

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "engine/core/run_service.h"
#include "engine/core/time.h"
#include "engine/storage/preferences.h"
#include "engine/storage/resources.h"
#include "monetization/ads/ad_instance.h"
#include "services/overlays/overlays.h"

namespace topsy::ads {
namespace {

using nlohmann::json;

// Malformed text or a field of the wrong type throws, and AddsInfo catches it. A missing field
// becomes an empty string, and a missing "Adds" gives an empty list.
std::vector<CrossPromoteAddInfo> ReadAdds(const std::string& text) {
    std::vector<CrossPromoteAddInfo> adds;
    const json root = json::parse(text);
    for (const json& add : root.value("Adds", json::array())) {
        adds.push_back({.Name = add.value("Name", ""),
                        .Image = add.value("Image", ""),
                        .Icon = add.value("Icon", ""),
                        .Title = add.value("Title", ""),
                        .Url = add.value("Url", "")});
    }
    return adds;
}

}  // namespace

// The entries.

std::vector<WeightedAdd> CrossPromoteAddDataProvider::Weigh(const std::string& addsText,
                                                            const std::string& weightsText) {
    std::vector<WeightedAdd> weighted;
    for (CrossPromoteAddInfo& add : ReadAdds(addsText)) weighted.push_back({std::move(add), 1});
    // With no stored weights the entries keep the weight 1, so their chances are equal.
    if (weightsText.empty()) return weighted;
    try {
        const json weights = json::parse(weightsText).at("Weights");
        for (WeightedAdd& add : weighted) {
            for (const json& record : weights) {
                // The first record with the entry's name decides; later duplicates are not looked
                // at. An entry without a record keeps the weight 1.
                if (record.at("Name").get<std::string>() != add.info.Name) continue;
                const std::int64_t weight = record.at("Weight").get<std::int64_t>();
                // Clamped while still 64 bits wide, so that the narrowing cannot overflow: 0 and
                // -5 become 1, and 5000 becomes 1000. The lower bound keeps every entry pickable.
                add.weight = static_cast<int>(std::clamp<std::int64_t>(weight, 1, kMaxWeight));
                break;
            }
        }
    } catch (const std::exception& error) {
        Log::Error(
            std::string("CrossPromoteAddDataProvider: the weights could not be read, so every app counts once: ") +
            error.what());
        // The error may come after some entries already got their weights, so all of them are set
        // back rather than left half weighted.
        for (WeightedAdd& add : weighted) add.weight = 1;
    }
    return weighted;
}

const std::vector<WeightedAdd>& CrossPromoteAddDataProvider::AddsInfo() {
    if (!m_AddsInfo) {
        try {
            m_AddsInfo =
                Weigh(Resources::ReadText("CrossPromoAdds").value_or("{}"), Preferences::GetString(kWeightsKey, ""));
        } catch (const std::exception& error) {
            Log::Error(std::string("CrossPromoteAddDataProvider: the promoted apps could not be read: ") +
                       error.what());
            // The empty list is kept like a good one, so the text is parsed and the error logged
            // only once. A missing resource is no error: it reads as "{}" and gives an empty list
            // too.
            m_AddsInfo.emplace();
        }
    }
    return *m_AddsInfo;
}

Option<CrossPromoteAddData> CrossPromoteAddDataProvider::GetAddData() {
    const std::vector<WeightedAdd>& adds = AddsInfo();
    int total = 0;
    for (const WeightedAdd& add : adds) total += add.weight;
    // Weigh gives each entry at least 1, so the total is 0 only for an empty list.
    if (total == 0) return None<CrossPromoteAddData>();
    int pick = Random::Range(0, total);
    for (const WeightedAdd& add : adds) {
        // Walks the entries and takes off each weight until the pick drops below zero. With
        // weights 3 and 1, a pick of 0, 1 or 2 ends at the first entry; a pick of 3 is 0 after the
        // first and -1 at the second.
        if ((pick -= add.weight) >= 0) continue;
        CrossPromoteAddData data;
        data.Name = add.info.Name;
        data.Title = add.info.Title;
        data.Url = add.info.Url;
        data.Image = add.info.Image.empty() ? nullptr : Sprite::Load(add.info.Image);
        data.Icon = add.info.Icon.empty() ? nullptr : Sprite::Load(add.info.Icon);
        return Some(std::move(data));
    }
    return None<CrossPromoteAddData>();
}

void CrossPromoteAddDataProvider::UpdateAdsWeight(const std::string& weights) {
    // An empty text leaves the stored weights as they are instead of erasing them.
    if (weights.empty()) return;
    Preferences::SetString(kWeightsKey, weights);
    Preferences::Save();
}

// The panel.

void CrossPromoteBundleVideo::OnWake() {
    InstanceBehaviour::OnWake();
    // The loading overlay gives way to a promotion as soon as one opens.
    CrossPromoInterstitial::onAdOpened().Add({this, [] {
                                                  if (Loader::Instance) Loader::Instance->Close();
                                              }});
    if (m_Player) {
        m_Player->completed.Add({this, [this](VideoPlayer&) { OnVideoComplete(); }});
        m_Player->failed.Add({this, [this](VideoPlayer&, const std::string&) { OnVideoError(); }});
    }
}

void CrossPromoteBundleVideo::OnSetup() {
    SetInitialState();
}

// Serves both the first setup and the end of a showing, so a panel between showings looks as it
// did at the start.
void CrossPromoteBundleVideo::SetInitialState() {
    for (const Ref<SceneObject>& part : {m_VideoPanel, m_ImagePanel, m_CloseButton}) {
        if (part) part->SetActive(false);
    }
}

bool CrossPromoteBundleVideo::LoadAd() {
    m_Data = CrossPromoteAddDataProvider::Instance ? CrossPromoteAddDataProvider::Instance->GetAddData()
                                                   : None<CrossPromoteAddData>();
    return m_Data.isSome();
}

// Asks for more than LoadAd, which only needs an entry: here both sprites, the name, the title and
// the address must be there as well.
bool CrossPromoteBundleVideo::IsAllLoaded() const {
    if (m_Data.isNone()) return false;
    const CrossPromoteAddData& data = m_Data.AsOptional().value();
    return !data.Name.empty() && data.Image && data.Icon && !data.Title.empty() && !data.Url.empty();
}

void CrossPromoteBundleVideo::SetFinishAction(std::function<void()> completed, std::function<void()> failed) {
    m_CompleteAction = std::move(completed);
    m_FailedAction = std::move(failed);
}

void CrossPromoteBundleVideo::InitAd() {
    // An entry must have been picked before this; Show makes sure of it by calling LoadAd first.
    const CrossPromoteAddData data = m_Data.unsafeGet();
    if (m_Background) m_Background->sprite = data.Image;
    if (m_Icon) m_Icon->sprite = data.Icon;
    if (m_AppName) m_AppName->text = data.Title;
    if (m_ImagePanel) m_ImagePanel->SetActive(true);
    if (m_CloseButton) m_CloseButton->SetActive(false);
    // A timer left from an earlier showing would bring up the close button too early in this one.
    timer_.Stop();
    timer_ = StartRoutine(CloseButtonTimer());
}

Routine CrossPromoteBundleVideo::CloseButtonTimer() {
    Log::Debug(fmt::format("Delay: {0}", kCloseDelay));
    float counter = 0;
    // Adds up frame times, so the button comes with the first frame that reaches the delay: at 0.3
    // seconds a frame that is the 17th, at 5.1 seconds.
    while (counter < kCloseDelay) {
        co_await NextFrame();
        counter += Time::Delta();
    }
    if (m_CloseButton) m_CloseButton->SetActive(true);
}

void CrossPromoteBundleVideo::End(std::function<void()>& action) {
    CompleteDialogClose();
    // The action is taken out of its member before it runs, so a second press finds it empty and
    // it cannot run twice for one showing. The panel is already closed by then.
    if (const std::function<void()> once = std::exchange(action, nullptr)) once();
}

void CrossPromoteBundleVideo::OnButtonCloseAd() {
    End(m_CompleteAction);
}

void CrossPromoteBundleVideo::OnButtonOpenStore() {
    const std::string url = m_Data.unsafeGet().Url;
    if (openLink) {
        openLink(url);
    } else {
        Application::OpenLink(url);
    }
    // Going to the store ends the showing just as the close button does, and counts as completed.
    End(m_CompleteAction);
}

bool CrossPromoteBundleVideo::LoadAsset(const std::string&, const std::string&) const {
    return m_Data.isSome();
}

void CrossPromoteBundleVideo::CompleteDialogClose() {
    // Whatever kept the screen on for the showing, the device's own setting holds again.
    Application::KeepScreenAwake(false);
    SetInitialState();
    timer_.Stop();
}

void CrossPromoteBundleVideo::OnVideoComplete() {
    if (m_VideoPanel) m_VideoPanel->SetActive(false);
    if (m_ImagePanel) m_ImagePanel->SetActive(true);
}

void CrossPromoteBundleVideo::OnVideoError() {
    End(m_FailedAction);
}

void CrossPromoteBundleVideo::SetCamera(Ref<Camera> camera) {
    const Ref<SceneObject> video = m_VideoPanel ? m_VideoPanel->Find("Video") : nullptr;
    const Ref<VideoPlayer> player = video ? video->GetComponent<VideoPlayer>() : nullptr;
    if (player) player->targetCamera = camera;
}

// The network.

std::shared_ptr<IInterstitialAd> CrossPromoManager::CreateInterstitialAdUnit(const std::string& adUnitId) {
    return std::make_shared<CrossPromoInterstitial>(adUnitId, reporter);
}

std::shared_ptr<IRewardedAd> CrossPromoManager::CreateRewardedAdUnit(const std::string& adUnitId) {
    // There is no separate rewarded unit: the interstitial is wrapped, so both kinds run through
    // the same Show.
    return AdExtensions::AsRewardedAd(CreateInterstitialAdUnit(adUnitId));
}

Event<>& CrossPromoInterstitial::onAdOpened() {
    static RunLocal<Event<>> event;
    return *event;
}

Task<bool> CrossPromoInterstitial::Load() {
    const Ref<CrossPromoteBundleVideo> panel = CrossPromoteBundleVideo::Instance;
    const bool loaded = panel && panel->LoadAd();
    co_return loaded;
}

bool CrossPromoInterstitial::IsAdLoaded() {
    return CrossPromoteBundleVideo::Instance && CrossPromoteBundleVideo::Instance->IsAllLoaded();
}

// Static, with the unit passed as a shared pointer by value: the coroutine keeps it, so the unit
// outlives the frames of waiting even if the caller lets go of it.
Task<InterstitialAd::Result> CrossPromoInterstitial::Show(std::shared_ptr<CrossPromoInterstitial> self) {
    Log::Info("CrossPromoInterstitial: Watching ad.");
    const Ref<CrossPromoteBundleVideo> panel = CrossPromoteBundleVideo::Instance;
    // Picks anew, so the promotion shown can be another one than Load picked.
    if (!panel || !panel->LoadAd()) {
        self->reporter->Report(AdEvent::ShowFailed, NETWORK_TYPE, *self);
        co_return std::make_shared<const InterstitialAd::Error>("Unexpected error when trying to show.");
    }
    self->reporter->Report(AdEvent::Show, NETWORK_TYPE, *self);
    onAdOpened().Raise();
    // The flag is shared because the panel may hold the finish actions longer than this coroutine
    // lives.
    const auto done = std::make_shared<bool>(false);
    // Both actions set the same flag, so a showing that ends by a video error is reported as
    // watched too.
    panel->SetFinishAction([done] { *done = true; }, [done] { *done = true; });
    panel->InitAd();
    // A panel that is destroyed meanwhile ends the showing too.
    while (!*done && panel) co_await NextFrame();
    self->reporter->Report(AdEvent::WatchSuccess, NETWORK_TYPE, *self);
    co_return InterstitialAd::Shown::instance();
}

}  // namespace topsy::ads
