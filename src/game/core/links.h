#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace topsy {

// What the play world asks of parts that stand beside it: the character strip, the characters, the mounts and the
// interstitial gate. Each is a plain interface, which the part's own component implements; the play world finds it on
// the object concerned, or through the hub, and does without it when it is absent.

/// The strip of characters below the building.
class CharacterStrip {
public:
    virtual bool IsOpened() const = 0;
    /// Closes it when it is open.
    virtual void Close() = 0;
    /// The camera that shows the strip; touches in the lowest part of the screen go through it while it is open.
    virtual Ref<Camera> StripCamera() const = 0;
    /// Called every frame with the first finger's flags, for the strip's own scrolling.
    virtual void ScrollStep(bool down, bool hold, bool up) = 0;

protected:
    ~CharacterStrip() = default;
};

/// A character, as the play world's framework sees it.
class CharacterLink {
public:
    /// It waits in the strip rather than standing in the building.
    virtual bool IsInStrip() const = 0;

protected:
    ~CharacterLink() = default;
};

/// The faces that feeding and drinking ask a character to show.
enum class FoodFace { Neutral, Open, Eat, Mad, Drink };

/// A character's face and voice, as the mouths that eat and drink reach them. The character's own component
/// implements it.
class CharacterFace {
public:
    /// At once. With `Eat`, crumbs of that colour fly from the mouth.
    virtual void ShowFace(FoodFace face, Color crumbs) = 0;
    /// Shuts the eyes for a moment and opens them again.
    virtual void CloseEyesOneTime() = 0;
    /// The character's voice is sounding.
    virtual bool IsPlayingSound() const = 0;
    virtual void StopSound() = 0;

protected:
    ~CharacterFace() = default;
};

/// Keeps characters that land from standing inside one another.
class CharacterSpacing {
public:
    virtual void Reposition(SceneObject& character) = 0;

protected:
    ~CharacterSpacing() = default;
};

/// Something that sits on a mount, a seat or a character's arms, and then neither slides nor rides a belt.
class MountLink {
public:
    virtual bool IsMounted() const = 0;
    /// Only mounts that are carried over the head stop their carrier from sliding.
    virtual bool IsArmsUp() const { return false; }

protected:
    ~MountLink() = default;
};

/// A seat or stand that holds a character or a thing in an animated pose.
class PoseHolderLink {
public:
    virtual bool HoldsSomething() const = 0;

protected:
    ~PoseHolderLink() = default;
};

/// Marks a thing that no shelf takes, such as a bank note.
class ShelfRefusal {
protected:
    ~ShelfRefusal() = default;
};

/// Decides whether a ride between floors may be followed by an interstitial, and shows it.
class InterstitialGate {
public:
    virtual void RegisterLevelChange() = 0;
    /// Shows one when the gate allows it now. Otherwise gives the reason as text, and shows nothing.
    virtual std::optional<std::string> TryShowInterstitial() = 0;

protected:
    ~InterstitialGate() = default;
};

}  // namespace topsy

namespace topsy {

/// One part's way in, bound to the component that implements it, and empty again once that is gone.
template <class Interface>
class Link {
public:
    void Join(Component& owner, Interface& link) {
        owner_ = owner;
        link_ = &link;
    }
    void Leave() { owner_ = nullptr; }
    Interface* Get() const { return owner_ ? link_ : nullptr; }

private:
    Ref<Component> owner_;
    Interface* link_ = nullptr;
};

/// Where the parts beside the play world join it, for the run.
struct GameLinks {
    Link<CharacterStrip> strip;
    Link<InterstitialGate> interstitial;
};

GameLinks& Links();

}  // namespace topsy
