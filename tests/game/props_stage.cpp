#include "props_stage.h"

#include "game/core/objects/moving_object.h"
#include "game/game_components.h"
#include "services/services_components.h"

namespace topsy {

PropsStage::PropsStage() {
    app_.registerComponents = [](ComponentRegistry& classes) {
        RegisterServicesComponents(classes);
        RegisterGameComponents(classes);
        classes.Register<FaceProbe>();
    };
}

Vector3 PropsStage::PickAndHold(Ref<SceneObject> thing, Vector3 to, int frames) {
    Press(0, thing->Position());
    Step(12);
    // The grab point lies where the finger went down, less the hop of the pick-up.
    const Ref<MovingObject> moving = thing->GetComponent<MovingObject>();
    const Vector3 grab = moving ? moving->m_StartDragOffset : Vector3(0);
    MoveTo(0, to + grab, frames);
    return grab;
}

}  // namespace topsy
