#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/core/main_component.h"

namespace topsy {

class Character;

enum class BodyPart { Upper, Lower, Full };

/// A local pose.
struct TransformStruct {
    Vector3 m_Position{0};
    Vector3 m_Rotation{0};
    Vector3 m_Scale{1};
    RECORD(m_Position, m_Rotation, m_Scale)
};

/// How a garment dresses a character: the pictures and poses of the limbs and torso that it re-skins.
struct ClothesParameter {
    /// A garment finds its record by its object's name.
    std::string m_Name;
    BodyPart m_BodyPart = BodyPart::Upper;
    /// With a top and a bottom on, the bottom's skin is drawn over the top's when its priority is higher.
    int m_TexturePriority = 0;
    /// Arms of a top or an outfit, legs of a bottom.
    TransformStruct m_Right1, m_Right2, m_Left1, m_Left2;
    Vector3 m_SkirtPosition{0};
    /// The legs of an outfit.
    TransformStruct m_FullRight1, m_FullRight2, m_FullLeft1, m_FullLeft2;
    TransformStruct m_Body;
    Asset<Sprite> m_BodySprite, m_BodySprite2;
    Asset<Sprite> m_Sprite1, m_Sprite2;
    Asset<Sprite> m_FullSprite1, m_FullSprite2;
    /// The skin of the top half; of the bottom half for a bottom.
    Asset<Sprite> m_BodyTexture;
    /// The skin of an outfit's bottom half.
    Asset<Sprite> m_FullBodyTexture;
    /// None means no skirt.
    Asset<Sprite> m_SkirtTexture;
    /// The left leg's pictures are mirrored.
    bool m_MirrorSprites = false;
    bool m_CanAddLogo = false;
    RECORD(m_Name, m_BodyPart, m_TexturePriority, m_Right1, m_Right2, m_Left1, m_Left2, m_SkirtPosition, m_FullRight1,
           m_FullRight2, m_FullLeft1, m_FullLeft2, m_Body, m_BodySprite, m_BodySprite2, m_Sprite1, m_Sprite2,
           m_FullSprite1, m_FullSprite2, m_BodyTexture, m_FullBodyTexture, m_SkirtTexture, m_MirrorSprites,
           m_CanAddLogo)
};

/// The catalogue of garments, and the re-skinning of a character with one. A garment's id is its index here.
class ClothesManager final : public MainComponent {
public:
    std::vector<ClothesParameter> m_Clothes;
    COMPONENT(ClothesManager, MainComponent, m_Clothes)

    /// The hub's manager, when there is one.
    static ClothesManager* Get();

    const ClothesParameter* GetParameters(std::string_view ClothesName) const;
    /// -1 for a record that is not in the catalogue.
    int IndexOf(const ClothesParameter& p) const;
    void ApplyClothes(Character& c, int id);
    void ApplyClothes(Character& c, const ClothesParameter& p);
    bool IsFullBodyClothes(int id) const;
    /// Shows `s` on the part in the pose, or hides the part when there is no picture.
    static void SetTransform(SceneObject* t, const TransformStruct& ts, const Asset<Sprite>& s, bool mirrorSprite);
    /// Bares every limb and the torso.
    void ResetClothes(Character& c);

private:
    void SetSkirt(Character& c, const ClothesParameter& p);
    const ClothesParameter* At(int id) const;
};

}  // namespace topsy
