#pragma once
// The guns and trucks on sale in the menu's stores: price in cash and the five stat
// bars (each 0..1) of each item, plus what its display model looks like. Item 0 of
// each table is the free starter (owned from the first launch), so its price is 0.
#include <array>

#include "platform/render.h"

namespace wh::content::menu {

struct GunEntry {
    const char* name;
    /// Cash to buy; 0 for the starter.
    int price;
    /// Stat bar fills 0..1, in the panel's order.
    float damage, stability, zoom, range, reloadTime;
    /// Display model: metres of barrel, whether it carries a scope, body colour.
    float barrelLength;
    bool scope;
    Color body;
};

struct TruckEntry {
    const char* name;
    int price;
    /// Stat bar fills 0..1, in the panel's order (speed first).
    float speed, stability, brake, handling, roadGrip;
    /// Display model: metres of cab and bed length, wheel radius, paint.
    float length;
    float wheelRadius;
    Color paint;
};

inline constexpr std::array<GunEntry, 6> kGuns{{
    {"Ranch Carbine", 0, 0.30f, 0.45f, 0.25f, 0.30f, 0.70f, 0.55f, false, {0.35f, 0.25f, 0.16f}},
    {"Scout Rifle", 1500, 0.42f, 0.55f, 0.40f, 0.45f, 0.60f, 0.70f, true, {0.22f, 0.24f, 0.22f}},
    {"Bush Marksman", 3000, 0.55f, 0.50f, 0.55f, 0.60f, 0.55f, 0.80f, true, {0.42f, 0.36f, 0.22f}},
    {"Ridge Hunter", 5000, 0.68f, 0.62f, 0.65f, 0.70f, 0.45f, 0.90f, true, {0.18f, 0.2f, 0.26f}},
    {"Longhorn .50", 8000, 0.82f, 0.70f, 0.80f, 0.85f, 0.35f, 1.05f, true, {0.3f, 0.3f, 0.32f}},
    {"Apex Sniper", 12000, 0.95f, 0.85f, 0.95f, 0.98f, 0.25f, 1.2f, true, {0.1f, 0.1f, 0.1f}},
}};

inline constexpr std::array<TruckEntry, 4> kTrucks{{
    {"Farm Hauler", 0, 0.40f, 0.55f, 0.45f, 0.50f, 0.45f, 4.2f, 0.45f, {0.7f, 0.18f, 0.12f}},
    {"Dune Runner", 2500, 0.60f, 0.50f, 0.55f, 0.65f, 0.60f, 4.4f, 0.5f, {0.85f, 0.65f, 0.2f}},
    {"Ridge Crawler", 6000, 0.55f, 0.80f, 0.70f, 0.60f, 0.85f, 4.8f, 0.6f, {0.2f, 0.4f, 0.22f}},
    {"Titan Carrier", 10000, 0.80f, 0.85f, 0.85f, 0.75f, 0.90f, 5.4f, 0.65f, {0.15f, 0.25f, 0.6f}},
}};

}  // namespace wh::content::menu
