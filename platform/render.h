#pragma once
// What is drawn, as plain state: cameras, lights, renderers with materials, line
// strips, particle emitters and the scene-wide fog, ambient light and sky. The
// desktop front end draws it; headless it is only state that tests read.
//
// Materials are shared handles: copies of a Material edit the same properties. A
// renderer's material() gives the renderer its own copy on first use, so changing it
// never touches other objects; sharedMaterial() edits what every user sees.
// The quality level lives on the Device (platform/engine/device.h).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/app_static.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace wh {

/// Linear colour with alpha, each 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1)
        : r(red), g(green), b(blue), a(alpha) {}
    bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    /// Component-wise interpolation at t clamped to 0..1.
    static Color lerp(Color from, Color to, float t);
};

/// A shader's named properties: colours, floats, vectors and texture offsets.
class Material {
public:
    /// No material: setters log a warning and do nothing, getters give defaults.
    Material() = default;
    /// A new material named name whose "_Color" is color.
    explicit Material(std::string name, Color color = Color::white());

    /// True when this refers to a material.
    bool valid() const { return data_ != nullptr; }
    explicit operator bool() const { return valid(); }
    /// The material's name ("" for no material).
    const std::string& name() const;
    /// True when both refer to the same material.
    bool operator==(const Material& other) const { return data_ == other.data_; }
    /// A new material with the same properties, named "<name> (Instance)".
    Material clone() const;

    /// The main colour ("_Color").
    Color color() const { return getColor("_Color"); }
    void setColor(Color c) { setColor("_Color", c); }
    /// A named colour ("_Tint", "_MyLightColor0"); white when never set.
    Color getColor(std::string_view property) const;
    void setColor(std::string_view property, Color c);
    /// A named float; 0 when never set.
    float getFloat(std::string_view property) const;
    void setFloat(std::string_view property, float value);
    /// A named vector ("_LightDirection0"); zero when never set.
    Vec4 getVector(std::string_view property) const;
    void setVector(std::string_view property, Vec4 value);
    /// A texture's offset in UV units ("_MainTex"); zero when never set.
    Vec2 getTextureOffset(std::string_view texture) const;
    void setTextureOffset(std::string_view texture, Vec2 offset);
    /// The main texture's offset ("_MainTex").
    Vec2 mainTextureOffset() const { return getTextureOffset("_MainTex"); }
    void setMainTextureOffset(Vec2 offset) { setTextureOffset("_MainTex", offset); }
    /// True when a property of that name was set (of any kind).
    bool hasProperty(std::string_view property) const;

    /// Every property, for the front end.
    struct Properties {
        std::map<std::string, Color, std::less<>> colors;
        std::map<std::string, float, std::less<>> floats;
        std::map<std::string, Vec4, std::less<>> vectors;
        std::map<std::string, Vec2, std::less<>> textureOffsets;
    };
    const Properties& properties() const;

private:
    struct Data {
        std::string name;
        Properties props;
    };
    bool usable(std::string_view what) const;
    std::shared_ptr<Data> data_;
};

/// A ray from a camera through a screen point.
struct ScreenRay {
    Vec3 origin{0, 0, 0};
    /// Unit length.
    Vec3 direction{0, 0, 1};
    /// The point distance metres along the ray.
    Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

/// A view into the scene, looking along its object's +z.
class Camera : public Component {
    WH_COMPONENT(Camera)
public:
    /// Vertical field of view in degrees (usually 40..90).
    float fieldOfView = 60.0f;
    /// Near and far clip distances in metres.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Draw order: higher depth draws later (on top).
    float depth = 0.0f;
    /// Colour the view is cleared to.
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    /// Clears to the sky (true) or to backgroundColor (false).
    bool clearToSky = true;

    /// The enabled camera on an active object tagged "MainCamera", else the first
    /// enabled one, else nullptr.
    static Camera* main();
    /// Every enabled camera on active objects, in draw order (ascending depth).
    static std::vector<Camera*> allCameras();

    /// Screen width / height (from the Device).
    float aspect() const;
    /// Pixel position (x right, y up from the bottom-left corner) of a world point;
    /// z is its distance in metres in front of the camera (negative behind it).
    Vec3 worldToScreenPoint(Vec3 world) const;
    /// The world point at pixel (x, y) and z metres in front of the camera.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    /// The ray from the near plane through pixel (x, y) (z ignored).
    ScreenRay screenPointToRay(Vec3 screen) const;
    /// View matrix (world to camera, camera looking along -z as GL expects).
    Mat4 worldToCameraMatrix() const;
    /// GL perspective projection for the current aspect.
    Mat4 projectionMatrix() const;

