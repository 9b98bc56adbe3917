#include "services/rate/rate_and_review.h"

#include "engine/storage/files.h"
#include "shell_stage.h"

namespace topsy {
namespace {

/// A store that refuses every request.
class RefusingClient final : public IReviewClient {
public:
    Task<ReviewErrorCode> RequestReviewFlow() override {
        // Waiting a frame makes the refusal arrive after TryReview has returned.
        co_await NextFrame();
        co_return ReviewErrorCode::NetworkError;
    }
    void LaunchReviewFlow() override { ++launched; }
    int launched = 0;
};

class RateTest : public ShellStage {
protected:
    void SetUp() override {
        options_.dataFolder = folder_.Path() / "data";
        WriteService("RateAndReview", "RateAndReviewManager");
    }
};

TEST_F(RateTest, EveryStartCountsOneSession) {
    StartShell();
    EXPECT_EQ(RateAndReviewManager::sessionsCountKey(), 1);
    End();
    StartShell();
    // Both starts use the same data folder, so the count survives the end of the first shell.
    EXPECT_EQ(RateAndReviewManager::sessionsCountKey(), 2);
    EXPECT_EQ(&RateAndReview::instance(), &RateAndReview::instance());
}

TEST_F(RateTest, AFailingRequestIsLoggedAndShowsNothing) {
    StartShell();
    auto client = std::make_unique<RefusingClient>();
    // Taken before the move; the client stays at its address when its ownership passes on.
    RefusingClient& refusing = *client;
    RateAndReviewManager::Instance->reviewManager = std::make_unique<AndroidRate>(std::move(client));
    RateAndReview::instance().TryReview();
    Step(2);
    EXPECT_EQ(refusing.launched, 0);
    EXPECT_THAT(TakeFaults(), testing::ElementsAre(testing::HasSubstr("AndroidRate: requestFlowOperation error: "
                                                                      "NetworkError.")));
}

TEST_F(RateTest, TheStandInRecordsEachRequest) {
    StartShell();
    RateAndReview::instance().TryReview();
    RateAndReview::instance().TryReview();
    Step();
    // A missing file reads as empty text and so counts as 0 requests.
    const std::string lines = ReadFile(folder_.Path() / "data" / "review_requests.log").value_or("");
    EXPECT_EQ(std::ranges::count(lines, '\n'), 2);
}

}  // namespace
}  // namespace topsy
