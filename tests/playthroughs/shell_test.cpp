/*
 * Checks the app's outer shell from launch to quitting: its services exist, the splash gives way
 * to the title screen, and the back key opens a dialog that can be dismissed or confirmed.
 */
#include "monetization/ads/ads_manager.h"
#include "monetization/attribution_manager.h"
#include "monetization/monetization_components.h"
#include "play.h"
#include "services/bootstrap/services.h"

namespace topsy {
namespace {

using testing::Contains;

class ShellPlay : public Play {};

TEST_F(ShellPlay, EveryServiceOfTheShellIsMade) {
    driver_->Step();
    // Twenty from templates, each of its own class; the attribution reporter and the ads manager are plain objects.
    EXPECT_EQ(Services::Instance->m_Objects.size(), 20u);
    // The cast gives null for an unrelated class, so this checks which kind of reporter was made
    // and not just that there is one.
    EXPECT_TRUE(std::dynamic_pointer_cast<AttributionManager>(Attribution()));
    EXPECT_TRUE(ads::AdsManager::Instance()->IsInitialized());
}

TEST_F(ShellPlay, TheSplashGivesWayToTheTitleScreen) {
    driver_->Step();
    EXPECT_TRUE(Shows("System/SplashScreen/Cover"));
    WaitForState("IntroState");
    Wait(1.5f);
    EXPECT_FALSE(Shows("System/SplashScreen/Cover"));
}

TEST_F(ShellPlay, TheBackKeyAsksBeforeTheAppCloses) {
    WaitForState("IntroState");
    Wait(1);
    PressBack();
    EXPECT_TRUE(Shows("Gui/BackPanel/Panel"));
    // A second press dismisses the dialog; it doesn't count as a yes.
    PressBack();
    EXPECT_FALSE(Shows("Gui/BackPanel/Panel"));

    PressBack();
    Heard();
    Tap("Gui/BackPanel/Panel/Close");
    EXPECT_THAT(Heard(), Contains("services/ButtonClick"));
    EXPECT_FALSE(Shows("Gui/BackPanel/Panel"));
    EXPECT_FALSE(driver_->HasQuit());

    PressBack();
    Tap("Gui/BackPanel/Panel/Confirm");
    EXPECT_TRUE(driver_->HasQuit());
}

}  // namespace
}  // namespace topsy
