/*
 * Looks up messages by name in the type's table, and hands routines and delayed calls to the
 * Scheduler with the component as their owner. The three strand kinds keep ending routines,
 * pausing routines and delayed calls apart.
 */
#include "engine/scene/component.h"

#include <fmt/core.h>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tasks/scheduler.h"

namespace topsy {
namespace {

Routine CallLater(Component* component, const MessageHandler* handler, float seconds) {
    // Nothing is sent until the wait is over, and the handler then gets an empty argument.
    co_await Seconds(seconds);
    (*handler)(*component, {});
}

}  // namespace

std::string Component::Describe() const {
    return fmt::format("{} ({})", object_->Path(), type_->name);
}

FieldList Component::Fields() {
    FieldList fields;
    type_->declareFields(*this, fields);
    return fields;
}

void Component::SetEnabled(bool enabled) {
    enabled_ = enabled;
    World::Get().Reconcile(*this);
}

bool Component::IsDoomed() const {
    return doomed_ || object_->IsDoomed();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Scheduler::Get().Start(std::move(routine), *this, Strand::Kind::EndingRoutine);
}

RoutineHandle Component::StartPausingRoutine(Routine routine) {
    return Scheduler::Get().Start(std::move(routine), *this, Strand::Kind::PausingRoutine);
}

void Component::StopRoutines() {
    Scheduler::Get().StopRoutinesOf(*this);
}

void Component::CallAfter(std::string_view message, float seconds) {
    // The name is looked up now, so a wrong one throws at the caller and not after the delay.
    const MessageHandler* handler = type_->messages.Find(message);
    if (!handler) throw std::invalid_argument(fmt::format("{} has no message '{}'", type_->name, message));
    Scheduler::Get().Start(CallLater(this, handler, seconds), *this, Strand::Kind::DelayedCall);
}

bool Component::Receive(std::string_view message, const std::any& argument) {
    const MessageHandler* handler = type_->messages.Find(message);
    if (handler) EngineLog::Guard(this, [&] { (*handler)(*this, argument); });
    // True means that a handler exists, even if it threw inside Guard.
    return handler != nullptr;
}

}  // namespace topsy
