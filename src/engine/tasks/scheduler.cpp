/*
 * Drives coroutines through strands: starting one runs it to its first wait, each pass resumes
 * those whose wait is over, and sweeping destroys what was stopped or cut off. Stopping only sets
 * a flag, so a coroutine is never destroyed while it runs.
 */
#include "engine/tasks/scheduler.h"

#include "engine/scene/scene_object.h"

namespace topsy {
namespace {

bool CanGoOn(const Strand& strand) {
    if (!strand.wait || strand.IsOver()) return false;
    return strand.kind == Strand::Kind::Task || strand.owner->Object().IsActive();
}

void Unwind(Strand& strand) {
    // The wait lives inside the coroutine, so the pointer goes first. Clearing the handle before
    // destroying keeps destructors that run here from finding it again.
    strand.wait = nullptr;
    if (const auto coroutine = std::exchange(strand.outermost, nullptr)) coroutine.destroy();
}

}  // namespace

Strand::~Strand() {
    if (failure) EngineLog::Exception(failure);
}

void Strand::Park(std::coroutine_handle<> at, Wait& until) {
    parkedAt = at;
    wait = &until;
    parkedInFrame = Time::Frame();
    parkedInPass = Scheduler::Get().PassNumber();
}

bool Strand::IsOver() const {
    if (!outermost || stopped) return true;
    if (kind == Kind::Task) return false;
    if (!owner) return true;
    const SceneObject& object = owner->Object();
    // The count catches an object switched off and on again between two checks: 2 at the start and
    // 3 now ends the routine, though the object is active.
    return kind == Kind::EndingRoutine && (!object.IsActive() || object.Deactivations() != ownerDeactivations);
}

RoutineHandle Scheduler::Start(Routine routine, Component& owner, Strand::Kind kind) {
    const auto strand = std::make_shared<Strand>();
    strand->kind = kind;
    strand->owner = owner;
    strand->ownerDeactivations = owner.Object().Deactivations();
    routine.handle_.promise().strand = strand.get();
    // The strand takes ownership, so the routine's own destructor finds nothing to destroy.
    strand->parkedAt = strand->outermost = std::exchange(routine.handle_, nullptr);
    strands_.push_back(strand);
    Resume(*strand);
    return RoutineHandle(strand);
}

void Scheduler::StopRoutinesOf(const Component& owner) {
    for (const auto& strand : strands_) {
        if (strand->owner.Get() == &owner && strand->kind != Strand::Kind::DelayedCall) strand->stopped = true;
    }
}

void Scheduler::Pass(bool endOfFrame) {
    ++pass_;
    // Strands started during the pass lie beyond the count and wait for a later one.
    for (std::size_t i = 0, count = strands_.size(); i < count; ++i) {
        Strand& strand = *strands_[i];
        if (!CanGoOn(strand) || strand.wait->EndsWithFrame() != endOfFrame) continue;
        // Must come before asking the wait, since asking a delay also advances its countdown.
        const bool justParked = endOfFrame ? strand.parkedInPass == pass_ : strand.parkedInFrame == Time::Frame();
        if (!justParked && strand.wait->IsOver()) Resume(strand);
    }
}

void Scheduler::Resume(Strand& strand) {
    strand.wait = nullptr;
    EngineLog::Guard(strand.owner.Get(), [&] {
        strand.parkedAt.resume();
        if (strand.kind == Strand::Kind::Task || !strand.outermost.done()) return;
        Unwind(strand);
        if (strand.failure) std::rethrow_exception(std::exchange(strand.failure, nullptr));
    });
    // Whoever waits for a task goes on at once, so that a chain of tasks does not lose a frame at each link.
    if (const auto waiter = strand.awaitedBy.lock(); waiter && !strand.outermost && CanGoOn(*waiter)) Resume(*waiter);
}

void Scheduler::Sweep() {
    // By index, because the destructors of a coroutine's variables may start others.
    for (std::size_t i = 0; i < strands_.size(); ++i) {
        if (Strand& strand = *strands_[i]; strand.IsOver()) Unwind(strand);
    }
    std::erase_if(strands_, [](const auto& strand) { return !strand->outermost; });
}

void Scheduler::AbandonAll() {
    // Destructors may start new routines, so this repeats until none is left.
    while (!strands_.empty()) {
        for (const auto& strand : strands_) strand->stopped = true;
        Sweep();
    }
}

}  // namespace topsy
