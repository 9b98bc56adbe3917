#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/gui/button.h"
#include "engine/gui/graphic.h"
#include "engine/physics/collider.h"
#include "foundation/singleton.h"

namespace topsy {

/// Shows and hides the GUI by named requests. Anyone may ask that a key be hidden on behalf of an owner; an element
/// shows while nobody hides its key or its group key, and the requests of different owners never cancel each other.
class GuiElementsManager final : public InstanceBehaviour<GuiElementsManager> {
public:
    COMPONENT(GuiElementsManager, InstanceBehaviour<GuiElementsManager>)

    /// `permit` true adds the owner to those who hide the key, false takes it away. Then every active element
    /// refreshes.
    void SetElementStatus(std::string_view key, std::string_view owner, bool permit);
    /// True while nobody hides the key.
    bool GetVisualState(std::string_view key) const;
    void Refresh();

    std::map<std::string, std::set<std::string>, std::less<>> m_Permissions;
};

class GuiElementBase : public Component {
public:
    COMPONENT(GuiElementBase, Component)

    virtual void Refresh() {}
};

/// An element with a key and an optional group key; shown only while neither is hidden.
class GuiFilterElementBase : public GuiElementBase {
public:
    std::string m_Key;
    std::string m_GroupKey;
    COMPONENT(GuiFilterElementBase, GuiElementBase, m_Key, m_GroupKey)

    void Refresh() override;
    virtual void SetVisible(bool /*visible*/) {}

protected:
    void Validate() const override;
    void OnSetup() override { Refresh(); }
    void OnEnabled() override { Refresh(); }
};

/// Shown means clickable.
class GuiButtonBaseDock : public GuiFilterElementBase {
public:
    Ref<Button> m_Button;
    COMPONENT(GuiButtonBaseDock, GuiFilterElementBase, m_Button)

    void SetVisible(bool visible) override;
};

/// The slide that the docks share. Positions are measured from the anchor of the object's GuiRect, if it has one, so
/// that they hold at every screen shape.
class DockSlide {
public:
    static void Place(SceneObject& object, Vector3 position);
    static void Slide(SceneObject& object, Vector3 target, float time, float delay, Callback<> arrived);
};

/// Slides in and becomes clickable; slides out, unclickable at once.
class GuiButtonBasedTweenDock : public GuiButtonBaseDock {
public:
    Ref<SceneObject> m_Transform;
    Vector3 m_Hidden{0};
    Vector3 m_Visible{0};
    float m_Time = 10;
    COMPONENT(GuiButtonBasedTweenDock, GuiButtonBaseDock, m_Transform, m_Hidden, m_Visible, m_Time)

    void SetVisible(bool visible) override;

protected:
    void OnSetup() override;
    void OnEnabled() override;
};

/// Shown means its collider is on.
class GuiColliderBasedDock : public GuiFilterElementBase {
public:
    Ref<Collider> m_Collider;
    COMPONENT(GuiColliderBasedDock, GuiFilterElementBase, m_Collider)

    void SetVisible(bool visible) override;
};

/// Shown means its image takes touches.
class GuiImageBasedDock : public GuiFilterElementBase {
public:
    Ref<Image> m_PhysicsImage;
    COMPONENT(GuiImageBasedDock, GuiFilterElementBase, m_PhysicsImage)

    void SetVisible(bool visible) override;
};

/// Slides in and takes touches; while hidden it can switch an object off.
class GuiImageBasedTweenDock : public GuiImageBasedDock {
public:
    Ref<SceneObject> m_Transform;
    bool m_DisableTransformIfHidden = false;
    Ref<SceneObject> m_DisableTransform;
    Vector3 m_Hidden{0};
    Vector3 m_Visible{0};
    float m_Time = 10;
    COMPONENT(GuiImageBasedTweenDock, GuiImageBasedDock, m_Transform, m_DisableTransformIfHidden, m_DisableTransform,
              m_Hidden, m_Visible, m_Time)

    std::optional<Vector3> visiblePositionOverride;
    std::optional<Vector3> hiddenPositionOverride;

    void SetHiddenPos(Vector3 position) { hiddenPositionOverride = position; }
    void SetVisiblePos(Vector3 position) { visiblePositionOverride = position; }
    Vector3 HiddenPosition() const { return hiddenPositionOverride.value_or(m_Hidden); }
    Vector3 VisiblePosition() const { return visiblePositionOverride.value_or(m_Visible); }

    void SetVisible(bool visible) override;

protected:
    void OnSetup() override;
    void OnEnabled() override;

private:
    void PutAway();
};

/// Slides in and then switches its collider on, 0.6 s after the others.
class GuiPhysicsBasedTweenDock : public GuiFilterElementBase {
public:
    Ref<SceneObject> m_Transform;
    Vector3 m_Hidden{0};
    Vector3 m_Visible{0};
    float m_Time = 10;
    Ref<Collider> m_Collider;
    COMPONENT(GuiPhysicsBasedTweenDock, GuiFilterElementBase, m_Transform, m_Hidden, m_Visible, m_Time, m_Collider)

    void SetVisible(bool visible) override;
    virtual void OnFinish(bool visible);

protected:
    void OnSetup() override;
    void OnEnabled() override;
};

/// A button that shrinks a little under the finger: its first child scales to 0.8 while pressed.
class GuiScaleButton final : public Button {
public:
    COMPONENT(GuiScaleButton, Button)

    void ScaleUp(float target);

private:
    void OnSetup() override;
    void OnTeardown() override;

    std::vector<Ref<EventTrigger>> m_Triggers;
};

}  // namespace topsy
