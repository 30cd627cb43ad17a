#pragma once
// GameObject: a named node of a scene with a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"

namespace wh {

/// Identifies a loaded scene; 0 is none, kKeptScene holds objects kept across loads.
using SceneId = std::uint32_t;
inline constexpr SceneId kKeptScene = 0xFFFFFFFFu;

class GameObject {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    /// Sets the tag; tag searches find the object under its new tag at once.
    void setTag(std::string tag);
    /// Physics and ray layer, 0..31.
    int layer() const { return layer_; }
    void setLayer(int layer);
    /// The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active and every ancestor active (and not part of a template).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates; runs onEnable/onDisable down the tree as the
    /// hierarchy's activity changes, and deactivation stops routines.
    void setActive(bool active);
    /// True for objects of the template library (never active, never found by searches).
    bool isTemplate() const { return template_; }
    /// The scene this object belongs to (kKeptScene when kept across loads).
    SceneId scene() const { return scene_; }
    /// True once Destroy was called (it is removed at the end of the frame or its delay).
    bool destroyPending() const { return destroyPending_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    HandleId handle() const { return handle_; }
    /// "Root/Child/Leaf".
    std::string path() const;

    /// Adds a component constructed from args; on an active object it gets
    /// onCreate and onEnable at once, and onStart in the next frame.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    /// The first component of type T, or nullptr.
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    /// Every component of type T on this object.
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    /// First T on this object or a descendant (depth first); inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit(includeInactive, [&](const GameObject& o) {
            if (!found) found = o.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    /// Every T on this object and its descendants.
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit(includeInactive, [&](const GameObject& o) {
            for (T* t : o.getComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    /// First T on this object or an ancestor.
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            const GameObject& o = t->gameObject();
            if (!includeInactive && !o.activeInHierarchy() && &o != this) continue;
            if (T* c = o.getComponent<T>()) return c;
        }
        return nullptr;
    }
    /// All components, in the order they were added.
    std::vector<Component*> components() const;
    /// Calls fn(Component&) for each component not destroyed, in the order they were
    /// added, without making a list (a look for a kind of component, many a frame). For
    /// walks that add or destroy components take components(): one added by fn is
    /// visited too, and one destroyed at once by fn may make the walk miss the next.
    template <class F>
    void forEachComponent(F&& fn) const {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (!c.destroyed_) fn(c);
        }
    }

private:
    friend class Application;
    friend class Transform;
    friend class Component;
    friend void SendNamedMessage(GameObject&, std::string_view, const MessageArg&);
    GameObject();
    void attach(std::unique_ptr<Component> c);
    // Pre-order walk; fn returns false to stop descending further at all.
    template <class F>
    bool visit(bool includeInactive, F&& fn) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!fn(*this)) return false;
        for (Transform* c : transform_.children())
            if (!c->gameObject().visit(includeInactive, fn)) return false;
        return true;
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool template_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    SceneId scene_ = 0;
    HandleId handle_ = 0;
    std::uint32_t registryIndex_ = 0;
    // Place in its tag's list of the runtime's tag index: kept by the Application
    // (0xFFFFFFFF while not listed, 0xFFFFFFFE once its tree was freed).
    std::uint32_t tagSlot_ = 0xFFFFFFFFu;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    // Components of components_ already marked destroyed (only while the object's tree is
    // being freed): 0 lets components() copy the list without looking at each one.
    std::uint32_t destroyedComponents_ = 0;
};

inline HandleId handleOf(const GameObject& object) {
    return object.handle();
}

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}

}  // namespace wh
