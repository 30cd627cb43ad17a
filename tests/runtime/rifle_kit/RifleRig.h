#pragma once
// A hunter on flat ground for the rifle kit's tests: the body at the origin looking
// along +z with its view camera 1.6 m up, a character controller, a gun handler with
// the given guns and a virtual camera for the zoom. Targets are 1 m boxes.
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/rifle_kit.h"
#include "platform/virtual_camera.h"
#include "support/TestWorld.h"

namespace wh::test {

/// A receiver that keeps every bullet it is handed.
class RecordingReceiver : public BulletHitReceiver {
    WH_COMPONENT(RecordingReceiver)
public:
    struct Got {
        Vec3 point;
        Bullet bullet;
    };
    std::vector<Got> got;
    void OnHit(const RaycastHit& hit, const Bullet& bullet) override {
        got.push_back({hit.point, bullet});
        BulletHitReceiver::OnHit(hit, bullet);
    }
};

class RifleRig : public TestWorld {
protected:
    void SetUp() override { boot(); }

    /// Builds the hunter with guns (each on its own child object of the view).
    void buildHunter(std::vector<Gun> tunings = {Gun{}}) {
        GameObject& ground = CreateObject("Ground");
        ground.addComponent<GroundCollider>();
        GameObject& hunter = CreateObject("Hunter");
        hunter.transform().setPosition({0, 1.0f, 0});
        hunter.addComponent<CharacterController>();
        GameObject& view = CreateObject("View", &hunter.transform());
        view.transform().setLocalPosition({0, 0.6f, 0});
        vcam = &view.addComponent<VirtualCamera>();
        body = &hunter.addComponent<FirstPersonBody>();
        body->cameraObject = Ref<GameObject>(view);
        handler = &hunter.addComponent<GunHandler>();
        handler->body = Ref<FirstPersonBody>(*body);
        handler->virtualCamera = Ref<VirtualCamera>(*vcam);
        for (std::size_t i = 0; i < tunings.size(); ++i) {
            GameObject& g = CreateObject("Gun" + std::to_string(i), &view.transform());
            Gun& gun = g.addComponent<Gun>(tunings[i]);
            handler->guns.push_back(Ref<Gun>(gun));
        }
    }

    /// A 1 m box whose near face is distance metres ahead of the view (straight along +z).
    GameObject& target(const char* name, float distance, int layer = 0,
                       const char* tag = "Untagged") {
        GameObject& o = CreateObject(name);
        o.transform().setPosition({0, 1.6f, distance + 0.5f});
        o.addComponent<BoxCollider>();
        o.setLayer(layer);
        o.setTag(tag);
        return o;
    }

    FirstPersonBody* body = nullptr;
    GunHandler* handler = nullptr;
    VirtualCamera* vcam = nullptr;
};

}  // namespace wh::test
