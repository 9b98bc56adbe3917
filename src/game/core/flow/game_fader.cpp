/*
 * Draws a fade by spawning a template under the destination and setting the opacity of its
 * sprites.
 */
#include "game/core/flow/game_fader.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/storage/resources.h"
#include "foundation/runners.h"

namespace topsy {

void GameFader::StartOut(SceneObject& destination) {
    m_Speed = kSpeed;
    if (const Asset<Template> visual = Resources::Load<Template>("GameFader")) {
        m_Object = Instantiate(visual, {.parent = destination});
    }
    FaderObjectBase::StartOut(destination);
}

void GameFader::SetAlpha(float alpha) {
    // Without the template there is no object, and the fade runs unseen.
    if (!m_Object) return;
    for (const Ref<SpriteRenderer>& renderer : m_Object->GetComponentsInTree<SpriteRenderer>()) {
        // Replaces the whole colour, so any tint becomes white.
        renderer->color = Color{1, 1, 1, alpha};
    }
}

void GameFader::Destroy() {
    if (m_Object) topsy::Destroy(m_Object);
    m_Object = nullptr;
}

}  // namespace topsy
