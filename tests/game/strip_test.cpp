/*
 * Checks the strip at the bottom of the screen that holds a row of characters: opening and closing
 * it, scrolling it, and moving characters between it and the building. The fixture joins a world,
 * the interface and the strip with Ana, Ben and Cy into one scene, and each test starts it with
 * the panel closed. The strip has a camera of its own, so fingers on it are given in screen pixels
 * through driver_, while fingers in the building use world positions. Waits follow the tweens: 0.3
 * s is 15 steps, so 20 steps see a move to its end.
 */
#include "character_stage.h"
#include "engine/host/application.h"
#include "engine/storage/preferences.h"
#include "game/core/building/camera_controll.h"

namespace topsy {
namespace {

constexpr std::string_view kGui = R"(
- name: GUI
  children:
    - name: Selection
      children:
        - name: Dock
          children:
            - name: Button
              components: [TweenAnchorPosition: {duration: 0.3, enabled: false}]
              children:
                - name: Tip
                  components: [UITip, TweenScale: {duration: 0.2, enabled: false}]
    - name: UD
      children:
        - name: Dock
          children:
            - {name: Up, components: [TweenAnchorPosition: {duration: 0.3, enabled: false}]}
            - {name: Down, components: [TweenAnchorPosition: {duration: 0.3, enabled: false}]}
- name: CharSelection
  at: [6, -40]
  components:
    - CharSelectionRefactor: {m_CharactersInGUI: [Rig/Ana, Rig/Ben, Rig/Cy], m_OpenedHeight: 2.7, m_ClosedHeight: 7}
  children:
    - name: Rig
      active: false
      children:
        - name: Camera
          at: [0, 7, -10]
          components:
            - Camera: {size: 3, order: 1}
            - TweenPositionY_NoOrder: {duration: 0.3, enabled: false, ignoreTimeScale: false}
)";

class Strip : public CharacterStage {
protected:
    // The first step is kept apart in LoadStrip's caller, so that a test can change something
    // before any component has run.
    void StartStrip(std::string_view world = Kid("Walker", 10)) {
        LoadStrip(world);
        Step();
    }
    /// Everything but the first frame.
    void LoadStrip(std::string_view world = Kid("Walker", 10)) {
        // The three characters are appended as text indented by eight spaces, which makes them
        // siblings of the Camera under Rig. This works as long as kGui ends inside Rig's list of
        // children.
        std::string extra(kGui);
        for (const char* name : {"Ana", "Ben", "Cy"}) {
            extra += fmt::format("        - {{use: test/Kid, name: {}, set: {{Character.m_InGUI: true}}}}\n", name);
        }
        StartPlay(world, std::string(R"(
- name: Managers
  components: [ClothesManager, CharRepositioning]
)") + extra);
        // The interface is loaded at the top of the scene and is moved under App here; Anchor()
        // looks for it there.
        World::Find("GUI")->SetParent(World::Find("App"));
        App::Instance->m_Reposition = World::Find("Managers")->GetComponent<CharRepositioning>();
    }
    static CharSelectionRefactor& Panel() { return *CharSelectionRefactor::Instance; }
    static Character& InStrip(std::string_view name) {
        return *World::Find("CharSelection/Rig/" + std::string(name))->GetComponent<Character>();
    }
    static Vector3 Anchor(std::string_view path) {
        return World::Find("App/GUI/" + std::string(path))->LocalPosition();
    }
    /// A pixel of the strip, `share` of the screen's height from the bottom.
    static Vector2 StripPixel(float x, float share) {
        return {x, share * static_cast<float>(Application::ScreenSize().height)};
    }
    void Open() {
        Panel().TogglePanel();
        Step(20);
    }
};

TEST_F(Strip, OpeningLiftsTheButtonAndTheArrowsAndClosingLowersThem) {
    StartStrip();
    Step(20);
    // The starting height matters below: button and arrows all rise by the same 372, here from
    // 87.5 to 459.5.
    EXPECT_THAT(Anchor("Selection/Dock/Button"), IsNear(Vector3(94.5f, 87.5f, 0)));
    Open();
    EXPECT_TRUE(Panel().IsOpened());
    EXPECT_TRUE(World::Find("CharSelection/Rig")->IsActiveSelf());
    EXPECT_THAT(Anchor("Selection/Dock/Button"), IsNear(Vector3(94.5f, 459.5f, 0)));
    EXPECT_THAT(Anchor("UD/Dock/Up"), IsNear(Vector3(-80, 588, 0)));
    EXPECT_THAT(Anchor("UD/Dock/Down"), IsNear(Vector3(-80, 466, 0)));
    EXPECT_NEAR(World::Find("CharSelection/Rig/Camera")->LocalPosition().y, 2.7f, 1e-3f);
    Panel().Close();
    Step(20);
    EXPECT_THAT(Anchor("UD/Dock/Up"), IsNear(Vector3(-80, 216, 0)));
    EXPECT_THAT(Anchor("UD/Dock/Down"), IsNear(Vector3(-80, 94, 0)));
    EXPECT_FALSE(World::Find("CharSelection/Rig")->IsActiveSelf()) << "closed, the row sleeps";
}

// The strip closes about 10 s after the last hold. 600 steps are 12 s, yet holding Ben keeps it
// open; after he is let go it is open at 9.6 s and closed at 10.2 s.
TEST_F(Strip, ItClosesByItselfUnlessACharacterInItIsHeld) {
    StartStrip();
    Open();
    InStrip("Ben").SetPressed(true);
    Step(600);
    EXPECT_TRUE(Panel().IsOpened());
    InStrip("Ben").SetPressed(false);
    Step(480);
    EXPECT_TRUE(Panel().IsOpened());
    Step(30);
    EXPECT_FALSE(Panel().IsOpened());
}

// Slots are 1.5 apart, with the third at -2. The camera's centre may go from h to 1.5 * count + 2
// - h, where h is half the width it shows: for three characters the right end is 6.5 - h, for
// thirteen 21.5 - h.
TEST_F(Strip, TheRowSitsInSlotsAndTheCameraStaysWithinIt) {
    StartStrip();
    Open();
    EXPECT_THAT(InStrip("Cy").Object().LocalPosition(), IsNear(Vector3(-2, -0.1f, 0)));
    EXPECT_THAT(InStrip("Cy").Object().LocalScale(), IsNear(Vector3(2.5f)));
    const float h = 3 * Application::ScreenRatio();
    EXPECT_NEAR(Panel().LimitPosition({-50, 0, 0}).x, 1.5f * 3 + 2 - h, 1e-4f) << "a short row keeps to its right end";
    // The same character is repeated, since the limits depend on the length of the row and not on
    // who is in it.
    for (int i = 0; i < 10; ++i) Panel().m_CharactersInGUI.push_back(Panel().m_CharactersInGUI.front());
    EXPECT_NEAR(Panel().LimitPosition({-50, 0, 0}).x, h, 1e-4f);
    EXPECT_NEAR(Panel().LimitPosition({50, 0, 0}).x, 1.5f * 13 + 2 - h, 1e-4f);
}

TEST_F(Strip, AScrollThatStartsAboveTheStripMovesNothing) {
    StartStrip();
    // 15 entries make the row about 24.5 wide, which leaves the camera room to scroll.
    for (int i = 0; i < 12; ++i) Panel().m_CharactersInGUI.push_back(Panel().m_CharactersInGUI.front());
    Open();
    SceneObject& camera = *World::Find("CharSelection/Rig/Camera");
    const float x = camera.Position().x;
    // The swipe above the strip comes first, so that the camera can still be compared with its
    // starting place. Both swipes go 400 pixels to the left, in ten moves of 40.
    for (const float share : {0.6f, 0.15f}) {
        driver_->Down(0, StripPixel(600, share));
        Step();
        for (int i = 1; i <= 10; ++i) {
            driver_->Move(0, StripPixel(600.0f - 40 * i, share));
            Step();
        }
        driver_->Up(0);
        Step();
        if (share > 0.3f) {
            EXPECT_EQ(camera.Position().x, x);
        }
    }
    EXPECT_GT(camera.Position().x, x + 1) << "a swipe to the left scrolls the row to the right";
    const float flung = camera.Position().x;
    // The lift leaves some power behind, which moves the camera on and fades below 0.01 within 1.2
    // s.
    EXPECT_GT(Panel().m_DragPower, 0.01f);
    Step(60);
    EXPECT_LT(Panel().m_DragPower, 0.01f);
    EXPECT_GE(camera.Position().x, flung) << "the fling coasts on";
}

TEST_F(Strip, ACharacterTakenOutBelongsToTheFloorWithWhatItWears) {
    StartStrip();
    Open();
    Character& ben = InStrip("Ben");
    // The hat hangs under the head, some levels below the character, to show that the new floor
    // reaches what is carried and not just the character.
    SceneObject& hat = *SceneObject::Create("Hat", ben.Object().Find(kHead));
    hat.AddComponent<MountRefactor>();
    // The view has to be on floor 2 before Ben is taken out, because he joins the floor that is
    // being shown.
    App::Instance->m_Camera->FastElevatorSwitch(2);
    Step();
    Panel().MoveCharactersToGame(ben, Vector3(0));
    Step(20);
    EXPECT_EQ(ben.Object().Parent(), World::Find("App/Building/Floor2"));
    EXPECT_EQ(ben.GetFloor(), 2);
    EXPECT_EQ(hat.GetComponent<MountRefactor>()->GetFloor(), 2) << "it gives its floor to all it carries";
    EXPECT_FALSE(ben.m_InGUI);
    EXPECT_TRUE(ben.m_UseGravity);
    EXPECT_THAT(ben.Object().LocalScale(), IsNear(Vector3(3.92f)));
    ASSERT_EQ(Panel().m_CharactersInGUI.size(), 2u);
    Step(50);
    // Cy moves up from the third slot to the second, from -2 to -3.5.
    EXPECT_THAT(InStrip("Cy").Object().LocalPosition(), IsNear(Vector3(-3.5f, -0.1f, 0))) << "the others close up";
}

TEST_F(Strip, ACharacterDraggedDownIntoTheOpenStripJoinsTheRow) {
    StartStrip();
    Character& walker = KidOf("Walker");
    // The same drag is tried twice. With the strip closed this spot belongs to the building, with
    // it open the same height lies in the strip.
    Press(0, {10, 2.5f, 0});
    MoveTo(0, {10.5f, 2.6f, 0}, 5);
    EXPECT_FALSE(walker.m_InGUI) << "with the strip closed it stays in the building";
    Lift(0, 30);
    Open();
    Press(0, {10, 2.5f, 0});
    MoveTo(0, {10.2f, 2.5f, 0}, 3);
    EXPECT_TRUE(walker.m_InGUI);
    EXPECT_EQ(walker.Object().Parent(), World::Find("CharSelection/Rig"));
    EXPECT_EQ(Panel().m_CharactersInGUI.size(), 4u);
    Lift(0, 30);
    EXPECT_THAT(walker.Object().LocalScale(), IsNear(Vector3(2.5f)));
    EXPECT_FALSE(walker.m_UseGravity);
    // The list has to follow the order on the screen from left to right, so a newcomer is inserted
    // by its x and not put at the end.
    const auto& row = Panel().m_CharactersInGUI;
    EXPECT_TRUE(std::ranges::is_sorted(row, {}, [](const Ref<Character>& c) { return c->Object().Position().x; }));
}

TEST_F(Strip, ACharacterPulledUpOutOfTheStripGoesIntoTheBuilding) {
    StartStrip();
    Open();
    Character& ana = InStrip("Ana");
    // The character is drawn by the strip's camera, so that camera has to turn its place into a
    // pixel. The building's view would give a different one.
    const Vector2 feet = Panel().m_Camera->WorldToScreen(ana.Object().Position() + Vector3(-0.3f, 1, 0));
    driver_->Down(0, feet);
    Step(3);
    // 30 pixels sideways are not enough to take Ana out; the climb that follows reaches 400 pixels
    // and does.
    driver_->Move(0, feet + Vector2(30, 0));
    Step(3);
    EXPECT_TRUE(ana.m_InGUI) << "sideways it stays in its slot";
    EXPECT_FALSE(ana.m_MovedToGame);
    for (int i = 1; i <= 10; ++i) {
        driver_->Move(0, feet + Vector2(30, 40.0f * i));
        Step();
    }
    EXPECT_FALSE(ana.m_InGUI);
    EXPECT_EQ(ana.Object().Parent(), World::Find("App/Building/Floor0"));
    driver_->Up(0);
    Step(40);
    EXPECT_THAT(ana.Object().LocalScale(), IsNear(Vector3(3.92f)));
}

TEST_F(Strip, CharactersThatLandAtOneDepthAreSpacedApart) {
    StartWith(Kid("A", 8) + Kid("B", 10) + Kid("C", 12));
    for (const char* name : {"A", "B", "C"}) {
        SceneObject& kid = KidOf(name).Object();
        // All three get the depth -3, with just their x left to tell them apart.
        kid.SetPosition({kid.Position().x, kid.Position().y, -3});
    }
    CharRepositioning::Get()->RepositionCharacters();
    // The characters are moved apart in steps of 0.125: A by one step, B by two, while C stays at
    // -3.
    EXPECT_NEAR(KidOf("A").Object().Position().z, -3.125f, 1e-4f);
    EXPECT_NEAR(KidOf("B").Object().Position().z, -3.25f, 1e-4f);
    EXPECT_NEAR(KidOf("C").Object().Position().z, -3, 1e-4f) << "the last keeps its depth";
}

TEST_F(Strip, TheHintNeverShowsAgainOnceTheButtonWasPressed) {
    StartStrip();
    SceneObject& tip = *World::Find("App/GUI/Selection/Dock/Button/Tip");
    EXPECT_TRUE(tip.IsActiveSelf());
    tip.GetComponent<UITip>()->SetClicked();
    // 0.4 s covers the 0.2 s tween that shrinks the hint before it is hidden.
    Step(20);
    EXPECT_FALSE(tip.IsActiveSelf());
    EXPECT_TRUE(UITip::IsClicked());

    // Loaded without its first step, so that the stored preference is in place when the hint
    // starts; set any later, the hint would already have started without it.
    LoadStrip();
    Preferences::SetInt(UITip::kKey, 1);
    Step();
    EXPECT_FALSE(World::Find("App/GUI/Selection/Dock/Button/Tip")->IsActiveSelf());
}

}  // namespace
}  // namespace topsy
