/*
 * Sends text commands to a driver running a small scene and checks the JSON that comes back. The
 * scene holds a component that reacts to touches with random numbers, a log line and new objects,
 * so that input, seed and fields all leave traces in the status hash. Commands take effect in the
 * order they are sent, and time passes only through those that step frames.
 */
#include <nlohmann/json.hpp>

#include "drive/commands.h"
#include "drive/inspect.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/instantiate.h"
#include "engine/storage/files.h"
#include "support/picture.h"
#include "support/stage.h"

namespace topsy {
namespace {

using namespace testing;

/// Leaves a copy of its model near each new touch, for a while.
class Sower final : public Component {
public:
    Ref<SceneObject> model;
    float spread = 0.1f;
    // The fields named here are the ones the objects command reports, as the test of fields shows
    // for model and spread.
    COMPONENT(Sower, Component, model, spread)

    void OnFrame() override {
        for (const Touch& touch : Input::Touches()) {
            // A finger that stays down or moves is ignored, so one touch sows one copy.
            if (touch.phase != TouchPhase::Began) continue;
            const Vector3 place = Camera::Main()->ScreenToWorld(touch.position) + Random::Range(0.0f, spread);
            // Place and lifetime both come from the random numbers, so a different seed changes
            // the world even with the same touches.
            Destroy(Instantiate(model, {.position = place}), Random::Range(1.0f, 2.0f));
            EngineLog::Info("sown");
        }
    }
};

class Commands : public Stage {
protected:
    Commands() {
        // The scene text names Sower, so the class has to be registered before a scene is started.
        Register<Sower>();
        options_.size = {400, 300};
    }

    void StartGarden() {
        // Seed, Leaf and Buried overlap on the screen at different depths, and Away is far outside
        // it. These cover the cases of a finger reaching an object partly, not at all, or being
        // unable to because it is out of view.
        Start(R"(
- {name: Camera, tag: MainCamera, at: [0, 0, -10], components: [Camera, Sower: {model: /Seed}]}
- {name: Seed, at: [-2, 0], sprite: test/red, components: [BoxCollider, AudioSource: {clip: test/Ding, autoplay: true}]}
- {name: Leaf, at: [-2.3, 0, -1], components: [BoxCollider]}
- {name: Buried, at: [-2.3, 0, 1], components: [CircleCollider]}
- {name: Away, at: [20, 0], components: [CircleCollider]}
- name: Gui
  components: [Canvas]
  children:
    - {name: Home, at: [310, 0], components: [Button], children: [{name: Face, components: [Image: {sprite: test/disc}]}]}
)");
    }

    // Parsing throws on an answer that isn't valid JSON, so every use checks the format as well.
    Json Ask(const std::string& line) { return Json::parse(Answer(*driver_, line)); }
};

TEST_F(Commands, TheSameSeedAndTouchesGiveTheSameHash) {
    // Starts the scene afresh each time, so that runs can be compared from the same beginning.
    const auto play = [&](std::uint64_t seed, const char* touch) {
        options_.seed = seed;
        StartGarden();
        for (const char* line : {touch, "up 4", "step 30", "pause", "step 5", "resume", "down 1 9 9", "step 10"}) {
            EXPECT_EQ(Ask(line), Json({{"ok", true}})) << line;
        }
        return Ask("status");
    };
    const Json first = play(1, "down 4 100 100");
    // The 5 steps while paused don't count: 30 + 10 = 40 frames. The scene has 8 objects, and the
    // two touches add a copy each, which makes 10.
    EXPECT_EQ(std::tuple(first["frame"], first["objects"], first["errors"]), std::tuple(40, 10, 0));
    EXPECT_NE(play(2, "down 4 100 100")["hash"], first["hash"]);
    EXPECT_NE(play(1, "down 4 101 100")["hash"], first["hash"]);
    EXPECT_EQ(play(1, "down 4 100 100"), first);

    // No frame passes here, so the changed field alone must alter the hash.
    The<Sower>("Camera").spread = 0.2f;
    EXPECT_NE(Ask("status")["hash"], first["hash"]);
}

TEST_F(Commands, ObjectsTellTheirFieldsAndWhereAFingerReachesThem) {
    StartGarden();
    const Json colliders = Ask("objects Collider")["objects"];
    ASSERT_EQ(colliders.size(), 4u);
    const Json& seed = colliders[0];
    // The view shows 6 units in 300 pixels, 50 to a unit, so x = -2 lies 100 pixels left of the
    // middle at 200.
    EXPECT_EQ(seed["screen"], Json({100, 150}));
    // Leaf is nearer to the camera and hides the seed's centre and left part. The reported touch
    // has to move right, to where the seed is still uncovered.
    EXPECT_THAT(seed["touch"][0].get<float>(), AllOf(Gt(110), Lt(125)));
    // Buried lies behind the seed and the leaf, so no point of it can be touched.
    EXPECT_EQ(colliders[2]["touch"], nullptr);
    // Away projects to 200 + 20 * 50 = 1200, outside a screen 400 wide; its place is still told,
    // but no touch.
    EXPECT_EQ(std::pair(colliders[3]["screen"], colliders[3]["touch"]), std::pair(Json({1200, 150}), Json()));
    EXPECT_EQ(Ask("objects Button")["objects"][0]["touch"], Json({275, 150}));

    // Index 1, because the camera component comes first on that object. The reference to the model
    // is reported as the id of the object it points to.
    EXPECT_EQ(Ask("objects Sower")["objects"][0]["components"][1],
              Json({{"class", "Sower"}, {"enabled", true}, {"fields", {{"model", seed["id"]}, {"spread", 0.1}}}}));
}

TEST_F(Commands, ShowWhatWasLoggedPlayedAndDrawn) {
    StartGarden();
    Tap({300, 250});
    EXPECT_EQ(Ask("log")["lines"], Json({"Info: sown [Camera (Sower)]"}));
    // One sound is from the seed in the scene, the other from the copy that the tap made, which
    // plays by itself as well.
    EXPECT_EQ(Ask("sounds")["sounds"], Json({"test/Ding", "test/Ding"}));
    // Asking empties the list, so a second question tells only what was played since.
    EXPECT_EQ(Ask("sounds")["sounds"], Json::array());

    const auto file = folder_.Path() / "a shot.png";
    // The name contains a space on purpose: everything after the command word belongs to the path.
    EXPECT_EQ(Ask("shot " + file.string())["ok"], true);
    EXPECT_EQ(PixelAt(Bitmap::DecodePng(ReadFile(file).value()).value(), {300, 250}), kRed);
    EXPECT_EQ(Ask("bench 3")["draw_calls"], 1);
}

TEST_F(Commands, ABadLineIsRefusedWhole) {
    StartGarden();
    for (const char* line : {"", "fly", "step", "step -1", "step 1.5", "step 5 6", "down 0 1", "down 0 nan 1", "up x",
                             "shot", "shot /proc/none/x.png", "bench 0", "\xff"}) {
        const Json answer = Ask(line);
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_TRUE(answer["error"].is_string());
    }
    // A refused line may not run in part: "step 5 6" must not advance 5 frames before its extra
    // word is found.
    EXPECT_EQ(Ask("status")["frame"], 0);
}

}  // namespace
}  // namespace topsy
