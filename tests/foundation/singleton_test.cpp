/*
 * Checks components that publish themselves through a static instance, callbacks held back until a
 * fetch is done, and helpers that walk components in a tree or fields in a type. The small classes
 * at the top exist as subjects and are registered by the fixture before a scene names them. The
 * instances are static and shared between tests, so a torn-down scene has to leave them empty.
 */
#include "foundation/singleton.h"

#include "support/stage.h"

namespace topsy {
namespace {

class Lonely final : public InstanceBehaviour<Lonely> {
public:
    COMPONENT(Lonely, InstanceBehaviour<Lonely>)
};

/// Is ready as soon as a test says so.
class Fetcher final : public FetchInstanceBehaviour<Fetcher> {
public:
    COMPONENT(Fetcher, FetchInstanceBehaviour<Fetcher>)
};

/// Two lists and a number, for the walk over the fields of one type.
class Lists final : public Component {
public:
    // The number stands between the two lists, so the walk has to step over a field of another
    // type and still find the second list.
    std::vector<int> first{1};
    int number = 5;
    std::vector<int> second{2, 3};
    COMPONENT(Lists, Component, first, number, second)
};

class SingletonTest : public Stage {
protected:
    SingletonTest() { Register<Lonely, Fetcher, Lists>(); }
};

TEST_F(SingletonTest, TheLastToWakeIsTheInstanceUntilAnyIsTornDown) {
    EXPECT_FALSE(Lonely::Instance);
    Start("[{name: A, components: [Lonely]}, {name: B, components: [Lonely]}]");
    // B wakes after A and replaces it as the instance.
    EXPECT_EQ(&Lonely::Instance->Object(), &At("B"));
    // A is not the current instance, yet tearing it down empties Instance although B lives on.
    // Callers must be ready to find it empty.
    Destroy(At("A"));
    Step();
    EXPECT_FALSE(Lonely::Instance);
    End();
    EXPECT_FALSE(Lonely::Instance);
}

TEST_F(SingletonTest, CallbacksWaitForTheFetchAndTheFrameAfterIt) {
    Start("[{name: F, components: [Fetcher]}]");
    Fetcher& fetcher = *Fetcher::Instance;
    std::vector<std::string> order;
    fetcher.RegisterRunAfterFetch([&] { order.push_back("queued"); });
    // A null callback is accepted and must not upset the queue when it is run later.
    fetcher.RegisterRunAfterFetch(nullptr);
    Step(3);
    EXPECT_TRUE(order.empty());
    // Setting the status by hand stands in for a finished fetch. From here a new callback runs at
    // once, overtaking the queued one, which waits for the next Step; that Step also moves the
    // status on to Finished.
    fetcher.m_Status = FetchType::Fetched;
    fetcher.RegisterRunAfterFetch([&] { order.push_back("while fetched"); });
    EXPECT_THAT(order, testing::ElementsAre("while fetched"));
    Step();
    EXPECT_EQ(fetcher.m_Status, FetchType::Finished);
    fetcher.RegisterRunAfterFetch([&] { order.push_back("after"); });
    EXPECT_THAT(order, testing::ElementsAre("while fetched", "queued", "after"));
}

TEST_F(SingletonTest, RunnersVisitTheirScopes) {
    Start(R"([{name: Top, components: [Lonely], children: [
                 {name: Mid, components: [Lonely], children: [{name: Low, components: [Lonely]}]},
                 {name: Off, active: false, components: [Lonely]}]}])");
    std::vector<std::string> seen;
    auto note = [&](Lonely& l) { seen.push_back(l.Object().name); };
    Lonely& mid = *At("Top/Mid").GetComponent<Lonely>();
    mid.RunChilds<Lonely>(note);
    EXPECT_THAT(seen, testing::ElementsAre("Mid", "Low"));
    seen.clear();
    mid.RunParent<Lonely>(note);
    // The walk visits the caller's own object twice before its parent, so a callback that counts
    // or toggles must allow for Mid coming up two times.
    EXPECT_THAT(seen, testing::ElementsAre("Mid", "Mid", "Top"));
    seen.clear();
    // Inactive objects are left out unless asked for, so Off appears only in this call.
    Runners::RunChilds<Lonely>(At("Top").GetComponent<Lonely>().Get(), note, Include::InactiveToo);
    EXPECT_THAT(seen, testing::ElementsAre("Top", "Mid", "Low", "Off"));
    Start("[{name: L, components: [Lists]}]");
    std::vector<int> values;
    Runners::RunClassFields<std::vector<int>>(
        The<Lists>("L"), [&](const std::vector<int>& list) { values.insert(values.end(), list.begin(), list.end()); });
    EXPECT_THAT(values, testing::ElementsAre(1, 2, 3));
    // GetClassField returns a pointer to the field, or null when the type has no field of that
    // kind.
    EXPECT_EQ(*Runners::GetClassField<int>(The<Lists>("L")), 5);
    EXPECT_EQ(Runners::GetClassField<float>(The<Lists>("L")), nullptr);
}

TEST_F(SingletonTest, ATreeExceptionCutsOffWhatLiesBelowIt) {
    Start(R"([{name: Top, components: [Lonely], children: [
                 {name: Mid, components: [Lonely], children: [{name: Low, components: [Lonely]}]}]}])");
    // Lonely is both the type sought and the type that ends the descent. Top is itself collected
    // before it cuts off its subtree, so Mid and Low are never reached.
    const auto scoped = Runners::FindComponentsWithTreeException<Lonely, Lonely>(At("Top"));
    ASSERT_EQ(scoped.size(), 1u);
    EXPECT_EQ(scoped[0]->Object().name, "Top");
}

}  // namespace
}  // namespace topsy
