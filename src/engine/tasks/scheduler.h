#pragma once

#include <memory>
#include <vector>

#include "engine/core/run_service.h"
#include "engine/tasks/routine.h"

namespace topsy {

/// Resumes the routines and tasks of a run, in the order they began.
class Scheduler : public RunService<Scheduler> {
public:
    ~Scheduler() { AbandonAll(); }

    RoutineHandle Start(Routine routine, Component& owner, Strand::Kind kind);
    /// Takes on a task, which is about to run by itself up to its first wait.
    void Add(std::shared_ptr<Strand> task) { strands_.push_back(std::move(task)); }
    void StopRoutinesOf(const Component& owner);

    void ResumeInFrame() { Pass(false); }
    void ResumeAtEndOfFrame() { Pass(true); }
    std::int64_t PassNumber() const { return pass_; }

    /// Unwinds the routines that were cut off, while their owners' memory is still there. None may be running.
    void Sweep();
    void AbandonAll();

private:
    void Pass(bool endOfFrame);
    void Resume(Strand& strand);

    std::vector<std::shared_ptr<Strand>> strands_;
    std::int64_t pass_ = 0;
};

}  // namespace topsy