    void onEnable() override;
    void onDisable() override;
    void describe(std::vector<std::string>& lines) const override;
};

enum class LightType { Directional, Point, Spot };

/// A light source; directional lights shine along their object's +z.
class Light : public Component {
    WH_COMPONENT(Light)
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    /// Brightness multiplier (usually 0..2).
    float intensity = 1.0f;
    /// Reach in metres of point and spot lights.
    float range = 10.0f;
    /// Cone angle in degrees of spot lights.
    float spotAngle = 30.0f;

    void onEnable() override;
    void onDisable() override;
    void describe(std::vector<std::string>& lines) const override;
};

/// Something drawn with a material.
class Renderer : public Component {
public:
    /// The material every user of it shares.
    Material sharedMaterial() const { return shared_; }
    /// Uses m, dropping any own copy.
    void setSharedMaterial(Material m);
    /// This renderer's own material: a copy of the shared one made on first use.
    Material material();
    /// Replaces the own material (it becomes the shared one too).
    void setMaterial(Material m);
    /// True once material() made an own copy.
    bool hasInstancedMaterial() const { return instanced_; }
    /// False hides it.
    bool visible = true;

    void onEnable() override;
    void onDisable() override;

protected:
    Renderer() = default;
    /// Shares the other renderer's shared material; an own copy is made again on use.
    Renderer(const Renderer& other);

private:
    Material shared_;
    bool instanced_ = false;
};

enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Plane };

/// A primitive shape drawn at its object's transform (unit size, scaled by it).
class MeshRenderer : public Renderer {
    WH_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveShape s, Material m = {}) : shape(s) { setSharedMaterial(m); }
    PrimitiveShape shape = PrimitiveShape::Box;
    void describe(std::vector<std::string>& lines) const override;
};

/// A strip of line segments through positions.
class LineRenderer : public Renderer {
    WH_COMPONENT(LineRenderer)
public:
    /// Points of the line, in world space or the object's local space.
    std::vector<Vec3> positions;
    /// Width in metres at the first and the last point.
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    /// positions are world coordinates (true) or local to the object (false).
    bool useWorldSpace = true;

    /// Number of points.
    int positionCount() const { return int(positions.size()); }
    /// Resizes the point list (new points at the origin).
    void setPositionCount(int count);
    /// Sets point index; an index out of range logs a warning and does nothing.
    void setPosition(int index, Vec3 p);
    /// Point index, or zero when out of range.
    Vec3 getPosition(int index) const;
    /// Point index in world space.
    Vec3 worldPosition(int index) const;
    void describe(std::vector<std::string>& lines) const override;
};

/// A constant or a range drawn uniformly per particle.
struct MinMaxFloat {
    float min = 0, max = 0;
    constexpr MinMaxFloat() = default;
    constexpr MinMaxFloat(float constant) : min(constant), max(constant) {}
    constexpr MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
};

/// Emits and ages particles. The count advances deterministically: each system draws
/// from its own generator seeded by randomSeed, restarted by play() after a stop.
class ParticleSystem : public Component {
    WH_COMPONENT(ParticleSystem)
public:
    ParticleSystem() = default;
    /// Copies the settings only; a copy starts with no particles.
    ParticleSystem(const ParticleSystem& other);

    /// Seconds of one emission cycle.
    float duration = 5.0f;
    /// Starts the cycle again after duration.
    bool loop = true;
    /// Plays each time it becomes enabled.
    bool playOnAwake = true;
    /// Advances with real time instead of scaled game time.
    bool useUnscaledTime = false;
    /// Seconds each particle lives.
    MinMaxFloat startLifetime{5.0f};
    /// Metres per second at emission.
    MinMaxFloat startSpeed{5.0f};
    /// Metres across at emission.
    MinMaxFloat startSize{1.0f};
    Color startColor = Color::white();
    /// Particles alive at most at once.
    int maxParticles = 1000;
    /// Half-angle in degrees of the emission cone around the object's +z.
    float coneAngle = 25.0f;
    /// Seed of the system's own generator.
    std::uint32_t randomSeed = 1;
    /// How particles mix with what lies behind them: Soft fades a round sprite over it
    /// (dust, leaves, smoke); Additive adds its light (sparks, flashes, embers).
    enum class Blend { Soft, Additive };
    Blend blend = Blend::Soft;
    /// Largest size a particle is drawn at, as a share of the view's height (0..1):
    /// close to the lens a sprite stops growing at this size.
    float maxScreenSize = 0.12f;
    struct Emission {
        bool enabled = true;
        /// Particles per second of system time.
        float rateOverTime = 10.0f;
    } emission;

