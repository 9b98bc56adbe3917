#pragma once

#include <string>

#include "engine/gui/button.h"
#include "engine/gui/gui_rect.h"
#include "engine/tasks/observable_value.h"
#include "foundation/singleton.h"
#include "services/back/back_manager.h"

namespace topsy {

enum class SocialButtonLink { Facebook, Website, Instagram };

/// A button of the grown-ups' content that opens one of the maker's pages.
class SocialButton final : public Component {
public:
    SocialButtonLink link = SocialButtonLink::Website;
    Ref<Button> button;
    COMPONENT(SocialButton, Component, link, button)

    SocialButtonLink Link() const { return link; }
    Event<> OnButtonClick;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// A panel for parents that slides in from the right: what the app is, how to play, and the maker's pages. It opens
/// only through the kid lock.
class GrownUps final : public InstanceBehaviour<GrownUps> {
public:
    std::string m_WebsiteLink = "https://www.example.org/topsy-tower";
    std::string m_FaceBookLink = "https://www.example.org/topsy-tower/friends";
    std::string m_InstagramLink = "https://www.example.org/topsy-tower/pictures";
    Ref<GuiRect> m_Panel;
    Ref<GuiRect> m_SlideContent;
    COMPONENT(GrownUps, InstanceBehaviour<GrownUps>, m_WebsiteLink, m_FaceBookLink, m_InstagramLink, m_Panel,
              m_SlideContent)
    MESSAGES(OnBack)

    /// Asks the kid lock first.
    void Open();
    void ShowDialog(bool value);
    void OnBack();
    void FacebookLike();
    void WebsiteOpen();
    void InstagramLike();

    /// True from the start of opening until the closing slide has arrived.
    const ObservableValue<bool>& dialogEnabled() const { return _dialogEnabled; }

    ObservableValue<bool> _dialogEnabled{false};
    BackEntityPtr m_Back;

private:
    void OnWake() override;
    void OnSetup() override;
    void OnClosed();
    Routine Rescale();
    float Width() const;
};

/// The intro's button that opens the grown-ups area.
class GrownUpsIcon final : public InstanceBehaviour<GrownUpsIcon> {
public:
    Ref<Button> m_Button;
    COMPONENT(GrownUpsIcon, InstanceBehaviour<GrownUpsIcon>, m_Button)
    MESSAGES(OpenGrownUps)

    void OpenGrownUps();

private:
    void OnWake() override;
};

}  // namespace topsy
