#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "services/sound/audio_parameters.h"

namespace topsy::sound {

/// A handle on one sound of the sound service, owned by whoever asked for it. Its controller lets go of it when the
/// sound ends; from then on it is finished, and stopping or pausing it does nothing.
class AudioElement final : public Referent {
public:
    /// Kept, and handed to the controller at once while there is one. Ignored once the sound has ended.
    void SetParameter(std::shared_ptr<Audio_Parameter> parameter);
    /// Those that are a T, in the order they were given.
    template <class T>
    std::vector<std::shared_ptr<T>> GetParameters() const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& parameter : m_Parameters) {
            if (auto one = std::dynamic_pointer_cast<T>(parameter)) found.push_back(std::move(one));
        }
        return found;
    }

    /// Fades the sound out and then ends it.
    void Stop();
    /// Fades to silence and back; the clip runs on meanwhile.
    void Pause(bool paused);
    /// The controller was made and is gone.
    bool IsFinished() const { return m_WasCreated && !m_Audio; }
    /// Loads and starts the clip now, skipping any delay that is left.
    Ref<AudioController> PrecacheController();
    /// Lets go of the controller, the destination and the parameters.
    void SelfDestroy();

    bool m_WasCreated = false;
    Ref<AudioController> m_Audio;
    Ref<SceneObject> m_DestinationTransform;
    std::string m_AudioName;
    std::vector<std::shared_ptr<Audio_Parameter>> m_Parameters;
};

}  // namespace topsy::sound
