/*
 * Runs a parents' panel that slides in from the right once the kid lock is solved. Open hands the
 * lock a callback that leads to ShowDialog(true), which activates the panel through _dialogEnabled
 * and registers a back entry. The back button and that entry both go through OnBack to
 * ShowDialog(false), and OnClosed deactivates the panel when the slide has arrived. OnWake must
 * run before OnSetup, because setup wires the social buttons inside the content that OnWake
 * instantiates.
 */
#include "services/grownups/grown_ups.h"

#include "engine/host/application.h"
#include "engine/scene/instantiate.h"
#include "engine/storage/resources.h"
#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/tween_adaptive.h"
#include "services/bindings/analytics.h"
#include "services/gui/gui_elements.h"
#include "services/kidlock/kid_lock.h"
#include "services/service_sounds.h"

namespace topsy {

void SocialButton::OnEnabled() {
    if (button) button->clicked.Add({this, [this] { OnButtonClick.Raise(); }});
}

void SocialButton::OnDisabled() {
    if (button) button->clicked.Remove(this);
}

void GrownUps::OnWake() {
    InstanceBehaviour::OnWake();
    if (m_Panel) {
        if (const Ref<SceneObject> back = m_Panel->Object().Find("Back")) {
            if (const Ref<Button> button = back->GetComponent<Button>()) {
                button->clicked.Add({this, [this] {
                                         PlayServiceSound("ButtonClick", Object());
                                         OnBack();
                                     }});
            }
        }
    }
    if (m_SlideContent) {
        if (const Asset<Template> content = Resources::Load<Template>("GrownUpsContent")) {
            Instantiate(content, {.parent = Ref<SceneObject>(m_SlideContent->Object())});
        }
    }
}

float GrownUps::Width() const {
    return m_Panel ? m_Panel->Area().width : 0;
}

void GrownUps::OnSetup() {
    if (!m_Panel) return;
    // The panel waits one width to the right: if it is 800 wide, it starts at x = 800 and later
    // slides to 0.
    m_Panel->Object().SetLocalPosition({Width(), 0, 0});
    _dialogEnabled.Observe({this, [this](const bool& enabled) {
                                if (m_Panel) m_Panel->Object().SetActive(enabled);
                            }});
    const Ref<SceneObject> content = m_SlideContent ? m_SlideContent->Object().Child(0) : nullptr;
    if (!content) return;
    if (const Ref<SceneObject> footer = content->Find("Footer/WebSiteUrlButton")) {
        if (const Ref<Button> button = footer->GetComponent<Button>())
            button->clicked.Add({this, &GrownUps::WebsiteOpen});
    }
    // Inactive objects are visited too, as buttons that are switched off at this point would
    // otherwise stay unwired.
    content->Visit(Include::InactiveToo, [this](SceneObject& object) {
        object.ForEach<SocialButton>([this](SocialButton& social) {
            void (GrownUps::*open)() = nullptr;
            switch (social.Link()) {
                case SocialButtonLink::Facebook:
                    open = &GrownUps::FacebookLike;
                    break;
                case SocialButtonLink::Website:
                    open = &GrownUps::WebsiteOpen;
                    break;
                case SocialButtonLink::Instagram:
                    open = &GrownUps::InstagramLike;
                    break;
                default:
                    // A link value without a case stops setup, so a new SocialButtonLink needs its
                    // own case here. The handler is chosen once; changing the link later has no
                    // effect on it.
                    throw ArgumentOutOfRange("link", std::to_string(static_cast<int>(social.Link())));
            }
            social.OnButtonClick.Add({this, [this, open] {
                                          PlayServiceSound("ButtonClick", Object());
                                          (this->*open)();
                                      }});
        });
    });
}

void GrownUps::Open() {
    Analytics::instance().LogEvent("C_GrownUpsClick");
    // Without a kid lock the panel stays shut; the lock is not skipped.
    if (!KidLock::Instance) return;
    KidLock::Instance->m_DelegateUnlock = {this, [this] {
                                               Analytics::instance().LogEvent("C_GrownUpsClickKidLockSolved");
                                               Log::Info("GrownUps Open");
                                               ShowDialog(true);
                                           }};
    KidLock::Instance->InitLock();
}

void GrownUps::ShowDialog(bool value) {
    // The panel stays active until the closing slide ends, so ShowDialog(true) during that slide
    // is ignored.
    if (!m_Panel || m_Panel->Object().IsActiveSelf() == value) return;
    // Opening adds a hide request for "Dock"; closing withdraws it as the slide begins, not when
    // it ends.
    if (GuiElementsManager::Instance) GuiElementsManager::Instance->SetElementStatus("Dock", "GrownUpsDialog", value);
    if (value) {
        _dialogEnabled.Set(true);
        if (BackManager::Instance && !m_Back) {
            m_Back = BackManager::Instance->Register(std::make_shared<BackEntity>(Callback<>(this, &GrownUps::OnBack)));
        }
        StartRoutine(Rescale());
    }
    TweenAdaptive& tween = TweenAdaptive::Begin(m_Panel->Object());
    tween.DelayUpdateFrames(2);
    tween.New<LocalPositionTA>().Set(value ? Vector3(0) : Vector3(Width(), 0, 0), 0.35f).SmoothOut(0.2f).SmoothIn(10);
    // Only the way out has a finish step: deactivating any earlier would make the panel vanish
    // before it has slid away.
    tween.FinishMethod(value ? Callback<>() : Callback<>(this, &GrownUps::OnClosed)).Go();
}

void GrownUps::OnClosed() {
    // The observer from OnSetup switches the panel off in response. ShowDialog registers a new
    // back entry only while m_Back is empty, which is why m_Back is updated below.
    _dialogEnabled.Set(false);
    if (BackManager::Instance) {
        m_Back = BackManager::Instance->Unregister(m_Back);
    } else {
        m_Back = nullptr;
    }
}

void GrownUps::OnBack() {
    Log::Info("GrownUps Close");
    ShowDialog(false);
}

void GrownUps::FacebookLike() {
    Log::Info("GrownUps FacebookLike");
    Application::OpenLink(m_FaceBookLink);
}

void GrownUps::WebsiteOpen() {
    Log::Info("GrownUps WebsiteOpen");
    Application::OpenLink(m_WebsiteLink);
}

void GrownUps::InstagramLike() {
    Log::Info("GrownUps InstagramLike");
    Application::OpenLink(m_InstagramLink);
}

Routine GrownUps::Rescale() {
    // Texts lay themselves out over the first frames, so the content's height is taken again at the end of each.
    for (int frame = 0; frame < 5; ++frame) {
        co_await EndOfFrame();
        // Checked after each wait, as the content may be gone by the time the routine resumes.
        if (!m_SlideContent) co_return;
        float height = 0;
        // The heights of the direct children are added up: 300 and 450 give 750, and a child
        // without a GuiRect counts as nothing. The width is kept.
        for (const Ref<SceneObject>& child : m_SlideContent->Object().Children()) {
            if (const Ref<GuiRect> rect = child->GetComponent<GuiRect>()) height += rect->Area().height;
        }
        m_SlideContent->SetSize({m_SlideContent->Area().width, height});
    }
}

void GrownUpsIcon::OnWake() {
    InstanceBehaviour::OnWake();
    if (m_Button) m_Button->clicked.Add({this, &GrownUpsIcon::OpenGrownUps});
}

void GrownUpsIcon::OpenGrownUps() {
    PlayServiceSound("ButtonClick", Object());
    if (GrownUps::Instance) GrownUps::Instance->Open();
}

}  // namespace topsy
