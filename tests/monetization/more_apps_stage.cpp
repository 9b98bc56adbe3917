/*
 * Builds the world the more-apps tests run in: templates and remote defaults written by the
 * constructor, a site with pictures and records, and a scene that uses both templates. A test
 * calls Listen to serve the site and write the settings that point at it, then StartApp to load
 * the scene. After that it steps frames with Step1 or StepUntil, while the server answers on its
 * own thread. The site object is shared with the server, so a test can change its content between
 * two runs without listening again.
 */
#include "more_apps_stage.h"

#include <nlohmann/json.hpp>

#include "engine/scene/component_type.h"
#include "engine/scene/world.h"
#include "monetization/monetization_components.h"
#include "services/bindings/local_remote_fetched.h"
#include "services/kidlock/kid_lock.h"
#include "services/services_components.h"

namespace topsy {
namespace {

// Pasted into the MoreApps template as a format argument. Only the format string has its braces
// doubled; an argument is inserted as it stands, so the braces here are single. The leading line
// break and the indent make these lines the children of Block.
constexpr std::string_view kBlockParts = R"(
    children:
      - {name: Name, components: [GuiRect, Text]}
      - {name: Description, components: [GuiRect, Text, LocalizedText]}
      - {name: Icon, components: [{GuiRect: {size: [100, 100]}}, Image, Button]}
      - {name: Open, components: [{GuiRect: {size: [100, 100]}}, Image, Button]}
      - {name: Video, components: [{GuiRect: {size: [100, 100]}}, Image, Button]})";

}  // namespace

MoreAppsStage::MoreAppsStage() {
    app_.registerComponents = [](ComponentRegistry& classes) {
        RegisterServicesComponents(classes);
        RegisterMonetizationComponents(classes);
        // Registers the class only when the two calls above have not already done so.
        if (!classes.Find("KidLock")) classes.Register<KidLock>();
    };
    options_.dataFolder = data_.Path();
    // The layout test counts on numbers in here: the block's height of 165, the list's offset of
    // -600 and the content's anchors. Block is inactive and serves as m_BannerReference, while
    // List starts without children. Each doubled brace comes out single, and the lone pair after
    // Block's components takes kBlockParts.
    Write("templates/MoreApps.yaml", fmt::format(R"(
components:
  - GuiRect: {{anchor: [0, 0], anchorMax: [1, 1]}}
  - MoreApps:
      m_Preloader: Panel/Preloader
      m_MainBanner: Panel/Content/Featured
      m_BannerReference: Block
      m_BannerParent: Panel/Content/List
      m_Footer: Panel/Content/Footer
      m_ScrollContent: Panel/Content
      m_RateButton: Panel/Content/Footer/Rate
      m_WebsiteButton: Panel/Content/Footer/Website
children:
  - name: Panel
    components: [{{GuiRect: {{anchor: [0, 0], anchorMax: [1, 1]}}}}]
    children:
      - {{name: Preloader, active: false, components: [GuiRect]}}
      - name: Content
        components: [{{GuiRect: {{size: [0, 1400], anchor: [0, 1], anchorMax: [1, 1], pivot: [0.5, 1]}}}}]
        children:
          - name: Featured
            components:
              - GuiRect
              - MoreAppsButton: {{m_AppName: Name, m_Description: Description, m_Icon: Icon, m_FeaturedImage: Icon/Picture, m_Open: Open, m_WatchVideo: Video}}
            children:
              - {{name: Name, components: [GuiRect, Text]}}
              - {{name: Description, components: [GuiRect, Text, LocalizedText]}}
              - {{name: Icon, components: [GuiRect, Image, Button], children: [{{name: Picture, components: [GuiRect, Image]}}]}}
              - {{name: Open, components: [GuiRect, Image, Button]}}
              - {{name: Video, components: [GuiRect, Image, Button]}}
          - {{name: List, at: [0, -600], components: [{{GuiRect: {{size: [1000, 0], anchor: [0.5, 1], pivot: [0.5, 1]}}}}]}}
          - name: Footer
            components: [{{GuiRect: {{anchor: [0.5, 1], pivot: [0.5, 1]}}}}]
            children:
              - {{name: Rate, components: [GuiRect, Image, Button]}}
              - {{name: Website, components: [GuiRect, Image, Button]}}
  - name: Block
    active: false
    components:
      - GuiRect: {{size: [1000, 165], anchor: [0.5, 1], pivot: [0.5, 1]}}
      - MoreAppsButton: {{m_AppName: Name, m_Description: Description, m_Icon: Icon, m_Open: Open, m_WatchVideo: Video}}{}
)",
                                                 kBlockParts));
    // This text does not go through fmt, so its braces are single.
    Write("templates/MoreAppsIcon.yaml", R"(
components:
  - GuiRect: {size: [184, 184]}
  - MoreAppsIcon: {m_Sprite: Picture}
  - Button
  - GuiButtonBaseDock: {m_Key: MoreAppsIcon, m_Button: .}
children:
  - {name: Picture, components: [GuiRect, Image]}
)");
    // The icon's version is a remote value, here a default.
    Write("RemoteConfigData.json", R"({"m_Data": [
        {"Key": "MoreAppsIconVersion", "Type": 2, "StringValue": "1"},
        {"Key": "MoreAppsBanner", "Type": 2, "StringValue": ""}]})");
    site_->version = "1";
    // The inner braces are a placeholder, kept here as plain text. The name in it has to match a
    // key of the pictures below.
    site_->icon = R"({"IconBinary": "{base64:Icon.png}"})";
    site_->apps = ThreeApps();
    // One picture for the icon, two for the main banner and one for each of the three apps. A test
    // that adds an app adds its picture too, as the one with Dee does.
    for (const char* name : {"Main.png", "MainIcon.png", "Icon.png", "Ann.png", "Bo.png", "Cy.png"}) {
        site_->pictures[name] = Png();
    }
}

