/*
 * Plays the kid lock as a child or a parent would: a question is drawn, digits are typed, and the
 * gate either unlocks or is dismissed. Typing goes through AddNumber or through the panel's
 * buttons, and both ways must lead to the same result. Counters in the fixture tell how often the
 * unlock and the denied actions ran. The closing slide takes time, so the actions are checked at
 * once but the hidden panel and the returned dock only after many steps.
 */
#include "services/kidlock/kid_lock.h"

#include <set>

#include "engine/gui/gui.h"
#include "services/back/back_manager.h"
#include "services/gui/gui_elements.h"
#include "shell_stage.h"

namespace topsy {
namespace {

/// A gate whose keys are plain buttons, with three questions whose answers are 12, 34 and 56.
std::string KidLockTemplate() {
    std::string keys;
    // There is no key for 0, so the answers in the template have to do without that digit.
    for (int digit = 1; digit <= 9; ++digit) {
        // The doubled braces come out of fmt as single ones, and the six spaces line the keys up
        // with the other children of Panel.
        keys += fmt::format("      - {{name: \"{}\", components: [{{GuiRect: {{size: [10, 10]}}}}, Image, Button]}}\n",
                            digit);
    }
    // The keys are appended last because the text ends inside Panel's list of children; more text
    // after it would have to keep that indentation.
    return R"(
components:
  - GuiRect: {anchor: [0, 0], anchorMax: [1, 1]}
  - KidLock: {m_Panel: Panel, m_Questions: [one, two, three], m_Answers: ["12", "34", "56"]}
children:
  - name: Panel
    components: [{GuiRect: {size: [400, 300]}}]
    children:
      - {name: BackgroundBack, components: [{GuiRect: {size: [10, 10]}}, Image, Button]}
      - {name: Back, components: [{GuiRect: {size: [10, 10]}}, Image, Button]}
      - {name: QuestionText, components: [Text]}
      - {name: AnswerText, components: [Text]}
)" + keys;
}

class KidLockTest : public ShellStage {
protected:
    void SetUp() override {
        WriteService("GuiElementsManager", "GuiElementsManager");
        WriteService("BackManager", "BackManager");
        Write("templates/KidLock.yaml", KidLockTemplate());
        StartShell(R"(
- name: Canvas
  components: [Canvas]
  children:
    - name: Home
      components: [{GuiRect: {size: [10, 10]}}, Image, Button, {GuiButtonBaseDock: {m_Key: Dock, m_Button: .}}]
)");
        Step();
    }

    static KidLock& Lock() { return *KidLock::Instance; }
    /// Opens the gate with an unlock action that counts, and answers what its question asks.
    void Open() {
        // Both actions are set anew on each opening, since an unlock action is used up when it
        // runs.
        Lock().m_DelegateUnlock = {owner_.get(), [this] { ++unlocked_; }};
        Lock().m_DelegateDenied = {owner_.get(), [this] { ++denied_; }};
        Lock().InitLock();
    }
    // The question is drawn at random, so the answer is looked up by its index: question 1 gives
    // "34".
    std::string RightAnswer() const { return Lock().m_Answers[static_cast<std::size_t>(Lock().m_QuestionID)]; }
    void Type(const std::string& digits) {
        for (const char digit : digits) Lock().AddNumber(std::string(1, digit));
    }
    static bool DockShown() { return The<Button>("Canvas/Home").interactable; }
    static bool PanelActive() { return Lock().m_Panel->IsActiveSelf(); }

    std::shared_ptr<Referent> owner_ = std::make_shared<Referent>();
    int unlocked_ = 0;
    int denied_ = 0;
};

TEST_F(KidLockTest, EveryQuestionIsDrawnAndShown) {
    std::set<int> seen;
    // With three equally likely questions, the chance that 40 draws miss one of them is about 3 in
    // 10 million.
    for (int i = 0; i < 40; ++i) {
        Lock().InitLock();
        seen.insert(Lock().m_QuestionID);
        EXPECT_EQ(Lock().m_QuestionText->text, Lock().m_Questions[static_cast<std::size_t>(Lock().m_QuestionID)]);
        Lock().OnBack();
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(KidLockTest, AWrongSecondDigitClearsBothAndKeepsTheQuestion) {
    Open();
    const int question = Lock().m_QuestionID;
    const std::string right = RightAnswer();
    Type(std::string(1, right[0]));
    EXPECT_EQ(Lock().m_AnswerText->text, right.substr(0, 1));
    // No answer contains a 9, so 19, 39 or 59 is wrong whichever question was drawn.
    Type("9");
    EXPECT_EQ(Lock().m_CurrentAnswer, "");
    EXPECT_EQ(Lock().m_AnswerText->text, "");
    EXPECT_EQ(Lock().m_QuestionID, question);
    EXPECT_TRUE(Lock().IsOpen());
    EXPECT_EQ(unlocked_, 0);
}

TEST_F(KidLockTest, TheRightAnswerRunsTheActionOnceAndOnlyOnce) {
    Open();
    EXPECT_FALSE(DockShown());
    Type(RightAnswer());
    EXPECT_EQ(unlocked_, 1);  // in the same step that sets the closing slide going
    EXPECT_EQ(denied_, 0);
    EXPECT_TRUE(PanelActive());
    Step(150);
    EXPECT_FALSE(PanelActive());
    EXPECT_FALSE(Lock().IsOpen());
    EXPECT_TRUE(DockShown());
    // Solving the gate must also take its back entry away, or the next back key would go to a
    // closed gate.
    EXPECT_TRUE(BackManager::Instance->m_Entities.empty());

    Lock().InitLock();  // no new action
    Type(RightAnswer());
    EXPECT_EQ(unlocked_, 1);
}

TEST_F(KidLockTest, TheBackKeyClosesWithoutUnlocking) {
    Open();
    Lock().InitLock();  // opened twice: still one back entry
    EXPECT_EQ(BackManager::Instance->m_Entities.size(), 1u);
    PressBack();
    EXPECT_EQ(unlocked_, 0);
    EXPECT_EQ(denied_, 1);
    Step(150);
    EXPECT_FALSE(PanelActive());
    EXPECT_TRUE(DockShown());
    PressBack();  // now it opens the exit dialog, which is absent here, and nothing of the gate's runs again
    EXPECT_EQ(denied_, 1);
}

TEST_F(KidLockTest, TheKeysAndTheBackgroundAreWiredAndTheGateIsDrawnOnTop) {
    const SceneObject& parent = *Lock().Object().Parent();
    // The last child of a parent is drawn after its siblings and so lies over them.
    EXPECT_EQ(parent.Child(parent.ChildCount() - 1).Get(), &Lock().Object());
    const auto press = [](std::string_view path) {
        Lock().Object().Find(fmt::format("Panel/{}", path))->GetComponent<Button>()->clicked.Raise();
    };
    Open();
    for (const char digit : RightAnswer()) press(std::string(1, digit));
    EXPECT_EQ(unlocked_, 1);
    // Lets the closing slide finish before the gate is opened again.
    Step(150);
    Open();
    press("BackgroundBack");
    EXPECT_EQ(denied_, 1);
    Step(150);
    Open();
    press("Back");
    // The counters run on through the whole test: the background made the first denial, and Back
    // makes the second.
    EXPECT_EQ(denied_, 2);
    EXPECT_EQ(unlocked_, 1);
}

}  // namespace
}  // namespace topsy
