// The tagged-object registry. Animals look tags up every physics step, so a lookup only
// reads a cached list; the lists of all tags looked up since the last refresh are
// gathered again once per refresh (tags nobody asked for lately are dropped and gathered
// afresh when asked again). A tag with no object is cached too, as an empty list.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/rifle_kit.h"
#include "runtime/core/Application.h"
#include "runtime/core/Service.h"

namespace wh {
namespace {

class TargetRegistryService final : public Service, public TargetRegistry {
public:
    const std::vector<Ref<GameObject>>* lookup(std::string_view tag) override {
        // A handful of tags at most: a short walk beats a tree or a hash of the name.
        Entry* e = nullptr;
        for (const auto& candidate : lists_)
            if (candidate->tag == tag) {
                e = candidate.get();
                break;
            }
        if (!e) {
            lists_.push_back(std::make_unique<Entry>());
            e = lists_.back().get();
            e->tag = std::string(tag);
            gather({e});
        }
        e->asked = true;
        return e->objects.empty() ? nullptr : &e->objects;
    }

    void setRefreshSeconds(float seconds) override {
        if (!std::isfinite(seconds) || seconds < 0.02f || seconds > 60.0f) {
            Log::warning("TargetRegistry: refresh interval " + std::to_string(seconds) +
                         " s is outside 0.02..60; keeping " + std::to_string(refresh_) + " s");
            return;
        }
        refresh_ = seconds;
    }

    int scans() const override { return scans_; }

    /// Belongs to the active scene: a replacing load leaves the next scene without one.
    void arm(SceneId scene) {
        if (armed_ && scene == scene_) return;
        armed_ = true;
        scene_ = scene;
        lists_.clear();
        since_ = 0;
    }
    bool armed() const { return armed_; }
    void onSceneBuilt(SceneId) override {
        if (armed_ && Application::current().activeScene().id != scene_) {
            armed_ = false;
            lists_.clear();
        }
    }

    void onUpdate(float dt) override {
        if (lists_.empty() || !armed_) return;
        since_ += dt;
        if (since_ < refresh_) return;
        since_ = 0;
        std::erase_if(lists_, [](const std::unique_ptr<Entry>& e) { return !e->asked; });
        std::vector<Entry*> asked;
        for (const auto& e : lists_) {
            e->asked = false;
            asked.push_back(e.get());
        }
        if (!asked.empty()) gather(asked);
    }

private:
    struct Entry {
        std::string tag;
        std::vector<Ref<GameObject>> objects;
        bool asked = false;
    };

    void gather(const std::vector<Entry*>& entries) {
        ++scans_;
        // The runtime keeps objects by tag: a list costs the objects with its tag, not a
        // walk over every object of the scene.
        for (Entry* e : entries) {
            e->objects.clear();
            for (GameObject* o : FindGameObjectsWithTag(e->tag))
                e->objects.emplace_back(*o);
        }
    }

    // Entries live on the heap so a list handed out stays put while others are added.
    std::vector<std::unique_ptr<Entry>> lists_;
    float refresh_ = 0.5f;
    float since_ = 0;
    int scans_ = 0;
    SceneId scene_ = 0;
    bool armed_ = false;
};

// The AI asks every physics step per animal: no search through the services.
AppStatic<TargetRegistryService*> current{nullptr};

}  // namespace

TargetRegistry* TargetRegistry::find() {
    TargetRegistryService* r = current;
    return r && r->armed() && Application::currentOrNull() ? r : nullptr;
}

TargetRegistry& TargetRegistry::enable() {
    Application& app = Application::current();
    auto& r = app.serviceOrCreate<TargetRegistryService>();
    r.arm(app.activeScene().id);
    current = &r;
    return r;
}

}  // namespace wh
