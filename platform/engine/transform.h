#pragma once
#include <cstdint>
// Placement of an object: local position, rotation and scale relative to its
// parent, and the hierarchy itself. World values are derived on demand and kept: a
// change marks the transform and everything below it stale (stopping at a part already
// stale, since below a stale transform all is stale), and the next read of a world value
// recomputes the stale part of the chain once. Reading an animal's world position many
// times a step then costs one load, not a walk up its parents.
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace wh {

class GameObject;

enum class Space { World, Self };

class Transform {
public:
    /// The object this transform belongs to.
    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        touch();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        touch();
    }
    /// Local rotation as Euler angles in degrees (0..360 each).
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 degrees);

    /// World position in metres. Inline: a root answers from its own fields and a child
    /// from its kept world values, so the usual read costs no call.
    Vec3 position() const {
        if (!parent_) return localPosition_;
        if (worldStale_) refreshWorld();
        return Vec3(cachedWorld_[3]);
    }
    void setPosition(Vec3 world);
    /// World rotation (inline for the same reason as position()).
    Quat rotation() const {
        if (!parent_) return localRotation_;
        if (worldStale_) refreshWorld();
        return cachedRotation_;
    }
    void setRotation(Quat world);
    /// World rotation as Euler angles in degrees.
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 degrees);
    /// Product of the scales up the hierarchy (ignores skew).
    Vec3 lossyScale() const;
    /// Sets world position and rotation together.
    void setPositionAndRotation(Vec3 position, Quat rotation);

    /// World +z of this object.
    Vec3 forward() const;
    /// World +x of this object.
    Vec3 right() const;
    /// World +y of this object.
    Vec3 up() const;

    /// Moves by delta, in world axes or this object's own.
    void translate(Vec3 delta, Space space = Space::Self);
    /// Rotates degrees about axis, in world axes or this object's own.
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    /// Rotates by Euler angles in degrees.
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    /// Rotates about a world axis through a world point.
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    /// Turns forward towards a world point.
    void lookAt(Vec3 target, Vec3 worldUp = kUp);

    /// Local-to-world matrix.
    Mat4 localToWorld() const;
    /// World-to-local matrix.
    Mat4 worldToLocal() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const;
    Vec3 inverseTransformDirection(Vec3 world) const;

    /// The parent transform, or nullptr at the root.
    Transform* parent() const { return parent_; }
    /// Re-parents; keepWorld keeps the world placement, otherwise the local values stay.
    /// nullptr makes it a root of its scene. Activation follows the new parent.
    void setParent(Transform* parent, bool keepWorld = true);
    /// The topmost ancestor (itself at the root).
    Transform& root();
    int childCount() const { return int(children_.size()); }
    /// Child i (0-based); asserts i is in range.
    Transform& child(int i) const;
    /// Descendant by a path of names ("Panel/Resume"), or nullptr.
    Transform* find(std::string_view path) const;
    /// True when this is other or below it.
    bool isChildOf(const Transform& other) const;
    /// Position among the parent's children.
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    /// Children in order.
    const std::vector<Transform*>& children() const { return children_; }

    /// A number that grows whenever this transform or an ancestor moves, turns, scales
    /// or changes parent: an unchanged number means an unchanged world placement.
    std::uint64_t worldStamp() const {
        std::uint64_t m = stamp_;
        for (const Transform* p = parent_; p; p = p->parent_)
            m = m > p->stamp_ ? m : p->stamp_;
        return m;
    }
    /// As worldStamp, from this transform up to but not including ancestor: an unchanged
    /// number means an unchanged placement relative to ancestor (which must be above).
    std::uint64_t stampBelow(const Transform& ancestor) const {
        std::uint64_t m = stamp_;
        for (const Transform* p = parent_; p && p != &ancestor; p = p->parent_)
            m = m > p->stamp_ ? m : p->stamp_;
        return m;
    }

private:
    friend class GameObject;
    friend class Application;
    void detachFromParent();
    // Every change takes a fresh number from one counter, so the largest number along
    // the parent chain changes exactly when the world placement may have.
    void touch() {
        stamp_ = ++stampCounter_;
        noteChangeBelow(stamp_);
        markStale();
        if (parkedBelow_) wakeParked();
    }
    // Tells every watched ancestor that something below it changed (stamp: a fresh number).
    void noteChangeBelow(std::uint64_t stamp) {
        for (Transform* p = parent_; p; p = p->parent_)
            if (p->watchBelow_) p->changedBelow_ = stamp;
    }
    void markStale() {
        if (worldStale_) return;
        worldStale_ = true;
        if (freshBelow_) markStaleBelow();
    }
    // Marks every fresh transform below stale; a part whose children were all left stale
    // since it was last marked is not walked into.
    void markStaleBelow();
    // Brings the kept world values up to date (the parent's first).
    void refreshWorld() const;
    static inline std::uint64_t stampCounter_ = 0;
    void wakeParked() {
        if (parkedMoved_) parkedMoved_(*this);
    }

public:
    /// Colliders at or below this transform that the physics no longer looks at each
    /// step because they stand still; kept by the physics service (0 usually).
    std::uint32_t parkedBelow_ = 0;
    /// Called by the first change of a transform with parked colliders at or below it,
    /// so they are looked at again (set by the physics service; nullptr without one).
    static inline void (*parkedMoved_)(Transform&) = nullptr;
    /// Set by the physics service on a character that carries hit zones: from then on every
    /// change below it (a move, turn, scale, parent or layer change of a descendant) is
    /// noted in changedBelow_, so an unchanged number means nothing below it changed.
    bool watchBelow_ = false;
    /// The number of the latest change below this transform while watched (0 before any).
    std::uint64_t changedBelow_ = 0;

private:
    GameObject* owner_ = nullptr;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    std::uint64_t stamp_ = 0;
    // World values as of the last refreshWorld; stale until then.
    mutable bool worldStale_ = true;
    // Some child refreshed its world values since this one was last marked stale, so a
    // change here has fresh values below to mark.
    mutable bool freshBelow_ = false;
    mutable Mat4 cachedWorld_{1};
    mutable Quat cachedRotation_{1, 0, 0, 0};
};

}  // namespace wh
