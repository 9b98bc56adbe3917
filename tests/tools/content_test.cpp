#include "app/app_setup.h"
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

}  // namespace
}  // namespace topsy
