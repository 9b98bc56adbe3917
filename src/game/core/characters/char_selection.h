#pragma once

#include <vector>

#include "engine/gui/graphic.h"
#include "engine/gui/gui_rect.h"
#include "engine/render/camera.h"
#include "foundation/singleton.h"
#include "game/core/links.h"
#include "game/core/main_component.h"
#include "game/core/tweens/game_tweens.h"
#include "game/core/tweens/transform_tweens.h"

namespace topsy {

class Character;

/// The strip of characters at the bottom of the screen. Its button slides a second camera up over a row of the
/// characters that are not in the building; a finger scrolls the row with a fling, drags a character up into the
/// building, or drags one down into the row, where the others make room. It closes by its button, the back key, a
/// ride in the elevator, or after 10 s untouched.
class CharSelectionRefactor final : public InstanceBehaviour<CharSelectionRefactor>, public CharacterStrip {
public:
    /// The character last brought in, while the row still sorts itself.
    Ref<Character> m_LastChar;
    bool m_NeedToMakeSpace = false;
    /// A slot left out of the easing; -1 none.
    int m_IndexToMakeSpace = -1;
    float m_CharacterPlacementSpace = 1.5f;
    bool m_ButtonEnabled = true;
    bool m_Opened = false;
    /// Seconds until it closes by itself.
    float m_TimerToClose = 0;
    /// In slot order.
    std::vector<Ref<Character>> m_CharactersInGUI;
    bool m_InGUIBefore = true;
    float m_MinX = 0;
    float m_MaxX = 0;
    float m_MoveSpeed = 15;
    bool m_WasPressed = false;
    /// The fling, from 0 to 1.
    float m_DragPower = 0;
    /// The strip camera's heights.
    float m_OpenedHeight = 0;
    float m_ClosedHeight = -3;
    /// Where the strip's button and the floor arrows stand while it is closed; opening lifts them by kLift.
    Vector2 m_ButtonPlace{94.5f, 87.5f};
    Vector2 m_UpPlace{-80, 216};
    Vector2 m_DownPlace{-80, 94};
    COMPONENT(CharSelectionRefactor, InstanceBehaviour<CharSelectionRefactor>, m_LastChar, m_NeedToMakeSpace,
              m_IndexToMakeSpace, m_CharacterPlacementSpace, m_ButtonEnabled, m_Opened, m_TimerToClose,
              m_CharactersInGUI, m_InGUIBefore, m_MinX, m_MaxX, m_MoveSpeed, m_WasPressed, m_DragPower, m_OpenedHeight,
              m_ClosedHeight, m_ButtonPlace, m_UpPlace, m_DownPlace)
    MESSAGES(TogglePanel)

    static constexpr float kCloseSeconds = 10;
    /// The strip's height on the canvas.
    static constexpr float kLift = 372;
    /// How far the button moves aside when it is not wanted.
    static constexpr float kButtonAside = 189;
    static constexpr float kGuiScale = 2.5f;
    static constexpr float kWorldScale = 3.92f;
    static constexpr std::size_t kSamples = 10;

    // Found at the start.
    Ref<SceneObject> m_CameraTransform;
    Ref<Camera> m_Camera;
    Ref<SceneObject> m_Parent;
    Ref<TweenPositionY_NoOrder> m_CameraTween;
    Ref<TweenAnchorPosition> m_ButtonTween, m_UpTween, m_DownTween;
    Vector3 m_CameraStartPosition{0};
    Vector3 m_Diference{0};

    bool IsOpened() const override { return m_Opened; }
    void Close() override {
        if (m_Opened) TogglePanel();
    }
    Ref<Camera> StripCamera() const override { return m_Camera; }
    void ScrollStep(bool down, bool hold, bool up) override { CameraProcess(down, hold, up); }

    void TogglePanel();
    void TweenCamera(bool open);
    void TweenButton(bool value);
    void CameraProcess(bool down, bool hold, bool up);
    Vector3 LimitPosition(Vector3 pos);
    void AddDragPower(float value);
    float GetAvarageDragPower() const;
    void RecalculateGUICharacterPositions();
    void ProcessGUICharacterPositions();
    void FindPosition(Character& c, Vector3 position);
    void MoveCharactersToGame(Character& c, Vector3 screenPos);
    void MoveCharacterToGUI(Character& c, Vector3 screenPos);
    void TweenMainCamera(bool) {}
    /// Screen width over height, as the window is now.
    float CameraRatio() const;

private:
    void OnWake() override;
    void OnSetup() override;
    void OnFrame() override;
    void OnTeardown() override;
    Vector3 PointerWorld() const;
    void OnButton();

    std::vector<float> m_DragPowerList;
};

/// Keeps the characters in the building apart in depth, so that none stands inside another.
class CharRepositioning final : public MainComponent, public CharacterSpacing {
public:
    std::vector<Ref<Character>> m_Characters;
    COMPONENT(CharRepositioning, MainComponent, m_Characters)

    static constexpr float kMinGap = 0.12f;
    static constexpr float kStep = 0.125f;

    void RegisterCharacter(Character& c);
    void RepositionCharacters();
    void Reposition(SceneObject&) override { RepositionCharacters(); }
    /// The hub's spacer, when there is one.
    static CharRepositioning* Get();
};

/// The hand that points at the strip's button until it is first pressed.
class UITip final : public Component {
public:
    Ref<Image> m_Image;
    Ref<TweenAnchorPosition> m_TweenPos;
    Ref<TweenScale> m_TweenScale;
    COMPONENT(UITip, Component, m_Image, m_TweenPos, m_TweenScale)

    static constexpr std::string_view kKey = "ClickedOnCharSelection";

    static bool IsClicked();
    void SetClicked();
    void HidePointer();

private:
    void OnSetup() override;
    Routine Show();
};

}  // namespace topsy
