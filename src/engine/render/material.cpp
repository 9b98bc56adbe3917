/*
 * Reads materials from data and gives access to their properties by name. The three tables tie
 * each name to a member of Material, and Parse, the getters and the setters share them, so a
 * property added to a table is both loadable and reachable by name.
 */
#include "engine/render/material.h"

#include <fmt/core.h>

#include "engine/data/codecs.h"

namespace topsy {
namespace {

// Holds a pointer to a member rather than to a value, so one constant table serves all materials.
template <class T>
struct Property {
    std::string_view name;
    T Material::*member;
};

// The names are looked up as spelt here and need not resemble the member: "_Alpha" stands for
// `fill`.
constexpr Property<Color> kColors[]{{"_Color", &Material::color}, {"_ColorUnder", &Material::colorUnder}};
constexpr Property<float> kFloats[]{{"_Alpha", &Material::fill}, {"_LowerInFront", &Material::lowerInFront}};
constexpr Property<Asset<Sprite>> kTextures[]{{"_MainTex", &Material::mainTexture},
                                              {"_MainTex1", &Material::lowerTexture},
                                              {"_UnderTex", &Material::underTexture}};

// Searches one table, so the type has to fit as well: GetFloat("_Color") throws just as an unknown
// name does.
auto MemberNamed(const auto& properties, std::string_view name) {
    for (const auto& property : properties) {
        if (property.name == name) return property.member;
    }
    throw std::invalid_argument(fmt::format("a material has no such property as '{}'", name));
}

}  // namespace

std::shared_ptr<Material> Material::Load(const std::string& name) {
    return LoadDescribed<Material>("materials", name);
}

std::shared_ptr<Material> Material::Parse(const Data& data) {
    auto material = std::make_shared<Material>();
    FieldList fields;
    fields.Add("queue, offset, tiling", material->queue, material->offset, material->tiling);
    const auto add = [&](const auto& properties) {
        // The fields are tied to this material's own members, which Read then fills, so the
        // material has to exist first.
        for (const auto& property : properties) fields.Add(property.name, (*material).*property.member);
    };
    add(kColors);
    add(kFloats);
    add(kTextures);
    fields.Read(data, nullptr);
    return material;
}

Color Material::GetColor(std::string_view property) const {
    return this->*MemberNamed(kColors, property);
}

float Material::GetFloat(std::string_view property) const {
    return this->*MemberNamed(kFloats, property);
}

Asset<Sprite> Material::GetTexture(std::string_view property) const {
    return this->*MemberNamed(kTextures, property);
}

void Material::SetColor(std::string_view property, Color value) {
    this->*MemberNamed(kColors, property) = value;
}

void Material::SetFloat(std::string_view property, float value) {
    this->*MemberNamed(kFloats, property) = value;
}

void Material::SetTexture(std::string_view property, Asset<Sprite> value) {
    this->*MemberNamed(kTextures, property) = std::move(value);
}

}  // namespace topsy
