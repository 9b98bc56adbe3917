/*
 * Starts the shell from templates written by each test and checks which services come up, where
 * they are put and in what order they do their work. A service's template can be missing, can be
 * replaced by one whose name ends in _Override, or can lack the component asked for. The state
 * manager is tested with states that write down each call they get, which makes the order of
 * ending, starting, saving and frames visible. Templates and language files have to be written
 * before StartShell, which reads them.
 */
#include "services/bootstrap/services.h"

#include "engine/gui/graphic.h"
#include "engine/scene/world.h"
#include "services/back/back_manager.h"
#include "services/grownups/grown_ups.h"
#include "services/overlays/overlays.h"
#include "services/screen/fader.h"
#include "services/state/game_state.h"
#include "shell_stage.h"

namespace topsy {
namespace {

using testing::ElementsAre;

class BootstrapTest : public ShellStage {};

// Only four services get a template here. The others must each be reported as missing, without
// keeping these four from starting.
TEST_F(BootstrapTest, AMissingTemplateIsLoggedAndTheRestStillStart) {
    WriteService("BackManager", "BackManager");
    WriteService("State", "StateManager");
    WriteService("PopupManager", "PopupManager");
    WriteService("ResetDialog", "ResetDialog");
    StartShell("", true);
    EXPECT_TRUE(BackManager::Instance);
    EXPECT_TRUE(StateManager::Instance);
    EXPECT_TRUE(PopupManager::Instance);
    EXPECT_TRUE(ResetDialog::Instance);
    EXPECT_FALSE(Fader::Instance);
    const auto faults = TakeFaults();
    EXPECT_FALSE(faults.empty());
    // Every fault has to be of this one kind, so any other error during the start fails the test.
    for (const std::string& fault : faults) EXPECT_THAT(fault, testing::HasSubstr("Services object null "));
    EXPECT_TRUE(World::Find("System/Absent"));                              // an instance without the service stays
    EXPECT_EQ(ResetDialog::Instance->Object().Parent().Get(), &At("Gui"));  // on-screen services go to the GUI
    EXPECT_EQ(BackManager::Instance->Object().Parent().Get(), &At("System"));
}

TEST_F(BootstrapTest, AnOverrideTemplateWins) {
    WriteService("Thing", "Loader");
    WriteService("Thing_Override", "Loader");
    // Carries a Fader but no Loader, so a search for a Loader in it comes back empty.
    Write("templates/Broken_Override.yaml", "components: [Fader]\n");
    WriteService("Broken", "Loader");
    StartShell();
    Services& services = *Services::Instance;
    const Ref<Loader> over = services.GetObjectOrOverride<Loader>("Thing", nullptr);
    EXPECT_EQ(over->Object().name, "Thing_Override");
    // An override without the component stays, and the plain template is made as well.
    const Ref<Loader> plain = services.GetObjectOrOverride<Loader>("Broken", nullptr);
    EXPECT_EQ(plain->Object().name, "Broken");
    // Both objects are Loaders. The first is accepted, and the second is reported as a duplicate
    // because its type is already there, although the objects differ.
    services.AddObject(over);
    services.AddObject(plain);
    EXPECT_THAT(TakeFaults(), ElementsAre(testing::HasSubstr("Services object duplicate ")));
}

/// Writes the order in which states start and end.
class Journaled : public GameStateBase {
public:
    // The journal is kept by reference and must outlive the state.
    Journaled(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
    void Start() override {
        // Asks the manager for the current state from inside Start, to show what other code would
        // see at that moment.
        const auto current = StateManager::Instance->GetState();
        // The cast holds because the test sets no states but Journaled ones. The optional is
        // opened first and then the pointer in it.
        journal_.push_back(name_ + " starts, current " +
                           (current.isSome() ? static_cast<Journaled&>(**current.AsOptional()).name_ : "none"));
    }
    void Destroy() override { journal_.push_back(name_ + " ends"); }
    void AutoSave() override { journal_.push_back(name_ + " saves"); }
    void Update() override { journal_.push_back(name_ + " frame"); }

    std::string name_;
    std::vector<std::string>& journal_;
};

// During B's Start the manager still names A as current, although A has already ended. A gets no
// frame, as it is replaced before the first step.
TEST_F(BootstrapTest, StatesEndBeforeTheNextStartsAndAreToldWhenTheAppIsLeft) {
    WriteService("State", "StateManager");
    StartShell();
    std::vector<std::string> journal;
    StateManager& states = *StateManager::Instance;
    EXPECT_TRUE(states.GetState().isNone());
    // Leaving the app while there is no state must do no harm and leaves nothing in the journal.
    driver_->Pause();
    Step();
    driver_->Resume();
    states.SetState(std::make_shared<Journaled>("A", journal), "first");
    states.SetState(std::make_shared<Journaled>("B", journal), "second");
    Step();
    // Going and coming back without a frame between them makes the state save twice, and its
    // frames go on with the next step.
    driver_->Pause();
    driver_->Resume();
    Step();
    EXPECT_THAT(journal, ElementsAre("A starts, current none", "A ends", "B starts, current A", "B frame", "B saves",
                                     "B saves", "B frame"));
    bool logged = false;
    for (const LogLine& line : driver_->Host().TakeLog()) {
        logged |= line.text == "StateManager state changed to Journaled, debugName=second.";
    }
    EXPECT_TRUE(logged);
    End();  // quitting saves too, while the journal is still there
    EXPECT_EQ(journal.back(), "B saves");
}

// The content's text starts as the key "Hi" and must end as "Hello". That works only if the
// languages are loaded before the grown-ups' page makes its content.
TEST_F(BootstrapTest, TheGrownUpsOverrideWinsAndFindsTheLanguagesLoaded) {
    Write("Language/Test.json", R"({"Languages": [{"Key": "Hi", "English": "Hello"}]})");
    WriteService("LanguageManager", "LanguageManager");
    Write("templates/GrownUps_Override.yaml", R"(
name: Over
components: [{GrownUps: {m_SlideContent: Content}}]
children: [{name: Content, components: [GuiRect]}]
)");
    // Written as well, so that the override has something to win against; the check on Gui/Plain
    // shows that it is not made.
    Write("templates/GrownUps.yaml", "name: Plain\ncomponents: [GrownUps]\n");
    Write("templates/GrownUpsContent.yaml", "components: [{Text: {text: Hi}}, LocalizedText]\n");
    StartShell();
    ASSERT_TRUE(GrownUps::Instance);
    EXPECT_EQ(GrownUps::Instance->Object().name, "Over");
    EXPECT_FALSE(World::Find("Gui/Plain"));
    // The content template ends up as the first child of the object that m_SlideContent names.
    EXPECT_EQ(GrownUps::Instance->m_SlideContent->Object().Child(0)->GetComponent<Text>()->text, "Hello");
}

}  // namespace
}  // namespace topsy
