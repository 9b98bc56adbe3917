/*
 * Follows a visitor from the icon through the kid lock into the grown-ups area, and out again by
 * the back key. The icon or Open raises the gate first, and only the right answer turns the area's
 * dialog on; ShowDialog goes straight to the area, for the tests that don't concern the gate.
 * Analytics events collected in the fixture show how far a visit got, and the host's recorded
 * links show what the buttons opened. The panels slide, so a test steps on before it checks
 * positions or what is active.
 */
#include "services/grownups/grown_ups.h"

#include "services/bindings/analytics.h"
#include "services/kidlock/kid_lock.h"
#include "shell_stage.h"

namespace topsy {
namespace {

class GrownUpsTest : public ShellStage {
protected:
    void SetUp() override {
        WriteService("GuiElementsManager", "GuiElementsManager");
        WriteService("BackManager", "BackManager");
        // One question with one answer leaves nothing to chance: typing 1 and then 2 solves the
        // gate in each test.
        Write("templates/KidLock.yaml", R"(
components: [{KidLock: {m_Panel: Panel, m_Questions: [sum], m_Answers: ["12"]}}]
children: [{name: Panel}]
)");
        // The panel's width of 600 is also the distance it slides, so it rests at x = 0 when shown
        // and at x = 600 when hidden.
        Write("templates/GrownUps.yaml", R"(
components:
  - GuiRect: {anchor: [0, 0], anchorMax: [1, 1]}
  - GrownUps: {m_WebsiteLink: "https://example.org/site", m_FaceBookLink: "https://example.org/friends", m_Panel: Panel, m_SlideContent: Panel/Content}
children:
  - name: Panel
    components: [{GuiRect: {size: [600, 500]}}]
    children:
      - {name: Back, components: [{GuiRect: {size: [10, 10]}}, Image, Button]}
      - {name: Content, components: [{GuiRect: {size: [500, 10]}}]}
)");
        // Site and Friends name their link in a SocialButton, while the footer's button has none
        // and so depends on the area to wire it.
        Write("templates/GrownUpsContent.yaml", R"(
components: [{GuiRect: {size: [500, 300]}}]
children:
  - {name: Site, components: [{GuiRect: {size: [10, 10]}}, Image, Button, {SocialButton: {link: Website, button: .}}]}
  - {name: Friends, components: [{GuiRect: {size: [10, 10]}}, Image, Button, {SocialButton: {link: Facebook, button: .}}]}
  - name: Footer
    children: [{name: WebSiteUrlButton, components: [{GuiRect: {size: [10, 10]}}, Image, Button]}]
)");
        Write("templates/GrownUpsIcon.yaml",
              "components: [{GrownUpsIcon: {m_Button: Icon}}]\nchildren: [{name: Icon, components: [Button]}]\n");
        StartShell();
        Analytics::AnalyticsBinding::instance().onEvent.Add(
            {sink_.get(), [this](const std::string& name) { events_.push_back(name); }});
        Step();
    }

    static GrownUps& Area() { return *GrownUps::Instance; }
    static void Press(SceneObject& root, std::string_view path) {
        // Raises the click event directly, so no pointer position or layout is involved.
        root.Find(path)->GetComponent<Button>()->clicked.Raise();
    }

    std::shared_ptr<Referent> sink_ = std::make_shared<Referent>();
    std::vector<std::string> events_;
};

TEST_F(GrownUpsTest, TheIconOpensTheGateAndTheRightAnswerTheArea) {
    Press(GrownUpsIcon::Instance->Object(), "Icon");
    EXPECT_THAT(events_, testing::ElementsAre("C_GrownUpsClick"));
    EXPECT_TRUE(KidLock::Instance->IsOpen());
    // The click alone opens the gate; the area has to stay closed until the answer is complete.
    EXPECT_FALSE(Area().dialogEnabled().Value());
    KidLock::Instance->AddNumber("1");
    KidLock::Instance->AddNumber("2");
    EXPECT_THAT(events_, testing::ElementsAre("C_GrownUpsClick", "C_GrownUpsClickKidLockSolved"));
    EXPECT_TRUE(Area().dialogEnabled().Value());
    Step(150);
    EXPECT_THAT(Area().m_Panel->Object().LocalPosition(), IsNear(Vector3(0)));
}

TEST_F(GrownUpsTest, ClosingTheGateLeavesTheAreaClosed) {
    Area().Open();
    PressBack();
    Step(150);
    // The solved event is missing here, which tells a closed gate from a solved one.
    EXPECT_THAT(events_, testing::ElementsAre("C_GrownUpsClick"));
    EXPECT_FALSE(Area().dialogEnabled().Value());
    EXPECT_FALSE(Area().m_Panel->Object().IsActiveSelf());
}

TEST_F(GrownUpsTest, TheBackKeyClosesTheAreaWhenItsSlideArrives) {
    Area().ShowDialog(true);
    Area().ShowDialog(true);  // changes nothing
    Step(150);
    // One entry after two calls: a second one would make the back key close the same dialog twice.
    EXPECT_EQ(BackManager::Instance->m_Entities.size(), 1u);
    PressBack();
    // The dialog still counts as enabled while it slides out; it turns off on arrival, together
    // with the panel.
    EXPECT_TRUE(Area().dialogEnabled().Value());
    Step(150);
    EXPECT_FALSE(Area().dialogEnabled().Value());
    EXPECT_FALSE(Area().m_Panel->Object().IsActiveSelf());
    EXPECT_TRUE(BackManager::Instance->m_Entities.empty());
    EXPECT_THAT(Area().m_Panel->Object().LocalPosition(), IsNear(Vector3(600, 0, 0)));
}

TEST_F(GrownUpsTest, TheWebsiteButtonAndTheFooterOpenTheWebsite) {
    Area().ShowDialog(true);  // the social buttons listen while they are shown
    Step();
    // The content built from its own template is the first child of the slide content, and the
    // paths below start from it.
    SceneObject& content = *Area().m_SlideContent->Object().Child(0);
    Press(content, "Site");
    Press(content, "Footer/WebSiteUrlButton");
    Press(content, "Friends");
    EXPECT_THAT(
        driver_->Host().TakeLinks(),
        testing::ElementsAre("https://example.org/site", "https://example.org/site", "https://example.org/friends"));
}

}  // namespace
}  // namespace topsy
