/*
 * Registers the component classes of the services layer with a registry in a single call. The
 * foundation's classes go in first, then the services by type, and last the two sound classes
 * under explicit names.
 */
#include "services/services_components.h"

#include "engine/scene/component_type.h"
#include "foundation/foundation_components.h"
#include "services/back/back_manager.h"
#include "services/bindings/analytics.h"
#include "services/bootstrap/services.h"
#include "services/devconsole/dev_console.h"
#include "services/grownups/grown_ups.h"
#include "services/gui/gui_elements.h"
#include "services/kidlock/kid_lock.h"
#include "services/language/language_manager.h"
#include "services/overlays/overlays.h"
#include "services/rate/rate_and_review.h"
#include "services/screen/fader.h"
#include "services/sound/audio_controller.h"
#include "services/sound/sound_manager.h"
#include "services/state/game_state.h"

namespace topsy {

void RegisterServicesComponents(ComponentRegistry& classes) {
    RegisterFoundationComponents(classes);
    // Only component classes are listed. Helpers such as FaderObjectBase and AudioElement derive
    // from Referent and are held by a component or a caller instead.
    classes.Register<Services, ServicesData, StateManager, GuiElementsManager, GuiButtonBaseDock,
                     GuiButtonBasedTweenDock, GuiColliderBasedDock, GuiImageBasedDock, GuiImageBasedTweenDock,
                     GuiPhysicsBasedTweenDock, GuiScaleButton, BackManager, BackWindow, Fader, SplashScreen>();
    classes.Register<Loader, PopupManager, CleanDialog, ResetDialog, AnalyticsZoneReporter, PopupMessage>();
    classes.Register<LanguageManager, LocalizedText, LocalizedSprite, KidLock, GrownUps, GrownUpsIcon, SocialButton,
                     RateAndReviewManager>();
    // The game has classes of these names too.
    classes.RegisterAs<sound::SoundManager>("SoundService");
    // The text is the name the class is registered under, so changing it changes that name even
    // though the C++ type stays the same.
    classes.RegisterAs<sound::AudioController>("SoundServiceAudio");
}

}  // namespace topsy
