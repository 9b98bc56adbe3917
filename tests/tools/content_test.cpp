/*
 * Checks the shipped templates, scenes and example files against the rules that the game relies on
 * but that no single file can show. Most tests use the app that the fixture starts; the counter
 * test replaces it with the game alone. Objects are built or visited, then their places, sizes and
 * components are compared with fixed limits. The last test needs no scene and reads the examples
 * straight from the resources folder.
 */
#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "app/app_setup.h"
#include "engine/gui/button.h"
#include "engine/gui/canvas.h"
#include "engine/gui/graphic.h"
#include "engine/physics/collider.h"
#include "engine/render/graphics.h"
#include "engine/scene/instantiate.h"
#include "engine/storage/files.h"
#include "monetization/ads/ads_config.h"
#include "support/game_alone.h"
#include "support/picture.h"
#include "support/stage.h"

namespace topsy {
namespace {

using namespace testing;

class ShippedContent : public Stage {
protected:
    ShippedContent() { driver_.emplace(TopsyTower()); }
};

TEST_F(ShippedContent, EveryTemplateBuildsByItself) {
    const Ref<SceneObject> shelf = SceneObject::Create("Shelf");
    // The parent is inactive before anything is put below it, so the templates are built without
    // their components waking and affecting one another.
    shelf->SetActive(false);
    const std::vector<std::string> files = Resources::List("templates");
    EXPECT_THAT(files, Not(IsEmpty()));
    for (const std::string& file : files) {
        // The name for loading is what follows the first slash: "templates/gui/Splash" becomes
        // "gui/Splash".
        EXPECT_TRUE(Instantiate(Resources::Load<Template>(file.substr(file.find('/') + 1)), {.parent = shelf})) << file;
    }
}

TEST_F(ShippedContent, FillsTheScreenAtEveryShape) {
    // At 300 pixels high these are 4:3, 16:9 and 21:9.
    for (const int width : {400, 533, 700}) {
        driver_->Host().Resize({width, 300});
        Step(10);
        // Not one pixel may be pure black, so the shipped pictures may not use that colour
        // themselves where it would be visible here.
        EXPECT_EQ(CountPixels(Graphics::Screenshot(), [](Pixel pixel) { return pixel == kBlack; }), 0) << width;
    }
}

TEST_F(ShippedContent, CountersAreThinSolidBoxesAtTheDepthOfWhatIsPutOnThem) {
    // Replaces the driver that the constructor made, which ends that run before this one's world
    // is visited.
    driver_.emplace(GameAlone());
    Step(1);

    constexpr int kCounter = 9;  // as named in layers.yaml
    int counters = 0;
    World::Visit(Include::InactiveToo, [&](SceneObject& object) {
        if (object.Layer() != kCounter) return;
        ++counters;
        const Ref<BoxCollider> box = object.GetComponent<BoxCollider>();
        // Inside the lambda a failed assertion leaves only this call; the visit goes on with the
        // next object, and the later lines are spared a null box.
        ASSERT_TRUE(box) << object.Path();
        EXPECT_FALSE(box->IsZone()) << object.Path();
        EXPECT_NEAR(object.Position().z, 0, 1e-4f) << object.Path();
        EXPECT_LE(box->Bounds().height, 0.2f) << object.Path();
        EXPECT_GE(box->Bounds().width, 0.5f) << object.Path();
    });
    EXPECT_GT(counters, 0);
}

// The title screen's floor buttons are drawn in one file and the tower's windows in another; each button must lie
// over the opening of its own room's window, seen by the title screen's camera of size 3 at the origin.
TEST_F(ShippedContent, TheFloorButtonsLieOverTheirWindows) {
    const Ref<SceneObject> tower = Instantiate(Resources::Load<Template>("intro/Tower"));
    const Ref<SceneObject> canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    const Ref<SceneObject> buttons = Instantiate(Resources::Load<Template>("intro/FloorButtons"), {.parent = canvas});
    // A camera of size 3 sees 6 world units from bottom to top, and the canvas height spans the
    // same screen, so this many canvas units make one world unit.
    constexpr float kUnitsPerWorldUnit = Canvas::kHeight / 6;
    // A tower object's origin is at the window's sill, and the button is centred on the opening,
    // 0.3 world units higher.
    constexpr float kSillToMiddle = 0.3f;

    // Starts lower than any button on the screen, so that the first floor passes the comparison.
    float below = -Canvas::kHeight;
    for (int floor = 0; floor < 4; ++floor) {
        const std::string left = fmt::format("Floor{}Left", floor);
        const std::string right = fmt::format("Floor{}Right", floor);
        for (const std::string& name : {left, right}) {
            const Ref<SceneObject> button = buttons->Find(name);
            ASSERT_TRUE(button) << name;
            EXPECT_TRUE(button->GetComponent<Button>()) << name;
            EXPECT_TRUE(button->GetComponent<Image>()->sprite) << name;
            const Vector2 size = button->GetComponent<GuiRect>()->Area().Size();
            EXPECT_GE(std::min(size.x, size.y), 0.11f * Canvas::kHeight) << name;

            const Vector2 opening = Vector2(tower->Find("Building/" + name)->Position()) + Vector2(0, kSillToMiddle);
            // The button's place is turned into world units before comparing, because the tower is
            // measured in those.
            EXPECT_THAT(Vector2(button->Position()) / kUnitsPerWorldUnit, IsNear(opening)) << name;
        }
        const float y = buttons->Find(left)->Position().y;
        // Floors must rise with their numbers, each strictly above the one before it.
        EXPECT_GT(y, below) << floor;
        EXPECT_LT(buttons->Find(left)->Position().x, buttons->Find(right)->Position().x) << floor;
        below = y;
    }
}

// The examples hand the game a remote configuration, as a server's answer or as defaults, and each must be one that
// the ads manager can read.
TEST_F(ShippedContent, EveryExampleConfigurationHasAdsThatCanBeRead) {
    const std::filesystem::path examples = BundledResources().back() / "examples";
    // Understands two layouts: the setting as a direct member, or a list under m_Data whose
    // entries hold Key and StringValue. A file with neither gives nothing and is passed over.
    const auto adsOf = [](const nlohmann::json& file) -> std::optional<std::string> {
        if (file.contains("AdsPriority")) return file["AdsPriority"].get<std::string>();
        for (const auto& entry : file.value("m_Data", nlohmann::json::array())) {
            if (entry["Key"] == "AdsPriority") return entry["StringValue"].get<std::string>();
        }
        return std::nullopt;
    };
    int seen = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(examples)) {
        if (file.path().extension() != ".json") continue;
        const auto text = ReadFile(file.path());
        ASSERT_TRUE(text) << file.path();
        // With exceptions turned off, broken JSON gives a discarded value, which is not an object
        // and is therefore skipped by the next lines.
        const nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
        const auto ads = parsed.is_object() ? adsOf(parsed) : std::nullopt;
        if (!ads) continue;
        ++seen;
        EXPECT_TRUE(ads::Config::Parse(*ads).isSome()) << file.path();
    }
    // The exact count catches an example that has become unreadable or lost its setting, as the
    // loop would skip it silently.
    EXPECT_EQ(seen, 3) << "the ads, more-apps and remote-config examples";
}

}  // namespace
}  // namespace topsy
