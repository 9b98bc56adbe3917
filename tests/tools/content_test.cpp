#include "app/app_setup.h"
#include "engine/physics/collider.h"
#include "engine/render/graphics.h"
#include "engine/scene/instantiate.h"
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
    shelf->SetActive(false);
    const std::vector<std::string> files = Resources::List("templates");
    EXPECT_THAT(files, Not(IsEmpty()));
    for (const std::string& file : files) {
        EXPECT_TRUE(Instantiate(Resources::Load<Template>(file.substr(file.find('/') + 1)), {.parent = shelf})) << file;
    }
}

TEST_F(ShippedContent, FillsTheScreenAtEveryShape) {
    for (const int width : {400, 533, 700}) {
        driver_->Host().Resize({width, 300});
        Step(10);
        EXPECT_EQ(CountPixels(Graphics::Screenshot(), [](Pixel pixel) { return pixel == kBlack; }), 0) << width;
    }
}

TEST_F(ShippedContent, CountersAreThinSolidBoxesAtTheDepthOfWhatIsPutOnThem) {
    AppSetup game = TopsyTower();
    game.firstScene = "Game";
    driver_.emplace(game);
    Step(1);

    constexpr int kCounter = 9;  // as named in layers.yaml
    int counters = 0;
    World::Visit(Include::InactiveToo, [&](SceneObject& object) {
        if (object.Layer() != kCounter) return;
        ++counters;
        const Ref<BoxCollider> box = object.GetComponent<BoxCollider>();
        ASSERT_TRUE(box) << object.Path();
        EXPECT_FALSE(box->IsZone()) << object.Path();
        EXPECT_NEAR(object.Position().z, 0, 1e-4f) << object.Path();
        EXPECT_LE(box->Bounds().height, 0.2f) << object.Path();
        EXPECT_GE(box->Bounds().width, 0.5f) << object.Path();
    });
    EXPECT_GT(counters, 0);
}

}  // namespace
}  // namespace topsy
