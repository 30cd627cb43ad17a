// Fuzz target: the scenario reader and every command, fed arbitrary bytes as a script.
// The scenes are small stand-ins (a menu with buttons, a text and a fill bar; a hunter
// with a rifle and an animal) so each input runs in well under a millisecond; the
// script's frame budget is lowered for the same reason. A crash, a sanitizer report or
// a hang is a fault; a script that fails with an error line is the expected outcome.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/rifle_kit.h"
#include "platform/ui.h"
#include "platform/virtual_camera.h"
#include "runtime/scenario/ScenarioRunner.h"

namespace {
using namespace wh;

void menuScene() {
    Canvas& c = ui::MakeCanvas("Canvas");
    ui::MakeText(c.transform(), "Title", "WILD", {200, 40}, {0, 300});
    ui::MakeButton(c.transform(), "Play", "PLAY", {120, 40}, {0, 0});
    ui::MakeButton(c.transform(), "ShopA", "Shop", {120, 40}, {0, 100});
    ui::MakeButton(c.transform(), "ShopB", "Shop", {120, 40}, {0, 150});
    ui::MakeButton(c.transform(), "Locked", "Garage", {120, 40}, {0, -100}).interactable = false;
    Image& bar = ui::MakeImage(c.transform(), "Bar", {200, 20}, {0, -200});
    bar.type = ImageType::Filled;
    bar.setFillAmount(0.5f);
}

void huntScene() {
    GameObject& hunter = CreateObject("Hunter");
    hunter.transform().setPosition({0, 1, 0});
    GameObject& view = CreateObject("View", &hunter.transform());
    view.transform().setLocalPosition({0, 0.6f, 0});
    view.addComponent<VirtualCamera>();
    auto& body = hunter.addComponent<FirstPersonBody>();
    body.cameraObject = Ref<GameObject>(view);
    auto& handler = hunter.addComponent<GunHandler>();
    handler.body = Ref<FirstPersonBody>(body);
    Gun& gun = CreateObject("Rifle", &view.transform()).addComponent<Gun>();
    gun.Damage = 40;
    handler.guns.push_back(Ref<Gun>(gun));
    GameObject& animal = CreateObject("Gazelle");
    animal.transform().setPosition({40, 0, 30});
    GameObject& torso = CreateObject("Body_Hit", &animal.transform());
    torso.transform().setLocalPosition({0, 1, 0});
    torso.addComponent<BoxCollider>().size = {0.8f, 0.8f, 1.6f};
    torso.addComponent<BulletHitReceiver>();
    CreateObject("Rock").addComponent<BoxCollider>();
}

// One save file per fuzzing process, removed before each input so inputs never see
// each other's keys and a crash replays from its input alone. It lives in memory-backed
// /dev/shm where there is one: creating a save on disk costs a sync each time.
const std::string& savePath() {
    static const std::string path = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                                    std::string("/wildhaul-scenario-fuzz-") +
                                    std::to_string(::getpid()) + ".db";
    return path;
}
void removeSave() {
    for (const char* suffix : {"", "-wal", "-shm"})
        std::remove((savePath() + suffix).c_str());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Log::setEcho(false);
        return true;
    }();
    (void)quiet;
    removeSave();
    AppConfig config;
    config.savePath = savePath();
    config.buildList = {{"Menu", menuScene}, {"Hunt", huntScene}, {"Empty", {}}};
    {
        ScenarioRunner runner(config);
        // Two seconds of frames is plenty to reach every command's code; more only slows
        // the search down.
        runner.setScriptSecondsLimit(2);
        std::string out;
        runner.runScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.scn", out);
    }
    removeSave();
    return 0;
}
