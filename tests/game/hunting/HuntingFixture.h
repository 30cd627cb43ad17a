#pragma once
// A small hunting scene for the hit-zone, damage, score and spawning tests: a mission,
// an optional level controller with its panels, and animals with hit zones.
#include "game/animals/AnimalAIScript.h"
#include "game/hunting/DamageManager.h"
#include "game/hunting/Hit_Body.h"
#include "game/hunting/Hit_Head.h"
#include "game/hunting/LevelTargetManager.h"
#include "game/hunting/MasterController.h"
#include "game/hunting/ScoreManager.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/rifle_kit.h"
#include "support/TestWorld.h"

namespace wh::test {

class HuntingFixture : public TestWorld {
protected:
    void SetUp() override { boot(); }

    /// n frames of 0.02 s.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i)
            app().frame(0.02f);
    }

    LevelTargetManager& mission() {
        GameObject& o = CreateObject("Mission");
        return o.addComponent<LevelTargetManager>();
    }

    /// A level controller with a player and the panels the damage component reaches.
    MasterController& controller() {
        GameObject& o = CreateObject("Controller");
        o.setActive(false);
        MasterController& c = o.addComponent<MasterController>();
        c.LoadEnviromentScene = false;
        GameObject& player = CreateObject("Player");
        player.setTag("Player");
        c.Player = &player;
        c.wasted_Panel = &panel("Wasted");
        c.LevelFailed_Panel = &panel("Failed");
        c.DamagePanel = &panel("Blood");
        o.setActive(true);
        return c;
    }

    GameObject& panel(const char* name) {
        GameObject& p = CreateObject(name);
        p.setActive(false);
        return p;
    }

    struct Animal {
        GameObject* root;
        DamageManager* health;
        Hit_Body* body;
        Hit_Head* head;
        AnimalAIScript* ai;
    };

    /// An animal with a body zone ("Body") and a head zone ("Head"), an animator with
    /// "Dead" and "Hit" and an AI that does not think (it is switched off).
    Animal animal(const std::string& species = "Gazelle", int hp = 100, Vec3 at = {0, 0, 0}) {
        GameObject& o = CreateObject(species);
        o.transform().setPosition(at);
        AnimatorController c;
        c.addState("Idle");
        c.addTrigger("Dead");
        c.addTrigger("Hit");
        o.addComponent<Animator>(c);
        AnimalAIScript& ai = o.addComponent<AnimalAIScript>();
        ai.Animal_Name = species;
        ai.setEnabled(false);
        DamageManager& d = o.addComponent<DamageManager>();
        d.hp = hp;
        GameObject& body = CreateObject("Body", &o.transform());
        body.addComponent<SphereCollider>();
        Hit_Body& hb = body.addComponent<Hit_Body>();
        GameObject& head = CreateObject("Head", &o.transform());
        head.transform().setLocalPosition({0, 1, 1});
        head.addComponent<SphereCollider>();
        Hit_Head& hh = head.addComponent<Hit_Head>();
        return {&o, &d, &hb, &hh, &ai};
    }

    /// A bullet fired from `from` that strikes `zone` at `at`.
    static void shoot(BulletHitReceiver& zone, int damage, Vec3 from, Vec3 at, int force = 20) {
        Bullet b;
        b.Damage = damage;
        b.HitForce = force;
        b.pointShoot = from;
        b.direction = glm::normalize(at - from);
        RaycastHit hit;
        hit.point = at;
        hit.collider = zone.gameObject().getComponent<Collider>();
        zone.OnHit(hit, b);
    }
};

}  // namespace wh::test
