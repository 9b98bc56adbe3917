/*
 * Tests values that arrive later: futures, which complete once and remember their value, and
 * subjects, which pass each value to the present subscribers and forget it. A promise completes
 * its future and runs the callbacks within that call, without waiting for a frame. The engine is
 * started for the tests that read logged faults or wait in tasks, which do advance by frames.
 */
#include "foundation/functional/future.h"

#include "foundation/functional/subject.h"
#include "support/stage.h"

namespace topsy {
namespace {

using testing::ElementsAre;

class FutureTest : public Stage {
protected:
    FutureTest() { Start(); }
};

TEST_F(FutureTest, CallbacksRunInOrderOnceAndLateOnesAtOnce) {
    auto [future, promise] = Futures::Create<int>();
    std::vector<std::string> heard;
    future->Subscribe([&](int v) { heard.push_back("a" + std::to_string(v)); });
    const Disposable dropped = future->Subscribe([&](int v) { heard.push_back("dropped" + std::to_string(v)); });
    future->Subscribe([&](int v) { heard.push_back("b" + std::to_string(v)); });
    dropped->Dispose();
    EXPECT_TRUE(future->CurrentValue().isNone());
    promise->Complete(1);
    EXPECT_THAT(heard, ElementsAre("a1", "b1"));
    // A subscription to a completed future runs its callback inside Subscribe, so disposing the
    // handle afterwards changes nothing.
    future->Subscribe([&](int v) { heard.push_back("late" + std::to_string(v)); })->Dispose();
    EXPECT_THAT(heard, ElementsAre("a1", "b1", "late1"));

    // TryComplete quietly ignores a completed future, whereas Complete logs a fault; both leave
    // the first value in place.
    promise->TryComplete(3);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    promise->Complete(2);
    EXPECT_THAT(
        TakeFaults(),
        ElementsAre(testing::HasSubstr("Trying to complete Future with 2, when it is already completed with 1.")));
    EXPECT_EQ(future->CurrentValue().unsafeGet(), 1);
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(FutureTest, ACallbackMayEndOrAddSubscriptionsWhileTheFutureCompletes) {
    auto [future, promise] = Futures::Create<int>();
    std::vector<std::string> heard;
    Disposable second;
    future->Subscribe([&, future = future](int) {
        // Ending the second subscription from here comes too late, as its callback still runs in
        // this round. The future already counts as completed, so the nested callback runs at once,
        // before "first" is noted.
        second->Dispose();
        future->Subscribe([&](int v) { heard.push_back("nested" + std::to_string(v)); });
        heard.push_back("first");
    });
    second = future->Subscribe([&](int) { heard.push_back("second"); });
    promise->Complete(7);
    EXPECT_THAT(heard, ElementsAre("nested7", "first", "second"));
}

TEST_F(FutureTest, MapAndFlatMap) {
    const auto mapped = Map(Futures::CreateCompleted(2), [](int v) { return v * 3; });
    EXPECT_EQ(mapped->CurrentValue().unsafeGet(), 6);

    auto [inner, innerPromise] = Futures::Create<std::string>();
    auto [outer, outerPromise] = Futures::Create<int>();
    const auto chained = FlatMap(outer, [inner = inner](int) { return inner; });
    outerPromise->Complete(1);
    // The result needs both futures: the outer one chooses the inner, whose value is then passed
    // on.
    EXPECT_FALSE(chained->isCompleted());
    innerPromise->Complete("done");
    EXPECT_EQ(chained->CurrentValue().unsafeGet(), "done");
    EXPECT_TRUE(Futures::CreateIncompletable<int>()->CurrentValue().isNone());
}

// The pointer is taken by value so that the coroutine holds its own copy while suspended.
Task<int> Await(FuturePtr<int> future) {
    co_return co_await ToTask(future);
}

TEST_F(FutureTest, ToTaskEndsInTheFirstFrameThatSeesTheResult) {
    Task<int> ready = ToTask(Futures::CreateCompleted(4));
    EXPECT_TRUE(ready.IsDone());
    EXPECT_EQ(ready.Result(), 4);

    auto [future, promise] = Futures::Create<int>();
    Task<int> waiting = Await(future);
    Step(3);
    EXPECT_FALSE(waiting.IsDone());
    promise->Complete(5);
    Step();
    ASSERT_TRUE(waiting.IsDone());
    EXPECT_EQ(waiting.Result(), 5);
}

TEST_F(FutureTest, SubjectsForgetValuesAndEndASubscriptionOnce) {
    Subject<int> subject;
    std::vector<int> heard;
    subject.Push(1);
    Disposable later;
    const Disposable first = subject.Subscribe([&](int v) {
        heard.push_back(v);
        // Without the check, each value would add another subscription. The new one misses the
        // value being delivered, so 2 is heard only as 2 and -2, while 3 also arrives as 300.
        if (!later) later = subject.Subscribe([&](int w) { heard.push_back(w * 100); });
    });
    const Disposable twin = subject.Subscribe([&](int v) { heard.push_back(-v); });
    subject.Push(2);
    twin->Dispose();
    // A second Dispose has no effect, and the other subscriptions stay.
    twin->Dispose();
    subject.Push(3);
    EXPECT_THAT(heard, ElementsAre(2, -2, 3, 300));

    auto shared = std::make_shared<Subject<int>>();
    const auto doubled = Map(std::shared_ptr<IRxObservable<int>>(shared), [](int v) { return v * 2; });
    std::vector<int> mapped;
    const auto handle = doubled->Subscribe([&](int v) { mapped.push_back(v); });
    shared->Push(4);
    EXPECT_THAT(mapped, ElementsAre(8));
}

}  // namespace
}  // namespace topsy
