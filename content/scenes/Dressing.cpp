#include "content/scenes/Dressing.h"

#include "content/menu/DisplayModels.h"
#include "game/presentation/BillBoard.h"
#include "game/presentation/BillboardScript.h"
#include "game/presentation/CableProceduralSimple.h"
#include "game/presentation/CableProceduralStatic.h"
#include "game/presentation/DestroyObjectAfterTime.h"
#include "game/presentation/DetachAfterTime.h"
#include "game/presentation/GarbagScript.h"
#include "game/presentation/IgnorTimeScaleParticleSystem.h"
#include "game/presentation/LookAtCamera.h"
#include "game/presentation/TutorialObjectHandler.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace wh::content::dressing {

namespace {

const Color kChainColor{0.18f, 0.18f, 0.2f, 1};

// The collider carrying a part's shape: on the part itself or the first one below it.
BoxCollider* boxOf(Transform* part) {
    if (!part) return nullptr;
    if (auto* own = part->gameObject().getComponent<BoxCollider>()) return own;
    return part->gameObject().getComponentInChildren<BoxCollider>(true);
}

LineRenderer& line(GameObject& o, float width, Color color) {
    auto& l = o.addComponent<LineRenderer>();
    l.startWidth = l.endWidth = width;
    l.startColor = l.endColor = color;
    l.useWorldSpace = true;
    return l;
}

}  // namespace

int AddRampChains(GameObject& truck) {
    Transform& t = truck.transform();
    BoxCollider* ramp = boxOf(t.find("Ramp"));
    int added = 0;
    for (const char* side : {"WallLeft", "WallRight"}) {
        BoxCollider* wall = boxOf(t.find(side));
        if (!ramp || !wall) break;
        const bool left = std::string(side) == "WallLeft";
        // The chain hangs from the wall's top rear corner, inside edge...
        const Vec3 half = wall->size * 0.5f;
        GameObject& chain = CreateObject(left ? kChainLeft : kChainRight, &wall->transform());
        chain.transform().setLocalPosition(wall->center + Vec3(0, half.y, -half.z));
        // ...to the ramp's far corner on the same side, a child of the ramp so it follows
        // the ramp however it is raised or lowered.
        const Vec3 r = ramp->size * 0.5f;
        GameObject& end = CreateObject(kChainEnd, &ramp->transform());
        end.transform().setLocalPosition(ramp->center +
                                         Vec3(left ? -r.x * 0.9f : r.x * 0.9f, r.y, -r.z * 0.95f));
        line(chain, 0.04f, kChainColor);
        auto& cable = chain.addComponent<CableProceduralSimple>();
        cable.endPointTransform = end;
        // A short, heavy chain: little sag, a small slow swing while the truck moves.
        cable.pointDensity = 6;
        cable.sagAmplitude = 0.25f;
        cable.swayMultiplier = 0.08f;
        cable.swayFrequency = 2;
        ++added;
    }
    if (added == 0)
        Log::warning(truck.name() + ": no ramp and bed walls to hang the ramp chains on");
    return added;
}

int AddPostRopes(Transform& parent, const std::vector<Ref<GameObject>>& posts, float postHeight,
                 Color color) {
    const int n = int(posts.size());
    if (n < 2) return 0;
    int ropes = 0;
    for (int i = 0; i < n; ++i) {
        GameObject* from = posts[std::size_t(i)].get();
        GameObject* to = posts[std::size_t((i + 1) % n)].get();
        // Two posts make one rope, not the same rope twice.
        if (!from || !to || (n == 2 && i == 1)) continue;
        GameObject& rope = CreateObject(std::string("Rope").append(std::to_string(i)), &parent);
        rope.transform().setPosition(from->transform().position() + Vec3(0, postHeight, 0));
        // The end stays with the bay, not under the rope, whose forward axis the cable
        // turns at each redraw.
        GameObject& end = CreateObject(std::string("RopeEnd").append(std::to_string(i)), &parent);
        end.transform().setPosition(to->transform().position() + Vec3(0, postHeight, 0));
        line(rope, 0.05f, color);
        auto& cable = rope.addComponent<CableProceduralStatic>();
        cable.endPointTransform = end;
        cable.pointDensity = 3;
        cable.sagAmplitude = 0.35f;
        ++ropes;
    }
    return ropes;
}