    /// Starts emitting (restarting the cycle when stopped); children too when asked.
    void play(bool withChildren = true);
    /// Stops emitting; live particles fade out naturally unless clear is true.
    void stop(bool withChildren = true, bool clearParticles = false);
    /// Freezes emission and particles.
    void pause(bool withChildren = true);
    /// Removes every live particle.
    void clear(bool withChildren = true);
    /// Advances seconds of system time now (also while paused); restart first stops,
    /// clears and plays from the start.
    void simulate(float seconds, bool withChildren = true, bool restart = true);
    /// True while emitting or while particles it emitted still live (false when paused).
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    /// True when stopped and no particle is left.
    bool isStopped() const { return state_ == State::Stopped && particles_.empty(); }
    /// Particles alive now.
    int particleCount() const { return int(particles_.size()); }
    /// Seconds into the current cycle.
    float time() const { return cycleTime_; }

    /// One live particle, world space.
    struct Particle {
        Vec3 position{0, 0, 0};
        Vec3 velocity{0, 0, 0};
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void onEnable() override;
    void onDisable() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    friend class RenderWorld;
    enum class State { Stopped, Playing, Paused };
    std::vector<ParticleSystem*> childSystems();
    void advance(float seconds);
    void step(float dt);
    void emitOne(float age);
    float draw(MinMaxFloat range);
    void restartRandom();

    State state_ = State::Stopped;
    bool emitting_ = false;
    float cycleTime_ = 0;
    double emitCarry_ = 0;
    std::uint64_t rng_ = 0;
    std::vector<Particle> particles_;
};

/// What one graphics quality preset (Device quality level 0..4) asks of the renderer:
/// the picture and its cost grow together from LOW to FANTASTIC.
struct RenderQuality {
    /// Texels per side of the sun's shadow map; 0 draws soft round blob shadows under
    /// objects instead (the cheapest preset).
    int shadowMapSize = 2048;
    /// Metres from the camera within which objects cast map shadows (usually 40..160).
    float shadowDistance = 80.0f;
    /// Shadow edge softening: samples per side of the filter (1 hard .. 3 soft).
    int shadowFilter = 1;
    /// Metres to the far clip plane at most; farther objects are not drawn (250..1000).
    float drawDistance = 600.0f;
    /// Metres at which the distance fog has all but hidden the scene in the sky's colour.
    float fogDistance = 600.0f;
    /// Fraction 0..1 of each emitter's live particles that is drawn.
    float particleFraction = 0.8f;
    /// Samples per pixel of the scene's edge smoothing (0 none, 2 or 4).
    int antiAliasing = 0;
    /// Share 0..1 of the optional scenery (grass tufts, shrubs, extra trees) that
    /// environment builders place; the trees and rocks that shape a map always stay.
    float vegetationDensity = 0.6f;
    /// Share 0.25..1 of the window's width and height the 3D view is drawn at before
    /// it is stretched over the window (the UI is always drawn at full size).
    float renderScale = 1.0f;

    /// The settings of preset level; a level out of 0..4 takes the nearest preset.
    static RenderQuality forLevel(int level);
    /// The settings of the Device's current quality level.
    static RenderQuality current();
    bool operator==(const RenderQuality&) const = default;
};

/// Scene-wide look; every field returns to its initial value each run.
struct RenderSettings {
    static inline AppStatic<bool> fog{false};
    static inline AppStatic<Color> fogColor{Color::gray()};
    /// Exponential fog density per metre (usually 0.001..0.05).
    static inline AppStatic<float> fogDensity{0.01f};
    /// Linear fog start and end in metres from the camera.
    static inline AppStatic<float> fogStartDistance{0.0f};
    static inline AppStatic<float> fogEndDistance{300.0f};
    static inline AppStatic<Color> ambientLight{Color{0.21f, 0.23f, 0.26f, 1}};
    /// The sky's material (its "_Tint" colours it); none draws skyColor.
    static inline AppStatic<Material> skybox{Material{}};
    static inline AppStatic<Color> skyColor{Color{0.5f, 0.7f, 0.9f, 1}};
};

}  // namespace wh
