#include <cstdlib>

#include "engine/render/graphics.h"
#include "engine/storage/files.h"
#include "play.h"

namespace topsy {
namespace {

class SalonToolsPlay : public Play {
protected:
    void SetUp() override { EnterFloor(2, true); }
    static std::string Salon(std::string_view path) { return "App/Building/Floor2/Salon/" + std::string(path); }
    void Shot(const char* variable) {
        if (const char* picture = std::getenv(variable)) {
            (void)WriteFileAtomically(picture, Graphics::Screenshot().EncodePng());
        }
    }
};

TEST_F(SalonToolsPlay, TheHoodComesDownAtATapAndGoesUpAtTheNext) {
    const Ref<SceneObject> hood = Find(Salon("DryerChair/Hood"));
    ASSERT_TRUE(hood);
    const float up = WorldOf(hood).y;
    Shot("TOPSY_SALON_SHOT");
    Tap(Salon("DryerChair/Hood"));
    Wait(1);
    EXPECT_NEAR(WorldOf(hood).y, up - 0.55f, 0.01f);
    Tap(Salon("DryerChair/Hood"));
    Wait(1);
    EXPECT_NEAR(WorldOf(hood).y, up, 0.01f);
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

TEST_F(SalonToolsPlay, ToolsSoundWhileAFingerHoldsThem) {
    const Ref<SceneObject> perfume = Find(Salon("Perfume"));
    const Vector2 at = Reach(perfume);
    Heard();
    driver_->Down(0, at);
    Wait(0.3f);
    driver_->Move(0, at + Vector2(-60, 40));
    Wait(0.3f);
    EXPECT_THAT(Heard(), testing::Contains("game/Spray"));
    driver_->Up(0);
    Wait(1.5f);
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

}  // namespace
}  // namespace topsy
