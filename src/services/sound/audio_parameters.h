#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"

namespace topsy::sound {

class AudioController;

/// The volume factors of a sound, multiplied together.
enum class AudioVolumeType { Clip, Master, Distance };

/// Gives a volume factor for a sound at a world position, with a parameter of the caller's choosing.
using AudioControllerDistanceMethod = std::function<float(Vector3 position, float parameter)>;

namespace AudioDistanceMethods {
/// Every sound is heard alike wherever it is.
inline float Distance_OnDistance_AudioMethod(Vector3 /*position*/, float /*parameter*/) {
    return 1;
}
}  // namespace AudioDistanceMethods

/// A setting for one sound of the sound service. This base one changes nothing.
class Audio_Parameter {
public:
    explicit Audio_Parameter(float value = 0) : Value(value) {}
    virtual ~Audio_Parameter() = default;

    /// The class's full name; a volume channel's parameters add the channel.
    virtual std::string GetParameterType() const;
    virtual void ApplyTo(AudioController& /*controller*/) const {}

    float Value;
};

class Audio_Pitch final : public Audio_Parameter {
public:
    explicit Audio_Pitch(float pitch) : Audio_Parameter(pitch) {}
    std::string GetParameterType() const override;
    void ApplyTo(AudioController& controller) const override;
};

/// From 0 to 1.
class Audio_Volume final : public Audio_Parameter {
public:
    Audio_Volume(float volume, AudioVolumeType channel) : Audio_Parameter(volume), VolumeType(channel) {}
    std::string GetParameterType() const override;
    void ApplyTo(AudioController& controller) const override;

    AudioVolumeType VolumeType;
};

/// Seconds of game time before the sound is loaded and starts.
class Audio_Delay final : public Audio_Parameter {
public:
    explicit Audio_Delay(float seconds) : Audio_Parameter(seconds) {}
    std::string GetParameterType() const override;
    void ApplyTo(AudioController& controller) const override;
};

class Audio_Loop final : public Audio_Parameter {
public:
    Audio_Loop() : Audio_Parameter(1) {}
    std::string GetParameterType() const override;
    void ApplyTo(AudioController& controller) const override;
};

class Audio_Music final : public Audio_Parameter {
public:
    Audio_Music() : Audio_Parameter(1) {}
    std::string GetParameterType() const override;
    void ApplyTo(AudioController& controller) const override;
};

/// Seconds over which pausing, resuming, stopping and the start of a loop fade.
class Audio_PauseStopTime final : public Audio_Parameter {
public:
    explicit Audio_PauseStopTime(float seconds) : Audio_Parameter(seconds) {}
    std::string GetParameterType() const override;
    void ApplyTo(AudioController& controller) const override;
};

/// Seconds over which a channel's volume swings across its whole range.
class Audio_VolumeTime final : public Audio_Parameter {
public:
    Audio_VolumeTime(float seconds, AudioVolumeType channel) : Audio_Parameter(seconds), VolumeType(channel) {}
    std::string GetParameterType() const override;
    void ApplyTo(AudioController& controller) const override;

    AudioVolumeType VolumeType;
};

/// Keeps the distance factor at 1, as for the sounds of the interface.
class Audio_Gui final : public Audio_Parameter {
public:
    Audio_Gui() : Audio_Parameter(1) {}
    std::string GetParameterType() const override;
    void ApplyTo(AudioController& controller) const override;
};

/// What the distance callback is given besides the position.
class Audio_DistancePrm final : public Audio_Parameter {
public:
    explicit Audio_DistancePrm(float parameter) : Audio_Parameter(parameter) {}
    std::string GetParameterType() const override;
    void ApplyTo(AudioController& controller) const override;
};

class Audio_DistanceMethod final : public Audio_Parameter {
public:
    explicit Audio_DistanceMethod(AudioControllerDistanceMethod method) : m_Method(std::move(method)) {}
    std::string GetParameterType() const override;
    void ApplyTo(AudioController& controller) const override;

    AudioControllerDistanceMethod m_Method;
};

}  // namespace topsy::sound
