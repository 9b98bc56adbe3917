/*
 * Checks how gifts are dealt to the floors of a building, and how one is opened by a tap. Begin
 * makes an Init whose callback only notes the gift's name and the floor, so the tests read given_
 * in place of looking for objects. Gifts come about a second after a floor is asked for, so the
 * checks first step past that wait at 0.02 seconds a frame.
 */
#include "game/core/events/xmas_gifts.h"

#include "engine/scene/world.h"
#include "game/core/building/floor.h"
#include "play_stage.h"

namespace topsy {
namespace {

/// Three floors: the first with three gift places, the second with one, the third with none.
class XmasGiftsTest : public PlayStage {
protected:
    void SetUp() override {
        // The templates are written before play starts, since the event in the scene names them in
        // _gifts.
        for (int i = 0; i < 5; ++i) {
            Write(fmt::format("templates/Gift{}.yaml", i), fmt::format("name: Gift{}\n", i));
        }
        StartPlay("[]", R"(
- name: Event
  components:
    - XmasGiftsEvent: {_giftCameraPositionsParent: Drops, _giftCameraPositions: [Drops/A, Drops/B], _gifts: [Gift0, Gift1, Gift2, Gift3, Gift4]}
  children:
    - {name: Drops, children: [{name: A, at: [-1, 2]}, {name: B, at: [1, 2]}]}
- name: F0
  components: [{Floor: {_xmasGiftsPositions: [P1, P2, P3]}}]
  children: [{name: P1, at: [1, 1]}, {name: P2, at: [2, 1]}, {name: P3, at: [3, 1]}]
- name: F1
  components: [{Floor: {_xmasGiftsPositions: [Only]}}]
  children: [{name: Only, at: [5, 7.5]}]
- {name: F2, components: [Floor]}
)");
        floors_ = {The<Floor>("F0"), The<Floor>("F1"), The<Floor>("F2")};
    }

    std::shared_ptr<XmasGiftsEvent::Init> Begin() {
        return std::make_shared<XmasGiftsEvent::Init>(The<XmasGiftsEvent>("Event"), The<Camera>("Rig/Main Camera"),
                                                      floors_, [this](Ref<SceneObject> gift, Vector3, int floor) {
                                                          given_.push_back({gift->name, floor});
                                                      });
    }

    std::vector<Ref<Floor>> floors_;
    std::vector<std::pair<std::string, int>> given_;
};

TEST_F(XmasGiftsTest, ThreeOnTheFirstFloorThenTwoWhereThereArePlacesAndNoneWhenThePileIsEmpty) {
    const auto init = Begin();
    // Held as a Ref because Drops is moved under the camera, after which its path is no longer
    // this one.
    const Ref<SceneObject> drops = World::Find("Event/Drops");
    init->SpawnInitialGifts(0).Forget();
    Step(10);
    EXPECT_TRUE(given_.empty()) << "a second later";
    Step(45);
    ASSERT_EQ(given_.size(), 3u);
    EXPECT_EQ(drops->Parent().Get(), &At("Rig/Main Camera"));

    init->FloorChanged(0).Forget();  // given already
    // Of five gifts three are out, so two are left in the pile. Both are taken for this floor but
    // only one finds a place, which makes four given and leaves none for floor 2.
    init->FloorChanged(1).Forget();
    Step(55);
    ASSERT_EQ(given_.size(), 4u) << "one place: the second gift leaves the pile ungiven";
    EXPECT_EQ(given_.back().second, 1);
    EXPECT_TRUE(init->giftStack.empty());
    init->FloorChanged(2).Forget();
    Step(55);
    EXPECT_EQ(given_.size(), 4u);

    std::set<std::string> names;
    for (const auto& [name, floor] : given_) names.insert(name);
    EXPECT_EQ(names.size(), 4u) << "no gift repeats";
}

TEST_F(XmasGiftsTest, ADropWaitingWhenTheBuildingGoesAwayEndsQuietly) {
    auto init = Begin();
    init->FloorChanged(1).Forget();
    Step(5);
    // 0.1 seconds into the wait the test gives up its Init and the event is destroyed; the 60
    // frames after that reach past the moment of the drop.
    init.reset();
    DestroyNow(Ref<SceneObject>(At("Event")));
    Step(60);
    EXPECT_TRUE(given_.empty());
}

TEST_F(XmasGiftsTest, ATapOpensAGiftAndLeavesItsContentsWhereTheyWere) {
    Write("templates/Present.yaml", R"(
components:
  - {BoxCollider: {size: [0.6, 0.6], offset: [0, 0.3]}}
  - {XmasGiftOpen: {gifts: [Toy]}}
children:
  - {name: Toy, at: [0.1, 0.2], active: false}
)");
    const Ref<SceneObject> present = Instantiate(
        Resources::Load<Template>("Present"), {.parent = At("App/Building/Floor0"), .position = Vector3(3, 0.5f, 0)});
    Step();
    Press(0, {3, 0.8f, 0});
    Lift(0);
    Step(30);
    EXPECT_FALSE(present);
    // The toy moves up to the present's parent, or it would be destroyed along with the present.
    // Its x stays 3 + 0.1.
    const Ref<SceneObject> toy = World::Find("App/Building/Floor0/Toy");
    ASSERT_TRUE(toy);
    EXPECT_TRUE(toy->IsActive());
    EXPECT_NEAR(toy->Position().x, 3.1f, 0.01f);
    EXPECT_THAT(Sounds(), testing::Contains("game/GiftBoxPopUp"));
}

}  // namespace
}  // namespace topsy
