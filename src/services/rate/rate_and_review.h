#pragma once

#include <memory>
#include <string_view>

#include "engine/tasks/task.h"
#include "foundation/log.h"
#include "foundation/singleton.h"

namespace topsy {

class IRateAndReview {
public:
    virtual ~IRateAndReview() = default;
    virtual void TryReview() = 0;
};

/// Asks the service.
class RateAndReviewOp final : public IRateAndReview {
public:
    void TryReview() override;
};

class RateAndReviewNoOp final : public IRateAndReview {
public:
    void TryReview() override {}
};

/// Where any code asks for a review.
struct RateAndReview {
    /// The same object on every call.
    static IRateAndReview& instance();
};

/// The outcome of asking the store for its review flow.
enum class ReviewErrorCode { NoError, PlayStoreNotFound, NetworkError, Unknown };

/// The store's own review flow: ask for it, then launch it. The store decides whether anything is shown.
class IReviewClient {
public:
    virtual ~IReviewClient() = default;
    /// Ends with the outcome of the request; with NoError the flow can be launched.
    virtual Task<ReviewErrorCode> RequestReviewFlow() = 0;
    virtual void LaunchReviewFlow() = 0;
};

/// A store without a review flow of its own: every request is written down in the app's log and data folder, so
/// that a tester can see that one was made.
class RecordingReviewClient final : public IReviewClient {
public:
    Task<ReviewErrorCode> RequestReviewFlow() override;
    void LaunchReviewFlow() override;
};

class IPlatformRate {
public:
    virtual ~IPlatformRate() = default;
    virtual Task<> TryReview() = 0;
};

/// Over the store's review client.
class AndroidRate final : public IPlatformRate {
public:
    explicit AndroidRate(std::unique_ptr<IReviewClient> client = std::make_unique<RecordingReviewClient>())
        : reviewManager(std::move(client)) {}

    Task<> TryReview() override;
    static void Log(std::string_view message, LogT level);

    std::unique_ptr<IReviewClient> reviewManager;
};

/// Asks for reviews, and counts the app's starts.
class RateAndReviewManager final : public InstanceBehaviour<RateAndReviewManager> {
public:
    COMPONENT(RateAndReviewManager, InstanceBehaviour<RateAndReviewManager>)
    MESSAGES(TryReview)

    void TryReview();
    static void Log(std::string_view message, LogT level);

    static int sessionsCountKey();
    static void setSessionsCountKey(int count);

    std::unique_ptr<IPlatformRate> reviewManager;

private:
    void OnWake() override;
    /// Unused: asks for a review two seconds after the start.
    Routine ReviewLater();
};

}  // namespace topsy
