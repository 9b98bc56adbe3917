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

class SingletonTest : public Stage {
protected:
    SingletonTest() { Register<Lonely, Fetcher>(); }
};

TEST_F(SingletonTest, TheLastToWakeIsTheInstanceUntilAnyIsTornDown) {
    EXPECT_FALSE(Lonely::Instance);
    Start("[{name: A, components: [Lonely]}, {name: B, components: [Lonely]}]");
    EXPECT_EQ(&Lonely::Instance->Object(), &At("B"));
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
    fetcher.RegisterRunAfterFetch(nullptr);
    Step(3);
    EXPECT_TRUE(order.empty());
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
    EXPECT_THAT(seen, testing::ElementsAre("Mid", "Mid", "Top"));
    seen.clear();
    Runners::RunChilds<Lonely>(At("Top").GetComponent<Lonely>().Get(), note, Include::InactiveToo);
    EXPECT_THAT(seen, testing::ElementsAre("Top", "Mid", "Low", "Off"));
    const auto scoped = Runners::FindComponentsWithTreeException<Lonely, Lonely>(At("Top"));
    ASSERT_EQ(scoped.size(), 1u);
    EXPECT_EQ(scoped[0]->Object().name, "Top");
}

}  // namespace
}  // namespace topsy
