/*
 * Loads scenes in two steps: requestLoad checks a request against the build list and queues it for
 * a later frame, and applyLoads carries out those that are due through loadNow. loadNow clears the
 * old scenes when replacing, registers the new one under a fresh id, runs its build function, then
 * calls flushAwaken and tells the services. A failed build is undone by unloadFailedScene. scenes_
 * and activeScene_ hold the outcome, which activeScene and loadedScenes report.
 */
#include <algorithm>

#include "runtime/core/Application.h"

namespace wh {

// With duplicate names the first entry wins; -1 means not found, which requestLoad refuses.
int Application::buildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < config_.buildList.size(); ++i)
        if (config_.buildList[i].name == name) return int(i);
    return -1;
}

void Application::requestLoad(int buildIndex, std::string name, LoadMode mode, bool async) {
    if (!name.empty()) buildIndex = buildIndexOf(name);
    if (buildIndex < 0 || buildIndex >= int(config_.buildList.size())) {
        std::string what =
            name.empty() ? "with build index " + std::to_string(buildIndex) : "'" + name + "'";
        Log::error("Scene " + what + " is not in the build list; nothing loaded.");
        return;
    }
    // Due no sooner than the next frame, so a scene is not torn down under the code that asked for
    // the load.
    PendingLoad load{buildIndex, mode, clock_.frameCount + (async ? 2u : 1u)};
    // A button tapped twice in one frame asks for the same replacing load twice;
    // building the scene a second time would only throw the first build away.
    if (mode == LoadMode::Replace)
        for (const PendingLoad& p : pendingLoads_)
            if (p.buildIndex == load.buildIndex && p.mode == load.mode &&
                p.dueFrame == load.dueFrame)
                return;
    pendingLoads_.push_back(load);
}

void Application::applyLoads() {
    while (true) {
        auto it =
            std::find_if(pendingLoads_.begin(), pendingLoads_.end(),
                         [&](const PendingLoad& p) { return p.dueFrame <= clock_.frameCount; });
        if (it == pendingLoads_.end()) return;
        // Copied and erased before loading, because the build function may itself request loads
        // and change pendingLoads_; the search then starts over. Such requests are due in a later
        // frame, so they do not keep this loop going.
        PendingLoad load = *it;
        pendingLoads_.erase(it);
        loadNow(load.buildIndex, load.mode);
    }
}

void Application::loadNow(int buildIndex, LoadMode mode) {
    const SceneEntry& entry = config_.buildList[std::size_t(buildIndex)];
    if (mode == LoadMode::Replace) {
        // Handles are gathered first since destroyNow may change objects_ or take other roots with
        // it; a handle that no longer resolves is skipped.
        std::vector<RefBase> roots;
        for (auto& o : objects_)
            if (o && !o->destroyed_ && !o->transform_.parent_ && o->scene_ != kKeptScene)
                roots.emplace_back(o->handle_);
        for (const RefBase& r : roots)
            if (auto* o = static_cast<GameObject*>(handles::resolve(r.id()))) destroyNow(*o);
        scenes_.clear();
        // Pending delayed destructions of the old scene's objects resolve to nothing now.
    }
    LoadedScene scene{nextSceneId_++, buildIndex, entry.name};
    scenes_.push_back(scene);
    // An added scene becomes active only if there is no valid active scene; a replacing one always
    // does.
    if (mode == LoadMode::Replace || activeScene_ == 0 ||
        std::none_of(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.id == activeScene_; }))
        activeScene_ = scene.id;

    // Saved and restored so that a build nested in another puts the outer scene back.
    SceneId outer = buildingScene_;
    buildingScene_ = scene.id;
    ++buildDepth_;
    std::string failure;
    try {
        if (entry.build) entry.build();
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "an unknown exception";
    }
    --buildDepth_;
    buildingScene_ = outer;
    if (!failure.empty()) {
        // A half-built scene would play with missing parts: unload what it made.
        unloadFailedScene(scene.id);
        Log::error("Building scene '" + entry.name + "' failed: " + failure +
                   "; the scene was unloaded.");
        flushAwaken();
        return;
    }
    flushAwaken();
    forEachService([&](Service& s) { s.onSceneBuilt(scene.id); });
}

void Application::unloadFailedScene(SceneId id) {
    std::vector<RefBase> roots;
    for (auto& o : objects_)
        if (o && !o->destroyed_ && !o->transform_.parent_ && o->scene_ == id)
            roots.emplace_back(o->handle_);
    for (const RefBase& r : roots)
        if (auto* o = static_cast<GameObject*>(handles::resolve(r.id()))) destroyNow(*o);
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                                 [id](const LoadedScene& s) { return s.id == id; }),
                  scenes_.end());
    // The most recently added remaining scene takes over; 0 stands for none.
    if (activeScene_ == id) activeScene_ = scenes_.empty() ? 0 : scenes_.back().id;
}

SceneInfo Application::activeScene() const {
    for (auto& s : scenes_)
        if (s.id == activeScene_) return {s.id, s.name, s.buildIndex};
    return {};
}

std::vector<SceneInfo> Application::loadedScenes() const {
    std::vector<SceneInfo> out;
    for (auto& s : scenes_)
        out.push_back({s.id, s.name, s.buildIndex});
    return out;
}

}  // namespace wh
