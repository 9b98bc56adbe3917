/*
 * Registers the engine's component classes with the registry it is given, in four groups:
 * colliders and sight, rendering, text with animation and media, and GUI. The classes are passed
 * as template arguments, so a further component needs both its header included above and its name
 * in one of these lists.
 */
#include "engine/components.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/gui/button.h"
#include "engine/gui/canvas.h"
#include "engine/gui/graphic.h"
#include "engine/gui/scroll_view.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/lines.h"
#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "engine/text/text_mesh.h"
#include "engine/video/video_player.h"

namespace topsy {

void RegisterEngineComponents(ComponentRegistry& classes) {
    classes.Register<BoxCollider, CircleCollider, PolygonCollider, SightBlocker>();
    classes.Register<Camera, RenderTarget, SpriteRenderer, MeshRenderer, LineRenderer, TrailRenderer, ParticleSystem>();
    classes.Register<TextMesh, ClipPlayer, Animator, AudioSource, VideoPlayer>();
    classes.Register<Canvas, GuiRect, Image, Text, Button, EventTrigger, ScrollView, VerticalLayout>();
}

}  // namespace topsy
