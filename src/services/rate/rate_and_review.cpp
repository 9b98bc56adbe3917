/*
 * Passes a request for a review from any caller to the platform's review client, and counts app
 * starts. The call goes from RateAndReview through the manager to AndroidRate, which asks the
 * client for a flow, waits, and launches it only on NoError. Callers get no result back; the
 * outcome goes to the log.
 */
#include "services/rate/rate_and_review.h"

#include "engine/core/names.h"
#include "engine/host/application.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "foundation/text.h"

namespace topsy {
namespace {

RunLocal<std::unique_ptr<IRateAndReview>> binding;

constexpr std::string_view kSessionsKey = "rate_sessions_started";

}  // namespace

void RateAndReviewOp::TryReview() {
    // Without a manager the request is dropped silently.
    if (RateAndReviewManager::Instance) RateAndReviewManager::Instance->TryReview();
}

IRateAndReview& RateAndReview::instance() {
    // Made on first use, so callers need no setup step.
    if (!*binding) *binding = std::make_unique<RateAndReviewOp>();
    return **binding;
}

Task<ReviewErrorCode> RecordingReviewClient::RequestReviewFlow() {
    co_return ReviewErrorCode::NoError;
}

void RecordingReviewClient::LaunchReviewFlow() {
    const auto file = Application::DataFolder() / "review_requests.log";
    std::string lines = ReadFile(file).value_or("");
    // A few lines are enough to show that requests were made; the oldest go first.
    if (lines.size() > 4096) lines.erase(0, lines.find('\n', lines.size() - 4096) + 1);
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(Application::UtcNow().time_since_epoch());
    lines += "review requested at " + std::to_string(now.count()) + "\n";
    if (WriteFileAtomically(file, lines)) AndroidRate::Log("cannot note the request.", LogT::Warning);
}

void AndroidRate::Log(std::string_view message, LogT level) {
    topsy::Log::LogT("AndroidRate: " + std::string(message) + ".", level);
}

Task<> AndroidRate::TryReview() {
    Log("try make request.", LogT::Info);
    if (!reviewManager) {
        Log("requestFlowOperation is null.", LogT::Error);
        co_return;
    }
    // The client is used again after this wait, so this object must outlive the task.
    const ReviewErrorCode error = co_await reviewManager->RequestReviewFlow();
    if (error != ReviewErrorCode::NoError) {
        Log("requestFlowOperation error: " + ToText(error), LogT::Error);
        co_return;
    }
    reviewManager->LaunchReviewFlow();
    Log("success.", LogT::Debug);
}

void RateAndReviewManager::Log(std::string_view message, LogT level) {
    topsy::Log::LogT("RateAndReviewManager: " + std::string(message) + ".", level);
}

// Returns the stored count, not a key; 0 before the first start.
int RateAndReviewManager::sessionsCountKey() {
    return Preferences::GetInt(kSessionsKey, 0);
}

void RateAndReviewManager::setSessionsCountKey(int count) {
    Preferences::SetInt(kSessionsKey, count);
    // Saved at once, so the count does not depend on a later save.
    Preferences::Save();
}

void RateAndReviewManager::OnWake() {
    InstanceBehaviour::OnWake();
    reviewManager = std::make_unique<AndroidRate>();
    // Runs once per wake of the manager: the first start stores 0 + 1 = 1.
    setSessionsCountKey(sessionsCountKey() + 1);
}

void RateAndReviewManager::TryReview() {
    // Nobody waits for the task, so this returns without knowing whether the request succeeded.
    if (reviewManager) reviewManager->TryReview().Forget();
}

Routine RateAndReviewManager::ReviewLater() {
    co_await Seconds(2);
    TryReview();
}

}  // namespace topsy
