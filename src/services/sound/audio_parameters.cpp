/*
 * Turns each parameter object into one setter call on an AudioController. AudioElement keeps the
 * objects and calls ApplyTo, so the same object can be applied more than once, and ApplyTo leaves
 * it unchanged. GetParameterType gives a name built from the class, with the channel added where
 * one class serves several channels.
 */
#include "services/sound/audio_parameters.h"

#include "services/sound/audio_controller.h"
#include "services/sound/category_manager.h"

namespace topsy::sound {
namespace {

// Switches are carried in the same float as other values. The constructors store 1, which is on;
// exactly 0.5 is off.
bool IsOn(float value) {
    return value > 0.5f;
}

template <class T>
std::string NameOf() {
    return std::string(detail::FullTypeName<T>());
}

// The channel follows the class name without a separator, so volumes for two channels have
// different type names.
std::string NameOf(std::string name, AudioVolumeType channel) {
    return name.append(EnumName(channel));
}

}  // namespace

std::string Audio_Parameter::GetParameterType() const {
    return NameOf<Audio_Parameter>();
}

std::string Audio_Pitch::GetParameterType() const {
    return NameOf<Audio_Pitch>();
}
void Audio_Pitch::ApplyTo(AudioController& controller) const {
    controller.SetPitch(Value);
}

std::string Audio_Volume::GetParameterType() const {
    return NameOf(NameOf<Audio_Volume>(), VolumeType);
}
void Audio_Volume::ApplyTo(AudioController& controller) const {
    controller.SetVolume(Value, VolumeType);
}

std::string Audio_Delay::GetParameterType() const {
    return NameOf<Audio_Delay>();
}
void Audio_Delay::ApplyTo(AudioController& controller) const {
    // Replaces whatever delay is left. It has no effect once the clip is loaded, as the controller
    // then no longer looks at the delay.
    controller.SetDelay(Value);
}

std::string Audio_Loop::GetParameterType() const {
    return NameOf<Audio_Loop>();
}
void Audio_Loop::ApplyTo(AudioController& controller) const {
    controller.SetLoop(IsOn(Value));
}

std::string Audio_Music::GetParameterType() const {
    return NameOf<Audio_Music>();
}
void Audio_Music::ApplyTo(AudioController& controller) const {
    controller.SetMusic(IsOn(Value));
}

std::string Audio_PauseStopTime::GetParameterType() const {
    return NameOf<Audio_PauseStopTime>();
}
void Audio_PauseStopTime::ApplyTo(AudioController& controller) const {
    controller.SetStopPauseInterpolationTime(Value);
}

std::string Audio_VolumeTime::GetParameterType() const {
    return NameOf(NameOf<Audio_VolumeTime>(), VolumeType);
}
void Audio_VolumeTime::ApplyTo(AudioController& controller) const {
    controller.SetVolumeInterpolationTime(Value, VolumeType);
}

std::string Audio_Gui::GetParameterType() const {
    return NameOf<Audio_Gui>();
}
void Audio_Gui::ApplyTo(AudioController& controller) const {
    // Only sets the flag; the distance factor changes when the controller next calculates it.
    controller.SetGui(IsOn(Value));
}

std::string Audio_DistancePrm::GetParameterType() const {
    return NameOf<Audio_DistancePrm>();
}
void Audio_DistancePrm::ApplyTo(AudioController& controller) const {
    controller.SetDistancePrm(Value);
}

std::string Audio_DistanceMethod::GetParameterType() const {
    return NameOf<Audio_DistanceMethod>();
}
void Audio_DistanceMethod::ApplyTo(AudioController& controller) const {
    // Hands over a copy, so this parameter keeps its method. With an empty one the controller
    // takes the distance factor as 1.
    controller.SetDistanceMethod(m_Method);
}

}  // namespace topsy::sound
