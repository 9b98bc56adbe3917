#pragma once

#include "services/screen/fader.h"

namespace topsy {

/// The picture that covers the screen between the title and the building: the template "GameFader".
class GameFader final : public FaderObjectBase {
public:
    static constexpr float kSpeed = 1.3f;

    void StartOut(SceneObject& destination) override;
    void SetAlpha(float alpha) override;
    void EndOfFader() override { Destroy(); }
    void Destroy() override;

    Ref<SceneObject> m_Object;
};

}  // namespace topsy
