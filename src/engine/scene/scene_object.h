#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/dereferenced.h"
#include "engine/core/math.h"
#include "engine/scene/component_type.h"

namespace topsy {

enum class KeepPose { World, Local };
enum class Include { Active, InactiveToo };

/// A named place in the world that owns its components and its children.
class SceneObject final : public Referent, public LogOrigin {
public:
    /// Without a parent the object stands at the top level of the first scene, and so lasts for the whole run.
    static Ref<SceneObject> Create(std::string name, Ref<SceneObject> parent = {});

    std::string name;
    std::string tag;

    Id GetId() const { return id_; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    /// The names from the top level down to this object, joined by "/".
    std::string Path() const;
    std::string Describe() const override { return Path(); }

    // Activation

    bool IsActiveSelf() const { return activeSelf_; }
    /// Active itself, and under active objects only.
    bool IsActive() const { return active_; }
    void SetActive(bool active);
    /// How often IsActive has turned false.
    int Deactivations() const { return deactivations_; }
    /// Destroy has been called on it, or on an object above it, and it will be gone when the frame ends.
    bool IsDoomed() const;

    // Hierarchy

    /// Empty at the top level.
    Ref<SceneObject> Parent() const { return parent_ && parent_->parent_ ? parent_ : nullptr; }
    /// Makes the object the last child of `parent`; an empty one means the top level of the object's own scene. False,
    /// with nothing changed, when the object would become its own descendant.
    bool SetParent(Ref<SceneObject> parent, KeepPose keep = KeepPose::World);
    /// Moves the object after its siblings, so that it is drawn over them.
    void SetAsLastSibling();
    /// Whether this is `ancestor` or lies anywhere below it.
    bool IsWithin(const SceneObject& ancestor) const;
    int ChildCount() const { return static_cast<int>(children_.size()); }
    /// Empty when there is no such child.
    Ref<SceneObject> Child(int index) const;
    /// A snapshot, so the loop over it may change the hierarchy.
    std::vector<Ref<SceneObject>> Children() const;
    /// Follows a path of names, active or not. ".." goes up, and a leading "/" starts at the top level of the scene.
    Ref<SceneObject> Find(std::string_view path);
    /// Visits this object and all below it, parent first. The visitor must not change the hierarchy.
    template <class Visitor>
    void Visit(Include include, Visitor&& visit) {
        if (include == Include::Active && !active_) return;
        visit(*this);
        for (const auto& child : children_) child->Visit(include, visit);
    }

    // Components

    /// The component wakes within this call if the object is active.
    template <class T>
    Ref<T> AddComponent() {
        return Ref<Component>(AddComponent(TypeOf<T>())).As<T>();
    }
    Component& AddComponent(const ComponentType& type);
    /// A view of the components in their order. The loop over it must not add any.
    Dereferenced<Component> Components() const { return Dereferenced<Component>(components_); }
    /// The first component that is a `T`, which may be a plain interface; null when there is none.
    template <class T>
    T* GetInterface() const {
        if (!MayHold<T>()) return nullptr;
        for (const auto& component : components_) {
            if (T* found = ComponentAs<T>(component.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    Ref<T> GetComponent() const {
        return GetInterface<T>();
    }
    /// Calls `visit` for each component that is a `T`. It may add and destroy components; new ones are not visited.
    template <class T = Component, class Visitor>
    void ForEach(Visitor&& visit) {
        if (!MayHold<T>()) return;
        const Snapshot snapshot(*this, Snapshot::Own);
        for (std::size_t i = 0; i < snapshot.Size(); ++i) {
            if (T* component = ComponentAs<T>(snapshot.At(i))) visit(*component);
        }
    }
    /// Calls `visit`, as ForEach does, for each component that overrides OnZoneStay.
    template <class Visitor>
    void ForEachHearingZoneStay(Visitor&& visit) {
        // Mostly there is one, and then nothing that it changes can keep another from its turn.
        if ((hearers_ & (hearers_ - 1)) == 0) {
            if (hearers_ != 0) visit(*components_[static_cast<std::size_t>(std::countr_zero(hearers_))]);
            return;
        }
        const Snapshot snapshot(*this, hearers_);
        for (std::size_t i = 0; i < snapshot.Size(); ++i) {
            if (Component* component = snapshot.At(i)) visit(*component);
        }
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() {
        std::vector<Ref<T>> found;
        ForEach<T>([&](T& component) { found.push_back(component); });
        return found;
    }
    /// Those of this object and of all below it, parent first.
    template <class T>
    std::vector<Ref<T>> GetComponentsInTree(Include include = Include::Active) {
        std::vector<Ref<T>> found;
        Visit(include, [&](SceneObject& object) { object.ForEach<T>([&](T& one) { found.push_back(one); }); });
        return found;
    }
    /// The nearest on this object or above it.
    template <class T>
    Ref<T> GetComponentUpward() const {
        const Ref<T> own = GetComponent<T>();
        return own || !parent_ ? own : parent_->GetComponentUpward<T>();
    }
    /// False when no component of the object has ever wanted OnZoneStay, which spares looking through them.
    bool MayHearZoneStay() const { return listening_; }
    /// How many objects have begun to, ever. What found neither of two objects listening need only look again once
    /// this has grown.
    static std::uint64_t ZoneStayListenersMade() { return listenersMade_; }
    /// How many times any object has been switched on or off in the hierarchy, ever.
    static std::uint64_t ActivationChanges() { return activationChanges_; }
    /// Calls the message of that name on every woken component that has it. False when none has.
    bool SendMessage(std::string_view message, const std::any& argument = {});

    // Pose. Angles are degrees, applied about z, then x, then y. Smaller z is nearer.

    Vector3 LocalPosition() const { return localPosition_; }
    Quaternion LocalRotation() const { return localRotation_; }
    Vector3 LocalAngles() const { return ToEuler(localRotation_); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalAngles(Vector3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const { return ToWorld()[3]; }
    Quaternion Rotation() const;
    Vector3 Angles() const { return ToEuler(Rotation()); }
    /// Exact unless a parent that is stretched unevenly shears the object.
    Vector3 Scale() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetAngles(Vector3 degrees) { SetRotation(FromEuler(degrees)); }
    void SetScale(Vector3 scale);

    const Matrix& ToWorld() const {
        if (moved_) UpdateWorldPose();
        return toWorld_;
    }
    /// A world point in this object's own space. An axis that is scaled to nothing gives 0.
    Vector3 ToLocal(Vector3 worldPoint) const;
    /// The same for a point in the parent's space, which spares a walk down from the top.
    Vector3 FromParent(Vector3 parentPoint) const;

private:
    friend class Assembly;
    friend class World;

    /// The components of an object or a tree at one moment, to walk while game code changes things. Snapshots nest,
    /// and share one buffer so that they cost no allocation.
    class Snapshot {
    public:
        enum Scope { Own, Tree };

        Snapshot(SceneObject& object, Scope scope);
        /// The components that hear OnZoneStay, by the places that `hearers` has a bit for.
        Snapshot(SceneObject& object, std::uint64_t hearers);
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;
        ~Snapshot() { buffer_.resize(first_); }

        std::size_t Size() const { return size_; }
        /// Null when it has been destroyed since.
        Component* At(std::size_t index) const { return buffer_[first_ + index].Get(); }

    private:
        static inline constinit std::vector<Ref<Component>> buffer_;

        std::size_t first_ = buffer_.size();
        std::size_t size_;
    };

    SceneObject(std::string objectName, Id id) : name(std::move(objectName)), id_(id) {}

    /// Puts a new component at `index` without calling any of its steps.
    Component& Attach(const ComponentType& type, std::size_t index);
    /// The unseen object whose children are the top level of the scene.
    SceneObject& SceneRoot();
    void Adopt(std::unique_ptr<SceneObject> child);
    std::unique_ptr<SceneObject> Release(const SceneObject& child);
    /// Brings the activation of this tree, and then its components, in line with its flags and its parent.
    void RefreshActivation();
    bool PropagateActivation();

    /// False when no component can be a `T`, which the kinds tell without looking at any.
    template <class T>
    bool MayHold() const {
        if constexpr (DescribedComponent<T> && !std::same_as<T, Component>) {
            const ComponentType* const type = detail::describedType<T>;
            return type && (kinds_ & type->bit) != 0;
        } else {
            return true;
        }
    }
    /// Brings the bits of the components that hear OnZoneStay in line with the components.
    void NoteHearers();
    void MarkMoved();
    void UpdateWorldPose() const;
    /// -1 for each axis that this object and those above it mirror, otherwise 1.
    Vector3 Mirroring() const;

    Id id_;
    int layer_ = 0;
    int deactivations_ = 0;
    bool activeSelf_ = true;
    bool active_ = false;
    bool held_ = false;  ///< Kept inactive while it is assembled or torn down.
    bool doomed_ = false;
    bool watched_ = false;  ///< A component wants OnMoved.
    static inline constinit std::uint64_t listenersMade_ = 0;
    static inline constinit std::uint64_t activationChanges_ = 0;
    bool listening_ = false;  ///< A component wants OnZoneStay, or did before it was destroyed.
    /// A bit for each place among the components that holds one that wants OnZoneStay, so that telling them reaches no
    /// other; all bits when there are too many components to tell by place.
    static constexpr std::uint64_t kManyHearers = ~std::uint64_t{0};
    std::uint64_t hearers_ = 0;
    std::uint64_t kinds_ = 0;  ///< Those of its components, and of those it had.
    /// toWorld_ is out of date. Then so is every descendant's, and their components have been told.
    mutable bool moved_ = true;

    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vector3 localPosition_{0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1};
    mutable Matrix toWorld_{1};
};

/// Destroys the object, with all below it, at the end of this frame or of the one in which `seconds` of game time have
/// passed. An empty reference is ignored.
void Destroy(Ref<SceneObject> object, float seconds = 0);
void Destroy(Ref<Component> component);

/// Tears down within the call and turns every Ref false. The memory stays until the end of the frame, so code that is
/// running on it may finish.
void DestroyNow(Ref<SceneObject> object);
void DestroyNow(Ref<Component> component);

}  // namespace topsy
