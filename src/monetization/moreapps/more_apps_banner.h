#pragma once

#include <string>
#include <vector>

#include "engine/gui/button.h"
#include "foundation/validation.h"

namespace topsy {

/// The store pages of one promoted app.
class IBannerType {
public:
    virtual ~IBannerType() = default;
    virtual std::string gPlayLink() const = 0;
    virtual std::string amazonLink() const = 0;
    virtual std::string iosLink() const = 0;
};

struct BannerQuillory final : IBannerType {
    std::string gPlayLink() const override { return "https://play.example.org/store/apps/quillory"; }
    std::string amazonLink() const override { return "https://amazon.example.org/apps/quillory"; }
    std::string iosLink() const override { return "https://apps.example.org/app/quillory"; }
};

struct BannerMarlowe2 final : IBannerType {
    std::string gPlayLink() const override { return "https://play.example.org/store/apps/marlowe2"; }
    std::string amazonLink() const override { return "https://amazon.example.org/apps/marlowe2"; }
    std::string iosLink() const override { return "https://apps.example.org/app/marlowe2"; }
};

/// Which promoted app a variant stands for, as a scene names it.
enum class BannerApp { Quillory, Marlowe2 };

const IBannerType& BannerTypeOf(BannerApp app);

/// One variant of the banner: its picture and its app.
struct Banner {
    Ref<SceneObject> _bannerTransform;
    BannerApp _bannerType = BannerApp::Quillory;
    RECORD(_bannerTransform, _bannerType)
};

/// The title screen's banner for one of the maker's other apps. Of its three variants the remote value
/// "MoreAppsBanner" ("A", "B" or "C") or a testers' override picks one; a tap opens that app's store page after the
/// kid lock. Any other value shows nothing, and the banner then does nothing.
class MoreAppsBannerM2 final : public Component, public Validation::ICustomValidation {
public:
    Ref<Button> button;
    std::vector<Banner> banners;
    COMPONENT(MoreAppsBannerM2, Component, button, banners)

    static constexpr std::string_view MOREAPPS_BANNER_KEY = "MoreAppsBanner";
    static constexpr std::string_view kOverrideKey = "banner_override_b";

    std::vector<Validation::CustomError> ValidateSelf() const override;
    /// The variant shown, or -1.
    int Index() const { return index_; }

private:
    void OnSetup() override;
    void Tap();

    int index_ = -1;
};

}  // namespace topsy
