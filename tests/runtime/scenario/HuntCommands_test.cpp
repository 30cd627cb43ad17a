/*
 * Drives a small hunting scene through text commands (aim, fire, zoom, reload and expect aimed)
 * and checks both the game state and the wording of failures. The fixture's scene builder makes a
 * hunter with a camera and a rifle, a gazelle with two hit zones and a rock. Each test sends lines
 * to one runner, whose scene, clock and log carry over from line to line, so the order of lines
 * matters. Shots are seen through the log: a hit zone writes its own name and the damage, and
 * later lines look for that text.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/rifle_kit.h"
#include "platform/virtual_camera.h"
#include "runtime/scenario/ScenarioRunner.h"

namespace wh {
namespace {

// Makes hits visible to the scripts by logging them before the base class handles the hit. The
// number is the bullet's own damage, so a head hit also logs 40, the gun's Damage.
class CountingZone : public BulletHitReceiver {
    WH_COMPONENT(CountingZone)
public:
    void OnHit(const RaycastHit& hit, const Bullet& bullet) override {
        Log::info(gameObject().name() + " hit by " + std::to_string(bullet.Damage));
        BulletHitReceiver::OnHit(hit, bullet);
    }
};

// A hunter at the origin looking along +z; a gazelle 40 m off to the right with a body
// and a head zone; a rock straight ahead.
void huntScene() {
    GameObject& hunter = CreateObject("Hunter");
    hunter.transform().setPosition({0, 1, 0});
    GameObject& view = CreateObject("View", &hunter.transform());
    view.transform().setLocalPosition({0, 0.6f, 0});
    // The camera ends up at height 1 + 0.6 = 1.6, the same height as the rock's centre, so the
    // untouched view along +z meets the rock.
    view.addComponent<VirtualCamera>();
    auto& body = hunter.addComponent<FirstPersonBody>();
    body.cameraObject = Ref<GameObject>(view);
    auto& handler = hunter.addComponent<GunHandler>();
    handler.body = Ref<FirstPersonBody>(body);
    Gun& gun = CreateObject("Rifle", &view.transform()).addComponent<Gun>();
    gun.Damage = 40;
    // The firing test depends on this one second: a second shot with no frames in between is held
    // back, and one after 1.1 s goes off.
    gun.fireInterval = 1.0f;
    handler.guns.push_back(Ref<Gun>(gun));

    GameObject& gazelle = CreateObject("Gazelle");
    gazelle.transform().setPosition({40, 0, 30});
    GameObject& torso = CreateObject("Body_Hit", &gazelle.transform());
    torso.transform().setLocalPosition({0, 1, 0});
    torso.addComponent<BoxCollider>().size = {0.8f, 0.8f, 1.6f};
    torso.addComponent<CountingZone>();
    GameObject& head = CreateObject("Head_Hit", &gazelle.transform());
    head.transform().setLocalPosition({0, 1.8f, 1.0f});
    head.addComponent<BoxCollider>().size = {0.3f, 0.3f, 0.3f};
    head.addComponent<CountingZone>().Suffix = 1;

    GameObject& rock = CreateObject("Rock");
    rock.transform().setPosition({0, 1.6f, 20});
    rock.addComponent<BoxCollider>();
}

class HuntScenario : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        AppConfig config;
        // Empty has no builder, so starting it gives the commands a scene without hunter, gun or
        // rock to find.
        config.buildList = {{"Hunt", huntScene}, {"Empty", {}}};
        runner = std::make_unique<ScenarioRunner>(config);
    }
    // An empty result means the line passed; otherwise the string says what went wrong. That is
    // why a passing line is wrapped in ASSERT_FALSE.
    std::optional<std::string> line(const std::string& l) { return runner->runLine(l); }
    std::unique_ptr<ScenarioRunner> runner;
};

TEST_F(HuntScenario, AimFireAndExpectAimedPlayLikeAHunter) {
    ASSERT_FALSE(line("start"));
    ASSERT_FALSE(line("frames 1"));
    ASSERT_FALSE(line("expect aimed Rock"));
    auto wrong = line("expect aimed Gazelle");
    ASSERT_TRUE(wrong);
    // The distance is to the near face of the box, not its centre: the rock is centred 20 m ahead
    // and its box reaches 0.5 m towards the camera, giving 19.5.
    EXPECT_NE(wrong->find("Rock at 19.5 m"), std::string::npos) << *wrong;

    ASSERT_FALSE(line("aim Gazelle"));
    ASSERT_FALSE(line("expect aimed Gazelle"));
    // A zone below the gazelle and the gazelle itself both count as aimed at, so the check accepts
    // a parent of the object that is hit.
    ASSERT_FALSE(line("expect aimed Gazelle/Body_Hit"));
    ASSERT_FALSE(line("fire"));
    ASSERT_FALSE(line("expect log \"Body_Hit hit by 40\""));

    ASSERT_FALSE(line("aim Gazelle head"));
    ASSERT_FALSE(line("expect aimed Gazelle/Head_Hit"));
    ASSERT_FALSE(line("fire"));  // within the fire interval: no shot, no failure
    EXPECT_EQ(runner->log().count(LogLevel::Info, "Head_Hit hit"), 0);
    EXPECT_EQ(runner->output().back(), "fire: no shot (fire interval not over)");
    // Moves the clock past the 1.0 s interval, so the next fire line, with the aim still on the
    // head, produces the hit.
    ASSERT_FALSE(line("advance 1.1"));
    ASSERT_FALSE(line("fire"));
    ASSERT_FALSE(line("expect log \"Head_Hit hit by 40\""));
}

TEST_F(HuntScenario, ZoomAndReloadGoThroughTheGunHandler) {
    ASSERT_FALSE(line("start"));
    ASSERT_FALSE(line("frames 1"));
    ASSERT_FALSE(line("zoom"));
    EXPECT_TRUE(GunHandler::find()->isZoomed());
    // The lens is read only after a frame has run, while isZoomed() already changes with the
    // command itself.
    ASSERT_FALSE(line("frames 1"));
    EXPECT_FLOAT_EQ(Find("Hunter/View")->getComponent<VirtualCamera>()->lens.fieldOfView, 40);
    // The same command switches zoom off again, so zoom is a toggle.
    ASSERT_FALSE(line("zoom"));
    EXPECT_FALSE(GunHandler::find()->isZoomed());
    ASSERT_FALSE(line("fire"));
    ASSERT_FALSE(line("reload"));
    EXPECT_TRUE(GunHandler::find()->isReloading());
    ASSERT_FALSE(line("expect locked false"));
}

TEST_F(HuntScenario, FailingLinesSayWhatWasFound) {
    ASSERT_FALSE(line("start"));
    ASSERT_FALSE(line("frames 1"));
    // Pairs a line that must fail with a piece of text its message must contain.
    struct Case {
        const char* line;
        const char* found;
    };
    const Case cases[] = {
        {"aim Zebra", "found no active object at Zebra"},
        {"aim Gazelle tail", "zones: Body_Hit, Head_Hit"},
        {"aim", "usage: aim PATH [ZONE]"},
        {"fire now", "usage: fire"},
        {"expect aimed Nowhere", "found no active object at Nowhere"},
        {"expect locked maybe", "usage: expect locked"},
    };
    for (const Case& c : cases) {
        auto f = line(c.line);
        // Stops the test before the empty result would be dereferenced below.
        ASSERT_TRUE(f) << c.line;
        EXPECT_NE(f->find(c.found), std::string::npos) << c.line << ": " << *f;
    }
    ASSERT_FALSE(line("start Empty"));
    for (const char* l : {"fire", "zoom", "reload", "expect aimed Rock"}) {
        auto f = line(l);
        ASSERT_TRUE(f) << l;
        EXPECT_NE(f->find("found no"), std::string::npos) << l << ": " << *f;
    }
    auto f = line("aim Rock");
    ASSERT_TRUE(f);
    // Empty has no Rock either, yet the message names the missing body, so aim looks for the
    // hunter's body before it resolves the path.
    EXPECT_EQ(*f, "found no FirstPersonBody in the scene");
}

}  // namespace
}  // namespace wh
