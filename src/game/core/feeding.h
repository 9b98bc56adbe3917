#pragma once

#include <string>
#include <vector>

#include "game/core/links.h"
#include "game/core/liquids.h"

namespace topsy {

/// Says who refuses a food, and whether it can be eaten yet: raw dough cannot, until an oven bakes it.
class CanEatFood final : public Component {
public:
    std::vector<Ref<SceneObject>> m_CharactersWontEat;
    /// The same by the characters' names, for food that is made far from them.
    std::vector<std::string> m_CharacterNamesWontEat;
    bool m_Eatable = true;
    COMPONENT(CanEatFood, Component, m_CharactersWontEat, m_CharacterNamesWontEat, m_Eatable)

    bool CanEat(const SceneObject& character) const { return m_Eatable && CharacterEat(character); }
    bool CharacterEat(const SceneObject& character) const;
};

/// The character whose face a part of its body shows: the nearest object at or above it that has one.
Ref<SceneObject> FindCharacterAbove(SceneObject& part);

/// A character's eating mouth: it opens for food carried into its zone, refuses what the character does not eat, and
/// eats what is let go there, with crumbs of the food's colour. Refused food let go there goes back to where the finger
/// took it: dropped, it would fall behind the character, out of sight and out of reach.
class MouthOpen final : public InteractableObject {
public:
    static constexpr float kReach = 1;
    static constexpr float kEatSeconds = 0.4f;
    static constexpr float kRecheckSeconds = 1;
    static constexpr float kHandBackSeconds = 0.3f;
    static constexpr Color kCrumbs{126 / 255.0f, 105 / 255.0f, 36 / 255.0f, 1};

    float m_Timer = 0;
    bool m_HadFood = false;
    Ref<SceneObject> m_Food;
    /// The character; by default the nearest above the mouth.
    Ref<SceneObject> m_Character;
    COMPONENT(MouthOpen, InteractableObject, m_Timer, m_HadFood, m_Food, m_Character)

    static bool IsFood(const SceneObject& thing);
    void OnZoneEnter(Collider& other) override;
    void OnZoneStay(Collider& other) override;
    void OnZoneExit(Collider& other) override;

protected:
    void OnSetup() override;

private:
    CharacterFace* Face() const;
    void Show(FoodFace face, Color crumbs = kCrumbs) const;
    void Offer(SceneObject& food);
    void Eat(Ref<SceneObject> food, Color crumbs);
};

/// A character's drinking mouth: every cup may pour into it, and it never fills. The character drinks while it pours.
class FillableMouth final : public FillWaterToGlass {
public:
    Ref<SceneObject> m_Character;
    COMPONENT(FillableMouth, FillWaterToGlass, m_Character)

    void StartPour() override;
    void EndPour() override;
    void SetWaterLevel(float) override {}

protected:
    void OnSetup() override;
};

}  // namespace topsy
