/*
 * Runs a test's scenes, one driver at a time. Start ends the earlier run before it writes the new
 * first scene, and each run's log is read through an index that begins again at zero.
 */
#include "support/stage.h"

#include "engine/storage/files.h"

namespace topsy {

void Stage::Write(std::string_view path, std::string_view text) const {
    ASSERT_FALSE(WriteFileAtomically(folder_.Path() / path, text));
}

void Stage::Start(std::string_view scene) {
    End();
    Write("scenes/First.yaml", scene);
    driver_.emplace(app_, options_, speakers_);
}

void Stage::End() {
    if (!driver_) return;
    driver_->End();
    // Comes after the driver's End, to catch errors logged while shutting down, and before the
    // reset, because the log belongs to the driver.
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    driver_.reset();
    faultsTaken_ = 0;
}

void Stage::Tap(Vector2 pixel) {
    driver_->Down(0, pixel);
    driver_->Up(0);
    Step(2);
}

std::vector<std::string> Stage::TakeFaults() {
    const std::vector<LogLine>& all = driver_->Host().Faults();
    std::vector<std::string> faults;
    for (; faultsTaken_ < all.size(); ++faultsTaken_) faults.push_back(all[faultsTaken_].ToString());
    return faults;
}

}  // namespace topsy
