// The tagged-object registry. Animals look tags up every physics step, so a lookup only
// reads a cached list; the scene is scanned once per refresh for all tags looked up
// since the last refresh together (tags nobody asked for lately are dropped and gathered
// afresh when asked again). A tag with no object is cached too, as an empty list.
#include <cmath>
#include <map>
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
        auto it = lists_.find(tag);
        if (it == lists_.end()) {
            it = lists_.emplace(std::string(tag), Entry{}).first;
            gather({&*it});
        }
        it->second.asked = true;
        return it->second.objects.empty() ? nullptr : &it->second.objects;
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
        std::vector<std::pair<const std::string, Entry>*> asked;
        for (auto it = lists_.begin(); it != lists_.end();) {
            if (!it->second.asked) {
                it = lists_.erase(it);
                continue;
            }
            it->second.asked = false;
            asked.push_back(&*it);
            ++it;
        }
        if (!asked.empty()) gather(asked);
    }

private:
    struct Entry {
        std::vector<Ref<GameObject>> objects;
        bool asked = false;
    };

    void gather(const std::vector<std::pair<const std::string, Entry>*>& entries) {
        ++scans_;
        for (auto* e : entries)
            e->second.objects.clear();
        for (GameObject* o : detail::allSceneObjects(false)) {
            if (o->destroyPending()) continue;
            for (auto* e : entries)
                if (o->tag() == e->first) e->second.objects.emplace_back(*o);
        }
    }

    std::map<std::string, Entry, std::less<>> lists_;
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
