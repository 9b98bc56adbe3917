#pragma once

#include <memory>

#include "engine/core/callback.h"
#include "engine/render/renderer.h"
#include "foundation/singleton.h"

namespace topsy {

/// A picture that covers the screen by degrees. The game supplies its own.
class FaderObjectBase : public Referent {
public:
    /// Starts clear. The destination is the fader's own object, where a subclass may put its picture.
    virtual void StartOut(SceneObject& destination);
    /// Shows the picture at this alpha, which may lie a little outside 0 to 1.
    virtual void SetAlpha(float /*alpha*/) {}
    /// The action runs once the cover is complete.
    virtual void FadeIn(Callback<> action);
    /// The action runs once the screen is clear.
    virtual void FadeOut(Callback<> action);
    virtual void Update();
    /// A fade out has reached 0.
    virtual void EndOfFader() {}
    /// Another picture replaces this one.
    virtual void Destroy() {}

    Ref<SceneObject> m_Fader;
    float m_Alpha = 0;
    int m_Direction = 0;  ///< +1 fading in, -1 fading out.
    Callback<> m_Action;
    int m_Wait = 0;     ///< Frames before it moves.
    float m_Speed = 1;  ///< Alpha a second.
};

/// Covers the screen during scene and floor changes, with one picture at a time.
class Fader final : public InstanceBehaviour<Fader> {
public:
    COMPONENT(Fader, InstanceBehaviour<Fader>)

    /// A picture that is still fading is replaced, and its action dropped.
    virtual void FadeIn(std::shared_ptr<FaderObjectBase> fader, Callback<> action);
    /// Nothing happens without a picture, and the action never runs.
    virtual void FadeOut(Callback<> action);

    std::shared_ptr<FaderObjectBase> m_Fader;

private:
    void OnFrame() override {
        if (const auto current = m_Fader) current->Update();
    }
};

/// The app's splash, over everything, while the first scene starts. Without a list of renderers it fades every one
/// under its cover.
class SplashScreen final : public InstanceBehaviour<SplashScreen> {
public:
    std::vector<Ref<Renderer>> m_Renderers;
    Ref<SceneObject> m_Fader;
    Ref<SceneObject> m_Camera;
    Ref<SceneObject> _landscapeOnlyError;
    COMPONENT(SplashScreen, InstanceBehaviour<SplashScreen>, m_Renderers, m_Fader, m_Camera, _landscapeOnlyError)

    void StartSplash();
    virtual void FadeInSplash(Callback<> action, bool logo = false);
    virtual void FadeOutSplash(Callback<> action = {});
    bool IsOn() const { return m_Fader && m_Fader->IsActiveSelf(); }

    float m_Alpha = 0;
    int m_Direction = 0;
    float m_FadeSpeed = 1.5f;
    Callback<> m_Action;
    int m_Wait = 0;

private:
    void OnWake() override;
    void OnFrame() override;
    void SetAlpha(float alpha);
};

}  // namespace topsy
