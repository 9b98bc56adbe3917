#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"

namespace topsy {

enum class LabelIcon { Gray, Blue, Teal, Green, Yellow, Orange, Red, Purple };
enum class Icon {
    CircleGray,
    CircleBlue,
    CircleTeal,
    CircleGreen,
    CircleYellow,
    CircleOrange,
    CircleRed,
    CirclePurple,
    DiamondGray,
    DiamondBlue,
    DiamondTeal,
    DiamondGreen,
    DiamondYellow,
    DiamondOrange,
    DiamondRed,
    DiamondPurple,
};

/// Marks on the points of authoring components, which the authoring tool's pictures show and the game ignores. The
/// marks last for the run.
namespace IconManager {

using Mark = std::variant<LabelIcon, Icon, Asset<Sprite>>;

void SetIcon(const SceneObject& object, LabelIcon icon);
void SetIcon(const SceneObject& object, Icon icon);
void SetIcon(const SceneObject& object, Asset<Sprite> picture);
void RemoveIcon(const SceneObject& object);
/// The marked objects that still exist, in the order they were marked, with their marks.
std::vector<std::pair<Ref<SceneObject>, Mark>> Marked();
/// The sprites base + index + postfix, for `count` indices from `start`; a missing one is null.
std::vector<Asset<Sprite>> GetTextures(const std::string& base, const std::string& postfix, int start, int count);
/// The colour of a mark that has one.
Color ColorOf(const Mark& mark);

}  // namespace IconManager

}  // namespace topsy
