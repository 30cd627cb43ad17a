/*
 * Keeps each transform's placement relative to its parent and works out world values on demand.
 * Setters change the local values and call touch(); refreshWorld rebuilds the cached matrix and
 * rotation, ancestors first, when they are stale. World-space setters convert into the parent's
 * space before storing. Because a refresh brings the ancestors up to date first, a fresh transform
 * has fresh ancestors, and markStaleBelow relies on this to skip whole subtrees. The rest walks or
 * edits the links between parents and children.
 */
#include "platform/engine/transform.h"

#include <algorithm>
#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/game_object.h"
#include "runtime/core/Application.h"
#include "runtime/core/ErrorPolicy.h"

namespace wh {

void Transform::setLocalRotation(Quat q) {
    // Stored at unit length, since refreshWorld copies a root's local rotation into the world
    // cache as it is.
    localRotation_ = glm::normalize(q);
    touch();
}
Vec3 Transform::localEulerAngles() const {
    return math::ToEuler(localRotation_);
}
void Transform::setLocalEulerAngles(Vec3 degrees) {
    localRotation_ = math::Euler(degrees);
    touch();
}

void Transform::refreshWorld() const {
    if (!worldStale_) return;
    // Rotation times scale, then the position: the same matrix as translate * rotate *
    // scale, made without two full 4x4 products.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    const Vec4 c0(r[0] * localScale_.x, 0), c1(r[1] * localScale_.y, 0),
        c2(r[2] * localScale_.z, 0), c3(localPosition_, 1);
    if (parent_) {
        // Recurses up to the nearest ancestor that is not stale, so the parent's cache can be used
        // below.
        parent_->refreshWorld();
        // Both are placements (last row 0 0 0 1): a product of columns needs three terms,
        // the position column four.
        const Mat4& p = parent_->cachedWorld_;
        cachedWorld_[0] = p[0] * c0.x + p[1] * c0.y + p[2] * c0.z;
        cachedWorld_[1] = p[0] * c1.x + p[1] * c1.y + p[2] * c1.z;
        cachedWorld_[2] = p[0] * c2.x + p[1] * c2.y + p[2] * c2.z;
        cachedWorld_[3] = p[0] * c3.x + p[1] * c3.y + p[2] * c3.z + p[3];
        // Normalized at each level so rounding errors do not build up down a deep chain.
        cachedRotation_ = glm::normalize(parent_->cachedRotation_ * localRotation_);
        // The parent learns that a part below it holds fresh values again.
        parent_->freshBelow_ = true;
    } else {
        cachedWorld_ = Mat4(c0, c1, c2, c3);
        cachedRotation_ = localRotation_;
    }
    worldStale_ = false;
}

void Transform::markStaleBelow() {
    freshBelow_ = false;
    // The children live apart in memory: ask for them all before reading any.
    for (Transform* c : children_)
        __builtin_prefetch(c);
    for (Transform* c : children_)
        if (!c->worldStale_) {
            c->worldStale_ = true;
            // Goes down only where something was refreshed since the last marking. A child already
            // stale is passed over, as nothing below it can be fresh.
            if (c->freshBelow_) c->markStaleBelow();
        }
}

Mat4 Transform::localToWorld() const {
    refreshWorld();
    return cachedWorld_;
}
Mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

void Transform::setPosition(Vec3 world) {
    // With a parent at x = 10, scaled by 2 and not rotated, world x = 14 becomes local x = 2.
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
    touch();
}
void Transform::setRotation(Quat world) {
    world = glm::normalize(world);
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
    touch();
}
Vec3 Transform::eulerAngles() const {
    return math::ToEuler(rotation());
}
void Transform::setEulerAngles(Vec3 degrees) {
    setRotation(math::Euler(degrees));
}
Vec3 Transform::lossyScale() const {
    // Multiplies the scales component by component up the chain, leaving rotation out: 2 under a
    // parent of 3 gives 6.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}
void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    if (!parent_) {
        // A root (an animal the crowd places each step): one change, noted once.
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
        touch();
        return;
    }
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::forward() const {
    return rotation() * kForward;
}
Vec3 Transform::right() const {
    return rotation() * kRight;
}
Vec3 Transform::up() const {
    return rotation() * kUp;
}

void Transform::translate(Vec3 delta, Space space) {
    // In Self space the delta is turned to the transform's axes but not scaled, so its length
    // stays in world units.
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}
void Transform::rotate(Vec3 axis, float degrees, Space space) {
    Quat r = math::AngleAxis(degrees, axis);
    if (space == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; the world case below puts
        // r on the left.
        localRotation_ = glm::normalize(localRotation_ * r);
        touch();
    } else {
        setRotation(r * rotation());
    }
}
void Transform::rotate(Vec3 e, Space space) {
    Quat r = math::Euler(e);
    if (space == Space::Self) {
        localRotation_ = glm::normalize(localRotation_ * r);
        touch();
    } else {
        setRotation(r * rotation());
    }
}
void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat r = math::AngleAxis(degrees, axis);
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}
void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 d = target - position();
    // A target at nearly the same point gives no direction, so the rotation is left as it is.
    if (glm::length(d) > 1e-6f) setRotation(math::LookRotation(d, worldUp));
}

Vec3 Transform::transformPoint(Vec3 local) const {
    refreshWorld();
    return Vec3(cachedWorld_ * Vec4(local, 1));
}
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return Vec3(worldToLocal() * Vec4(world, 1));
}
Vec3 Transform::transformDirection(Vec3 local) const {
    // Only rotation applies, so unlike transformPoint the length is kept whatever the scale.
    return rotation() * local;
}
Vec3 Transform::inverseTransformDirection(Vec3 world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    Application::current().reparent(*this, parent, keepWorld);
}
Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}
Transform& Transform::child(int i) const {
    // Out of range, the transform itself is the one safe reference to hand back.
    if (!errors::IndexInRange(owner_ ? owner_->path() : "Transform", "child", i, children_.size()))
        return const_cast<Transform&>(*this);
    return *children_[std::size_t(i)];
}
Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject().name() == part && !c->gameObject().destroyPending()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        // After the last part the path is empty and the loop ends. An empty path thus returns this
        // transform, and "Arm/" finds the same child as "Arm".
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}
bool Transform::isChildOf(const Transform& other) const {
    // Starts at this, so a transform counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}
int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}
void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamped after the erase, so the index counts positions among the other siblings. With four
    // children, three remain and 9 becomes 3, the last place.
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
}
void Transform::setAsLastSibling() {
    setSiblingIndex(1 << 30);
}
void Transform::setAsFirstSibling() {
    setSiblingIndex(0);
}

void Transform::detachFromParent() {
    if (!parent_) return;
    // The ancestors it leaves see the change too, not only the ones it joins.
    noteChangeBelow(++stampCounter_);
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The local values stay as they are and from here on count as world values.
    parent_ = nullptr;
    touch();
}

}  // namespace wh
