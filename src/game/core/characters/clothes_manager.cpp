/*
 * Finds garments in the catalogue and repaints a character's sprites, skin and skirt from the
 * record found. Both ways in, by id and by record, end in the same ApplyClothes, which picks the
 * parts to paint from the body part. Its last step reads the upper and lower ids stored on the
 * character, so these have to be up to date before the call.
 */
#include "game/core/characters/clothes_manager.h"

#include "engine/render/mesh.h"
#include "game/core/app.h"
#include "game/core/characters/character.h"

namespace topsy {

namespace {

void SetSkinTexture(Character& c, std::string_view property, const Asset<Sprite>& texture) {
    if (!c.m_BodySkin) return;
    if (const Ref<Renderer> skin = c.m_BodySkin->GetComponent<Renderer>())
        skin->OwnMaterial()->SetTexture(property, texture);
}

}  // namespace

// Null without an app, or when the hub's object is of another type, so callers have to test the
// result.
ClothesManager* ClothesManager::Get() {
    return App::Instance ? dynamic_cast<ClothesManager*>(App::Instance->m_Clothes.Get()) : nullptr;
}

// The first record with exactly this name wins. The pointer leads into m_Clothes and is valid only
// until that vector reallocates or the record moves.
const ClothesParameter* ClothesManager::GetParameters(std::string_view ClothesName) const {
    const auto found = std::ranges::find(m_Clothes, ClothesName, &ClothesParameter::m_Name);
    return found == m_Clothes.end() ? nullptr : &*found;
}

int ClothesManager::IndexOf(const ClothesParameter& p) const {
    for (std::size_t i = 0; i < m_Clothes.size(); ++i) {
        // The name also matches, so a copy of a record finds its id. If records 1 and 4 share a
        // name, both give 1.
        if (&m_Clothes[i] == &p || m_Clothes[i].m_Name == p.m_Name) return static_cast<int>(i);
    }
    return -1;
}

// Turns -1 and any other id outside the catalogue into null, which lets the callers here take a
// character's ids unchecked.
const ClothesParameter* ClothesManager::At(int id) const {
    return id >= 0 && id < static_cast<int>(m_Clothes.size()) ? &m_Clothes[static_cast<std::size_t>(id)] : nullptr;
}

bool ClothesManager::IsFullBodyClothes(int id) const {
    const ClothesParameter* p = At(id);
    return p && p->m_BodyPart == BodyPart::Full;
}

void ClothesManager::ApplyClothes(Character& c, int id) {
    if (const ClothesParameter* p = At(id)) ApplyClothes(c, *p);
}

void ClothesManager::SetTransform(SceneObject* t, const TransformStruct& ts, const Asset<Sprite>& s,
                                  bool mirrorSprite) {
    if (!t) return;
    t->SetActive(static_cast<bool>(s));
    const Ref<SpriteRenderer> renderer = t->GetComponent<SpriteRenderer>();
    // Assigned even when empty, so a hidden part does not keep the last garment's picture. The
    // pose is then left alone.
    if (renderer) renderer->sprite = s;
    if (!s) return;
    if (renderer) renderer->flipX = mirrorSprite;
    t->SetLocalPosition(ts.m_Position);
    t->SetLocalAngles(ts.m_Rotation);
    t->SetLocalScale(ts.m_Scale);
}

void ClothesManager::SetSkirt(Character& c, const ClothesParameter& p) {
    if (!c.m_Skirt) return;
    // A garment without a skirt texture hides the skirt that an earlier top or outfit showed.
    c.m_Skirt->SetActive(static_cast<bool>(p.m_SkirtTexture));
    if (!p.m_SkirtTexture) return;
    if (const Ref<Renderer> skirt = c.m_Skirt->GetComponent<Renderer>()) {
        skirt->OwnMaterial()->SetTexture("_MainTex", p.m_SkirtTexture);
    }
    if (c.m_SkirtBone) c.m_SkirtBone->SetLocalPosition(p.m_SkirtPosition);
}

void ClothesManager::ApplyClothes(Character& c, const ClothesParameter& p) {
    // True for an outfit as well: it paints the arms like a top, and its legs come from the m_Full
    // fields in the branch below.
    const bool upper = p.m_BodyPart != BodyPart::Lower;
    const bool lower = p.m_BodyPart == BodyPart::Lower;
    const bool full = p.m_BodyPart == BodyPart::Full;
    if (upper) {
        SetTransform(c.m_ArmRightSprite1.Get(), p.m_Right1, p.m_Sprite1, false);
        SetTransform(c.m_ArmRightSprite2.Get(), p.m_Right2, p.m_Sprite2, false);
        SetTransform(c.m_ArmLeftSprite1.Get(), p.m_Left1, p.m_Sprite1, false);
        SetTransform(c.m_ArmLeftSprite2.Get(), p.m_Left2, p.m_Sprite2, false);
    }
    if (lower) {
        SetTransform(c.m_LegRightSprite1.Get(), p.m_Right1, p.m_Sprite1, false);
        SetTransform(c.m_LegRightSprite2.Get(), p.m_Right2, p.m_Sprite2, false);
        // Only the left leg takes the mirror flag; both legs share the same two sprites.
        SetTransform(c.m_LegLeftSprite1.Get(), p.m_Left1, p.m_Sprite1, p.m_MirrorSprites);
        SetTransform(c.m_LegLeftSprite2.Get(), p.m_Left2, p.m_Sprite2, p.m_MirrorSprites);
    } else if (full) {
        SetTransform(c.m_LegRightSprite1.Get(), p.m_FullRight1, p.m_FullSprite1, false);
        SetTransform(c.m_LegRightSprite2.Get(), p.m_FullRight2, p.m_FullSprite2, false);
        SetTransform(c.m_LegLeftSprite1.Get(), p.m_FullLeft1, p.m_FullSprite1, p.m_MirrorSprites);
        SetTransform(c.m_LegLeftSprite2.Get(), p.m_FullLeft2, p.m_FullSprite2, p.m_MirrorSprites);
    }
    if (lower || full) SetTransform(c.m_BodySprite2.Get(), p.m_Body, p.m_BodySprite2, false);
    if (upper) SetTransform(c.m_BodySprite.Get(), p.m_Body, p.m_BodySprite, false);
    // "_MainTex1" carries the bottom half of the skin and "_MainTex" the top half, so an outfit
    // writes both and a bottom leaves the top's skin as it is.
    if (lower) SetSkinTexture(c, "_MainTex1", p.m_BodyTexture);
    if (full) SetSkinTexture(c, "_MainTex1", p.m_FullBodyTexture);
    if (p.m_BodyPart == BodyPart::Upper) SetSkirt(c, p);
    if (upper) SetSkinTexture(c, "_MainTex", p.m_BodyTexture);
    if (full) SetSkirt(c, p);

    const ClothesParameter* top = At(c.m_ClothesUpperID);
    const ClothesParameter* bottom = At(c.m_ClothesLowerID);
    if (top && bottom && c.m_BodySkin) {
        if (const Ref<Renderer> skin = c.m_BodySkin->GetComponent<Renderer>()) {
            // The comparison is strict, so a tie keeps the top in front: bottom 5 against top 5
            // gives 0, and 6 against 5 gives 1. With only one of the two known, the last value
            // stays.
            skin->OwnMaterial()->SetFloat("_LowerInFront", bottom->m_TexturePriority > top->m_TexturePriority ? 1 : 0);
        }
    }
}

// Clears pictures only: the character's ids, garment slots and m_HasFullBody are left for the
// caller to update. The limb parts stay active without a sprite until SetTransform next sets them.
void ClothesManager::ResetClothes(Character& c) {
    for (const Ref<SceneObject>& part :
         {c.m_ArmRightSprite1, c.m_ArmRightSprite2, c.m_ArmLeftSprite1, c.m_ArmLeftSprite2, c.m_LegRightSprite1,
          c.m_LegRightSprite2, c.m_LegLeftSprite1, c.m_LegLeftSprite2, c.m_BodySprite, c.m_BodySprite2}) {
        if (!part) continue;
        if (const Ref<SpriteRenderer> renderer = part->GetComponent<SpriteRenderer>()) renderer->sprite = nullptr;
    }
    SetSkinTexture(c, "_MainTex1", nullptr);
    SetSkinTexture(c, "_MainTex", nullptr);
    if (c.m_Skirt) c.m_Skirt->SetActive(false);
}

}  // namespace topsy