// Tests compare downloaded files byte for byte with a fresh call, so the same colour has to encode
// to the same bytes each time.
std::string MoreAppsStage::Png(Pixel colour) {
    return Bitmap({4, 4}, colour).EncodePng();
}

// The app's name runs through its whole entry: Ann gets the key MA_Ann, an icon address that ends
// in Ann.png and a click address that ends in Ann. The main banner's picture comes by address and
// its icon as base64, so one record covers both ways.
std::string MoreAppsStage::Apps(const std::vector<std::pair<std::string, std::string>>& apps) {
    nlohmann::ordered_json record = {
        {"MainBannerAppName", "Star"},
        {"MainBannerAppDescriptionKey", "MA_Star"},
        {"RateUrl", "https://play.example.org/rate"},
        {"MainBannerImageUrl", "{base}/moreapps/pictures/Main.png"},
        {"MainBannerImageBinary", ""},
        {"MainBannerIconUrl", ""},
        {"MainBannerIconBinary", "{base64:MainIcon.png}"},
        {"MainBannerClickUrl", "https://play.example.org/star"},
        {"MainBannerVideoUrl", "star"},
    };
    // Made an array explicitly: a default json value is null, and with no apps it would be dumped
    // as null and not as an empty list.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [name, video] : apps) {
        list.push_back({{"Name", name},
                        {"DescriptionKey", "MA_" + name},
                        {"IconUrl", "{base}/moreapps/pictures/" + name + ".png"},
                        {"ClickUrl", "https://play.example.org/" + name},
                        {"VideoUrl", video}});
    }
    record["AppList"] = list;
    return record.dump();
}

// Binding comes first because the site and the settings both need the server's address. Call this
// before StartApp, since the app keeps the settings it has read for the rest of the run.
void MoreAppsStage::Listen() {
    server_.Bind();
    serve::Serve(server_.server, site_, server_.At(""));
    server_.Listen();
    Write("MoreAppsData.json", nlohmann::json{{"MoreAppsIconLink", server_.At("/moreapps/icon")},
                                              {"MoreAppsVersionUrl", server_.At("/moreapps/version")},
                                              {"MoreAppsLink", server_.At("/moreapps/apps")},
                                              {"MoreAppsName", "Topsy"}}
                                   .dump());
}

// The kid lock has a single question, so 42 is the right answer whenever it opens. Both templates
// come from the constructor. May be called again after End, with the same data folder and
// preferences.
void MoreAppsStage::StartApp(bool fetched) {
    Start(R"(
- name: Gui
  components: [Canvas]
  children:
    - name: KidLock
      components: [GuiRect, {KidLock: {m_Panel: Panel, m_Questions: [Q], m_Answers: ["42"]}}]
      children:
        - name: Panel
          components: [GuiRect]
          children:
            - {name: QuestionText, components: [GuiRect, Text]}
            - {name: AnswerText, components: [GuiRect, Text]}
    - {use: MoreAppsIcon, name: MoreAppsIcon}
    - {use: MoreApps, name: MoreApps}
- name: System
  children:
    - {name: Elements, components: [GuiElementsManager]}
    - {name: Back, components: [BackManager]}
)");
    if (fetched) UseLocalRemoteConfig();
    // Drops the events of an earlier run, so that a test sees those of this one.
    events_.clear();
    Analytics::AnalyticsBinding::instance().onEvent.Add(
        {sink_.get(), [this](const std::string& name) { events_.push_back(name); }});
    // The instances come with the scene, so the limits can be set only after Start. No frame has
    // run yet, so they hold from the first one.
    Dialog().m_Limits.seconds = 0.5f;
    Icon().m_Limits.seconds = 0.5f;
}

void MoreAppsStage::Step1() {
    const auto started = std::chrono::steady_clock::now();
    Step();
    // Measured before the sleep, so only the app's own work counts. The value is the longest frame
    // so far; the first-start test holds it against 0.4 seconds.
    longestFrame_ = std::max<std::chrono::duration<double>>(longestFrame_, std::chrono::steady_clock::now() - started);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// Enters the digits one by one, as taps on the lock's keys would. The 20 frames let the lock act
// on them before the caller looks at the links or at whether it is still open.
void MoreAppsStage::Answer(std::string_view digits) {
    for (const char digit : digits) KidLock::Instance->AddNumber(std::string(1, digit));
    Step(20);
}

std::vector<std::string> MoreAppsStage::Blocks() {
    std::vector<std::string> names;
    for (const Ref<SceneObject>& child : At("Gui/MoreApps/Panel/Content/List").Children()) {
        // A block marked for destruction can still hang in the tree, and would make a rebuilt list
        // look doubled.
        if (!child->IsDoomed()) names.push_back(child->name);
    }
    return names;
}

}  // namespace topsy
