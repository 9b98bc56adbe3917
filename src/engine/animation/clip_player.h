#pragma once

#include <list>
#include <string>
#include <string_view>

#include "engine/animation/animation.h"

namespace topsy {

/// Plays one clip at a time, with a time and a speed that code may set. A clip goes by the last part of its name, and
/// an empty name means the first. When one ends or is stopped, its pose stays.
class ClipPlayer final : public Animation {
public:
    struct State {
        float Length() const { return clip->length; }

        std::string name;
        Asset<Clip> clip;
        float time = 0;
        float speed = 1;
        bool playing = false;
        float weight = 0;
        float fadeRate = 0;  ///< Weight a second; negative on the way out.
    };

    /// Plays the first clip whenever it is enabled, and from its start when the object has been inactive.
    bool autoplay = true;
    COMPONENT(ClipPlayer, Animation, clips_, autoplay)

    /// Null when there is none. A state stays where it is until it is removed.
    State* Find(std::string_view name = {});
    /// Throws when there is none.
    State& Get(std::string_view name = {});
    void AddClip(Asset<Clip> clip, std::string name);
    void RemoveClip(std::string_view name);

    /// Stops the others. The clip goes on from its time, which is 0 after it has ended or been stopped.
    void Play(std::string_view name = {}) { CrossFade(name, 0); }
    void CrossFade(std::string_view name, float seconds);
    void Stop();
    bool IsPlaying() const;

    void Advance(float seconds) override;

private:
    void Validate() const override;
    void OnBuilt() override;
    void OnEnabled() override;
    void OnDisabled() override;
    static void Rewind(State& state);

    std::vector<Asset<Clip>> clips_;
    std::list<State> states_;
};

}  // namespace topsy
