/*
 * Plays the machine in memory, with fixed defaults and a clock that moves only when told to.
 */
#include "engine/host/headless_host.h"

#include "engine/host/gl_window.h"

namespace topsy {

HeadlessHost::HeadlessHost(Options options, SoundOutput speakers) : options_(std::move(options)), speakers_(speakers) {
    if (!options_.seed) options_.seed = 1;
    if (options_.language.empty()) options_.language = "English";
    // The folder is made only when none was given, and temporaryData_ holds it for as long as the
    // host lives.
    if (options_.dataFolder.empty()) options_.dataFolder = temporaryData_.emplace().Path();
}

HeadlessHost::~HeadlessHost() = default;

std::chrono::system_clock::time_point HeadlessHost::UtcNow() const {
    using namespace std::chrono;
    // After 90 s of simulated time this answers 12:01:30 on 1 June 2026.
    return sys_days(2026y / June / 1) + 12h + now_;
}

void HeadlessHost::TakeEvents(std::vector<HostEvent>& events) {
    events.insert(events.end(), events_.begin(), events_.end());
    events_.clear();
}

void HeadlessHost::OpenGraphics() {
    // Only its context is used; pictures are drawn into textures.
    if (!graphics_) graphics_ = std::make_unique<GlWindow>(GlWindow::Kind::Offscreen, "", PixelSize{1, 1});
}

void HeadlessHost::Log(const LogLine& line) {
    log_.push_back(line);
    if (line.IsFault()) faults_.push_back(line);
}

}  // namespace topsy
