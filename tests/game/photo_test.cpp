/*
 * Checks a camera that prints what a separate lens sees, and a backdrop that changes its picture
 * when tapped. The lens draws into a render target, a tap on the camera starts the print, and some
 * frames later a photo with its own copy of the picture hangs in the slot. Time matters
 * throughout: the tests step a few frames to look into the middle of a change and more to see its
 * end.
 */
#include "game/objects/photo.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/objects/gravity_object.h"
#include "play_stage.h"

namespace topsy {
namespace {

// PhotoReference is the inactive model for the prints and lies beside Camera2, not under it. The
// tweens start disabled, so nothing moves before a tap.
constexpr std::string_view kStudio = R"(
- name: Camera
  at: [8, 3]
  components:
    - BoxCollider: {size: [0.8, 0.8]}
    - PhotoCamera: {m_RenderPhoto: /Studio/Film, m_CanOrder: false}
  children:
    - name: Camera2
      components:
        - TweenLocalPosition: {to: [0, -0.3], duration: 0.3, enabled: false}
        - TweenScale: {to: [1.1, 1.1, 1], duration: 0.3, enabled: false}
    - {name: Particle System, active: false}
    - name: PhotoReference
      active: false
      at: [0, -0.5]
      components:
        - BoxCollider: {size: [0.8, 0.6]}
        - ObjectBottom
        - GravityObject
      children:
        - {name: Photo, components: [SpriteRenderer: {sprite: test/square, size: [0.8, 0.6]}]}
- name: Backdrop
  at: [12, 3]
  components: [BoxCollider: {size: [2, 2]}, PhotoBackground: {m_CanOrder: false}]
  children:
    - {name: PhotoBackgroundBottom, components: [TweenLocalPosition: {duration: 0.5, enabled: false}]}
    - name: Photos
      children:
        - {name: Photo1, components: [TweenScale: {duration: 0.3, enabled: false}]}
        - {name: Photo2, active: false, components: [TweenScale: {duration: 0.3, enabled: false}]}
        - {name: Photo3, active: false, components: [TweenScale: {duration: 0.3, enabled: false}]}
        - {name: Photo4, active: false, components: [TweenScale: {duration: 0.3, enabled: false}]}
        - {name: Photo5, active: false, components: [TweenScale: {duration: 0.3, enabled: false}]}
)";

// The studio stands at x 60, far from the camera and the backdrop. A red sitter in the middle of a
// blue background lets one pixel tell who was in front of the lens and another that the background
// was drawn.
constexpr std::string_view kLens = R"(
- name: Studio
  at: [60, 3]
  children:
    - {name: Film, components: [RenderTarget: {width: 256, height: 256}]}
    - {name: Lens, at: [0, 0, -10], components: [Camera: {size: 1, background: "#0000ff", target: ../Film}]}
    - {name: Sitter, sprite: test/red}
)";

class Photos : public PlayStage {
protected:
    Photos() {
        StartPlay(kStudio, kLens);
        Step();
        // The result is dropped on purpose: sounds from the start must not count, as the first
        // test expects exactly one after its tap.
        Sounds();
    }

    static SceneObject& Thing(std::string_view path) { return At("App/Building/Floor0/" + std::string(path)); }
    void TapAt(std::string_view path) {
        Press(0, Thing(path).Position());
        Lift(0);
    }
    /// The printed photos in the slot.
    static std::vector<Ref<SceneObject>> Printed() {
        std::vector<Ref<SceneObject>> found;
        // Only the children of Camera2 are searched, so the model is not counted although its name
        // matches too. A photo that has been picked up is no longer found here.
        for (const Ref<SceneObject>& child : Thing("Camera/Camera2").Children()) {
            if (child->name.starts_with("PhotoReference")) found.push_back(child);
        }
        return found;
    }
    // Gives back the pixels by value, so the bitmap can be read without keeping the photo or its
    // sprite alive.
    static Bitmap PictureOf(SceneObject& photo) {
        const Asset<Sprite>& sprite = photo.Find("Photo")->GetComponent<SpriteRenderer>()->sprite;
        return sprite->texture->pixels(0);
    }
    static Pixel Middle(const Bitmap& picture) { return picture.At(picture.size.width / 2, picture.size.height / 2); }
};