GameObject& AddFloatingMarker(Transform& parent, float height, Color color, Facing facing,
                              bool sparkle) {
    GameObject& sign = CreateObject(kMarker, &parent);
    sign.transform().setLocalPosition({0, height, 0});
    if (facing == Facing::FlatCard) {
        menu::Part(sign.transform(), "Card", PrimitiveShape::Plane, {0, 0, 0}, {2.2f, 1, 2.2f},
                   color);
        sign.addComponent<BillboardScript>();
    } else {
        menu::Part(sign.transform(), "Board", PrimitiveShape::Box, {0, 0, 0}, {2.2f, 2.2f, 0.08f},
                   color);
        if (facing == Facing::Board)
            sign.addComponent<BillBoard>();
        else
            sign.addComponent<LookAtCamera>();
    }
    if (sparkle) {
        GameObject& glitter = CreateObject("Sparkle", &sign.transform());
        glitter.transform().setLocalRotation(math::AngleAxis(-90, Vec3(1, 0, 0)));
        auto& p = glitter.addComponent<ParticleSystem>();
        p.startLifetime = MinMaxFloat{0.8f, 1.4f};
        p.startSpeed = MinMaxFloat{0.6f, 1.2f};
        p.startSize = MinMaxFloat{0.12f, 0.22f};
        p.startColor = {1.0f, 0.95f, 0.6f, 0.9f};
        p.coneAngle = 40;
        p.emission.rateOverTime = 12;
        // The sparkle keeps drifting behind the pause panel, so the frozen scene still
        // shows where the truck is headed.
        glitter.addComponent<IgnorTimeScaleParticleSystem>().ignoreTimescale = true;
    }
    return sign;
}

void DressBurst(GameObject& burst, float lifetime, Color pennant) {
    // Each passed gate leaves a copy behind; without this the copies pile up for the
    // whole level. A copy is enabled once, when it is made.
    burst.addComponent<GarbagScript>().timeToDestory = lifetime;
    // A quick puff of dust at the gate's foot, gone before the sparks.
    GameObject& dust = CreateObject("Dust", &burst.transform());
    dust.transform().setLocalPosition({0, 0, -4.5f});
    auto& puff = dust.addComponent<ParticleSystem>();
    puff.duration = 0.3f;
    puff.loop = false;
    puff.startLifetime = MinMaxFloat{0.5f, 0.7f};
    puff.startSpeed = MinMaxFloat{1.5f, 3.0f};
    puff.startSize = MinMaxFloat{0.8f, 1.4f};
    puff.startColor = {0.75f, 0.68f, 0.55f, 0.6f};
    puff.coneAngle = 80;
    puff.emission.rateOverTime = 60;
    dust.addComponent<DestroyObjectAfterTime>().timeToDestory = 0.8f;
    GameObject& flag = menu::Part(burst.transform(), "Pennant", PrimitiveShape::Box, {0, 0, 0.3f},
                                  {0.6f, 0.02f, 0.4f}, pennant);
    // The physics world moves only bodies with a shape.
    flag.addComponent<BoxCollider>(Vec3(0), Vec3(1));
    auto& drop = burst.addComponent<DetachAfterTime>();
    drop.transformToDetach = flag;
    drop.detachDelay = 0.15f;
}

GameObject* AddStickHint(GameObject& controls) {
    Transform* stick = controls.transform().find("Stick");
    if (!stick) {
        Log::warning(controls.name() + ": no stick to show the walking hint on");
        return nullptr;
    }
    // The handler lives on an always-active child of the group, so its first frame is
    // the frame the group first shows (not the scene's first frame, when the controls
    // may still be hidden behind the briefing).
    RectTransform& holder = ui::MakeRect(*stick, "StickTutorial", {0, 0});
    // The hand sits on the stick itself, so it follows the stick to its corner on any
    // window shape, and lets every touch through to the stick.
    Image& hand =
        ui::MakeImage(holder.transform(), kHandHint, {84, 84}, {46, 40}, {1, 0.85f, 0.6f, 0.95f});
    hand.raycastTarget = false;
    // A round pad with an arrow reads as "push here"; a plain square read as a stray box.
    hand.round = true;
    hand.icon = Icon::ArrowUp;
    hand.iconColor = {0.25f, 0.16f, 0.05f, 1};
    Text& label = ui::MakeText(hand.transform(), "Label", "PUSH", {120, 30}, {0, 58}, 22);
    label.raycastTarget = false;
    hand.gameObject().setActive(false);
    auto& tutorial = holder.gameObject().addComponent<TutorialObjectHandler>();
    tutorial.JoystickHandTutObject = hand.gameObject();
    return &hand.gameObject();
}

}  // namespace wh::content::dressing