TEST_F(Photos, APhotoShowsWhatTheLensSawWhenTheSlotCameOut) {
    TapAt("Camera");
    EXPECT_THAT(Sounds(), testing::ElementsAre("game/PhotoBlitz"));
    // Five frames after the tap there is no print yet. The sitter is changed in this gap, which
    // makes the moment of the exposure visible.
    Step(5);
    EXPECT_TRUE(Printed().empty());
    // Someone else steps in front before the print is made.
    At("Studio/Sitter").GetComponent<SpriteRenderer>()->sprite = Sprite::Load("test/square");
    Step(15);
    ASSERT_EQ(Printed().size(), 1u);
    const Bitmap picture = PictureOf(*Printed()[0]);
    // White is the new sitter. Red would mean that the picture was taken at the tap.
    EXPECT_EQ(Middle(picture), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(picture.At(1, 1), (Pixel{0, 0, 255, 255}));
    // At 120 pixels a unit, the photo shows 96 by 72 of them.
    EXPECT_LE(picture.size.width, 96);
    EXPECT_LE(picture.size.height, 72);
    // Half of 96 is the lower limit: the picture may be smaller than the area it fills, but by no
    // more than that.
    EXPECT_GE(picture.size.width, 48);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(Photos, EveryTapPrintsAnotherAndAPictureGoesWithItsPhoto) {
    TapAt("Camera");
    Step(20);
    TapAt("Camera");
    Step(20);
    ASSERT_EQ(Printed().size(), 2u);
    EXPECT_EQ(Middle(PictureOf(*Printed()[1])), (Pixel{255, 0, 0, 255}));
    // A weak pointer, so that the test does not keep the picture alive itself. It expires only if
    // the photo was the last owner; a picture held anywhere else would pile up with each tap.
    const std::weak_ptr<const Sprite> picture = Printed()[0]->Find("Photo")->GetComponent<SpriteRenderer>()->sprite;
    Destroy(Printed()[0]);
    Step();
    EXPECT_TRUE(picture.expired());
}

TEST_F(Photos, APhotoThatIsPickedUpBelongsToTheFloorAndFalls) {
    TapAt("Camera");
    Step(20);
    // Kept in a Ref because the press moves the photo to the floor, where Printed() does not look.
    const Ref<SceneObject> photo = Printed().at(0);
    Press(0, photo->Position());
    EXPECT_EQ(photo->Parent(), At("App/Building/Floor0"));
    Step(10);
    MoveTo(0, Vector3(10, 3.5f, 0), 5);
    Lift(0, 60);
    EXPECT_LT(photo->Position().y, 1);
    EXPECT_FALSE(photo->GetComponent<GravityObject>()->m_IsFalling);
}

TEST_F(Photos, TheBackdropRollsThroughItsFivePicturesAndIgnoresTapsMeanwhile) {
    // Joins the numbers of all active pictures. Two shown at once would add an extra digit, so the
    // order below also proves that one picture is visible after each change.
    const auto shown = [] {
        std::string which;
        for (int k = 1; k <= 5; ++k) {
            if (Thing("Backdrop/Photos/Photo" + std::to_string(k)).IsActiveSelf()) which += std::to_string(k);
        }
        return which;
    };
    std::string order;
    for (int tap = 0; tap < 5; ++tap) {
        TapAt("Backdrop");
        Step(10);
        // This tap comes 10 frames into the change and must do nothing. If it counted, the
        // backdrop would move on by two and the order would not read 23451, which goes from
        // picture 1 to 2 and wraps from 5 back to 1.
        TapAt("Backdrop");
        Step(50);
        order += shown();
    }
    EXPECT_EQ(order, "23451");
    std::vector<std::string> heard = Sounds();
    EXPECT_EQ(heard.size(), 5u) << "no sound for a tap during a change";
    // Picture 1 has been hidden and shown again by now, so its scale must have returned to full
    // size.
    EXPECT_THAT(Thing("Backdrop/Photos/Photo1").LocalScale(), IsNear(Vector3(1)));
    EXPECT_THAT(Thing("Backdrop/PhotoBackgroundBottom").LocalPosition(), IsNear(PhotoBackground::kBarDown));
}

}  // namespace
}  // namespace topsy
