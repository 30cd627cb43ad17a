// Design: one lit, instanced shader for meshes (each shape's opaque instances go in one
// draw, nearest first; see-through ones one by one, farthest first) with a directional
// light plus ambient and per-fragment fog, and one unlit vertex-colour shader for lines,
// blob shadows and particle sprites, whose quads are built on the processor each frame.
// Meshes outside the view are not drawn, and only those inside the shadow map's box
// are drawn into it. A software rasteriser spends its frame on pixels, so there the
// lower presets draw the 3D view smaller and stretch it over the window. The lists a
// frame fills are members, kept between frames, so a frame allocates nothing once warm.
// Faces are not culled, so planes show from both sides; a normal turned away from the
// eye is flipped, whatever a mesh's winding.
#include "runtime/backend/desktop/SceneRenderer.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "runtime/backend/desktop/RigPoser.h"
#include "runtime/render/RenderWorld.h"

namespace wh {
namespace {

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormal;
layout(location = 9) in vec4 iColor;
layout(location = 10) in float iGround;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vGround;
void main() {
    vec4 world = iModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = iNormal * aNormal;
    vColor = iColor;
    vGround = iGround;
    gl_Position = uViewProj * world;
}
)";

// Scene fog is exponential in distance; the preset's distance fog is squared
// exponential, so the near view stays clear and the far end melts into the sky.
const char* kFog = R"(
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uFogReach;
uniform vec3 uCameraPos;
float fogKeep(vec3 world) {
    float d = length(world - uCameraPos);
    float r = d * uFogReach;
    return clamp(exp(-uFogDensity * d - r * r), 0.0, 1.0);
}
vec3 fogged(vec3 c, vec3 world) {
    return mix(uFogColor, c, fogKeep(world));
}
)";

const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vGround;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uSkyTint;
uniform vec3 uGroundTint;
uniform int uShadowOn;
uniform sampler2DShadow uShadowMap;
uniform mat4 uLightSpace;
uniform int uShadowFilter;
uniform float uShadowTexel;
uniform float uShadowReach;
uniform float uNormalOffset;
uniform float uDepthBias;
out vec4 fragColor;
float hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), f.x),
               mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), f.x), f.y);
}
float sunShadow(vec3 n, float facing) {
    if (uShadowOn == 0) return 1.0;
    vec3 p = (uLightSpace * vec4(vWorld + n * uNormalOffset, 1.0)).xyz * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float ref = p.z - uDepthBias * (1.0 + 3.0 * (1.0 - facing));
    float sum = 0.0;
    float middle = float(uShadowFilter - 1) * 0.5;
    for (int y = 0; y < uShadowFilter; ++y)
        for (int x = 0; x < uShadowFilter; ++x) {
            vec2 o = (vec2(float(x), float(y)) - middle) * uShadowTexel;
            sum += texture(uShadowMap, vec3(p.xy + o, ref));
        }
    float lit = sum / float(uShadowFilter * uShadowFilter);
    float d = length(vWorld - uCameraPos);
    return mix(lit, 1.0, clamp((d - uShadowReach * 0.8) / (uShadowReach * 0.2), 0.0, 1.0));
}
void main() {
    vec3 n = normalize(vNormal);
    if (dot(n, uCameraPos - vWorld) < 0.0) n = -n;
    vec3 base = vColor.rgb;
    if (vGround > 0.5) {
        // Patches and grain in the ground's own colour: grass, sand and snow read as
        // surfaces instead of flat paint.
        base *= 0.86 + 0.28 * noise(vWorld.xz * 0.35);
    }
    float facing = max(dot(n, -uLightDir), 0.0);
    float diffuse = facing > 0.0 ? facing * sunShadow(n, facing) : 0.0;
    vec3 ambient = uAmbient * mix(uGroundTint, uSkyTint, n.y * 0.5 + 0.5);
    vec3 c = base * (ambient + uLightColor * diffuse);
    fragColor = vec4(fogged(c, vWorld), vColor.a);
}
)";

const char* kColorVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aDisc;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec4 vColor;
out vec2 vDisc;
void main() {
    vWorld = aPos;
    vColor = aColor;
    vDisc = aDisc;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kColorFragment = R"(
in vec3 vWorld;
in vec4 vColor;
in vec2 vDisc;
uniform int uAdditive;
out vec4 fragColor;
void main() {
    // Sprites are discs fading to nothing at their rim; lines and blobs sit at the
    // disc's centre, where it is whole.
    float r2 = dot(vDisc, vDisc);
    if (r2 >= 1.0) discard;
    float edge = 1.0 - r2;
    float a = vColor.a * edge * edge;
    // Added light thins out in fog instead of turning the fog's colour.
    if (uAdditive != 0) fragColor = vec4(vColor.rgb * fogKeep(vWorld), a);
    else fragColor = vec4(fogged(vColor.rgb, vWorld), a);
}
)";

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in mat4 iModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * iModel * vec4(aPos, 1.0); }
)";

const char* kDepthFragment = R"(
void main() {}
)";

// One triangle over the whole view at the far plane; each pixel's view ray picks its
// colour from the horizon-to-zenith gradient, plus the sun's disc and glow.
const char* kSkyVertex = R"(#version 330 core
const vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
// The view ray through a screen point is linear in it, so it is interpolated exactly
// and each pixel only normalises it.
uniform vec3 uRayForward;
uniform vec3 uRayRight;
uniform vec3 uRayUp;
out vec3 vRay;
void main() {
    vec2 ndc = corners[gl_VertexID];
    vRay = uRayForward + ndc.x * uRayRight + ndc.y * uRayUp;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uSunOn;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vRay);
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 c = mix(uHorizon, uZenith, pow(up, 0.55));
    if (uSunOn != 0) {
        float s = max(dot(dir, uSunDir), 0.0);
        c += uSunColor * (pow(s, 1500.0) * 1.5 + pow(s, 24.0) * 0.16);
    }
    fragColor = vec4(c, 1.0);
}
)";

GLuint compile(GLenum type, const std::string& source) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024];
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        Log::error(std::string("desktop: shader does not compile: ") + info);
    }
    return s;
}

GLuint program(const char* vertex, const char* fragment) {
    GLuint p = glCreateProgram();
    GLuint v = compile(GL_VERTEX_SHADER, vertex);
    GLuint f = compile(GL_FRAGMENT_SHADER, std::string("#version 330 core\n") + kFog + fragment);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024];
        glGetProgramInfoLog(p, sizeof info, nullptr, info);
        Log::error(std::string("desktop: shader does not link: ") + info);
    }
    return p;
}

GLint at(GLuint p, const char* name) {
    return glGetUniformLocation(p, name);
}

struct Vertex {
    Vec3 pos, normal;
};

struct Geometry {
    std::vector<Vertex> vertices;
    std::vector<unsigned> indices;
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
        auto base = unsigned(vertices.size());
        for (Vec3 p : {a, b, c, d})
            vertices.push_back({p, n});
        for (unsigned i : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(base + i);
    }
    // A surface of revolution around y: rings of (radius, y, normal) profiles.
    void lathe(const std::vector<std::pair<Vec2, Vec2>>& profile, int segments) {
        auto base = unsigned(vertices.size());
        for (const auto& [ry, nrm] : profile)
            for (int s = 0; s <= segments; ++s) {
                float a = 2.0f * float(M_PI) * float(s) / float(segments);
                float c = std::cos(a), si = std::sin(a);
                vertices.push_back({{ry.x * c, ry.y, ry.x * si},
                                    glm::normalize(Vec3(nrm.x * c, nrm.y, nrm.x * si))});
            }
        auto row = unsigned(segments + 1);
        for (unsigned r = 0; r + 1 < profile.size(); ++r)
            for (unsigned s = 0; s < unsigned(segments); ++s) {
                unsigned i0 = base + r * row + s, i1 = i0 + row;
                for (unsigned i : {i0, i1, i0 + 1, i0 + 1, i1, i1 + 1})
                    indices.push_back(i);
            }
    }
};

// A half sphere of radius r centred at height y; up picks the top or bottom cap.
void hemisphere(std::vector<std::pair<Vec2, Vec2>>& profile, float r, float y, bool up, int rings) {
    for (int i = 0; i <= rings; ++i) {
        float t = float(i) / float(rings);
        // Profiles run bottom to top: the lower cap from its pole to the equator.
        float a = up ? t * float(M_PI) * 0.5f : -float(M_PI) * 0.5f + t * float(M_PI) * 0.5f;
        Vec2 n{std::cos(a), std::sin(a)};
        profile.push_back({{r * n.x, y + r * n.y}, n});
    }
}

Geometry shapeGeometry(PrimitiveShape shape) {
    Geometry g;
    // Few facets: a software rasteriser spends most of a frame on vertices.
    constexpr int kSegments = 16;
    switch (shape) {
        case PrimitiveShape::Box: {
            const float h = 0.5f;
            for (int axis = 0; axis < 3; ++axis)
                for (float sgn : {-1.0f, 1.0f}) {
                    Vec3 n(0), u(0), v(0);
                    n[axis] = sgn;
                    u[(axis + 1) % 3] = h;
                    v[(axis + 2) % 3] = h;
                    Vec3 c = n * h;
                    g.quad(c - u - v, c + u - v, c + u + v, c - u + v, n);
                }
            break;
        }
        case PrimitiveShape::Sphere: {
            std::vector<std::pair<Vec2, Vec2>> p;
            for (int i = 0; i <= 10; ++i) {
                float a = -float(M_PI) * 0.5f + float(M_PI) * float(i) / 10.0f;
                Vec2 n{std::cos(a), std::sin(a)};
                p.push_back({n * 0.5f, n});
            }
            g.lathe(p, kSegments);
            break;
        }
        case PrimitiveShape::Capsule: {
            // Two metres tall, half a metre radius: hemispheres on a one-metre tube.
            std::vector<std::pair<Vec2, Vec2>> p;
            hemisphere(p, 0.5f, -0.5f, false, 5);
            hemisphere(p, 0.5f, 0.5f, true, 5);
            g.lathe(p, kSegments);
            break;
        }
        case PrimitiveShape::Cylinder: {
            g.lathe({{{0.5f, -1}, {1, 0}}, {{0.5f, 1}, {1, 0}}}, kSegments);
            g.lathe({{{0, 1}, {0, 1}}, {{0.5f, 1}, {0, 1}}}, kSegments);
            g.lathe({{{0.5f, -1}, {0, -1}}, {{0, -1}, {0, -1}}}, kSegments);
            break;
        }
        case PrimitiveShape::Plane: {
            const float h = 0.5f;
            g.quad({-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {0, 1, 0});
            break;
        }
    }
    return g;
}

Vec3 rgb(Color c) {
    return {c.r, c.g, c.b};
}

Vec4 rgba(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// A view of the whole scene for scenes that bring no camera: from above and behind
// the middle of everything drawn, looking down at it. Returns its far distance in metres.
float fallbackView(const std::vector<Renderer*>& renderers, float aspect, Mat4& view, Mat4& proj,
                   Vec3& eye) {
    Vec3 lo(1e9f), hi(-1e9f);
    for (Renderer* r : renderers) {
        Vec3 p = r->transform().position();
        Vec3 s = glm::abs(r->transform().lossyScale()) * 0.5f;
        lo = glm::min(lo, p - s);
        hi = glm::max(hi, p + s);
    }
    if (renderers.empty()) lo = hi = Vec3(0);
    Vec3 centre = (lo + hi) * 0.5f;
    float extent = std::max(glm::length(hi - lo) * 0.5f, 5.0f);
    eye = centre + Vec3(0, 0.6f, -1.0f) * extent;
    Vec3 forward = glm::normalize(centre - eye);
    Quat rot = glm::quatLookAtLH(forward, Vec3(0, 1, 0));
    view = glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::mat4_cast(glm::inverse(rot)) *
           glm::translate(Mat4(1), -eye);
    proj = glm::perspective(glm::radians(60.0f), aspect, 0.3f, extent * 10.0f);
    return extent * 10.0f;
}

}  // namespace

SceneRenderer::SceneRenderer() {
    litProgram_ = program(kLitVertex, kLitFragment);
    glGenBuffers(1, &instanceVbo_);
    colorProgram_ = program(kColorVertex, kColorFragment);
    depthProgram_ = program(kDepthVertex, kDepthFragment);
    skyProgram_ = program(kSkyVertex, kSkyFragment);
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    software_ = name.find("llvmpipe") != std::string::npos ||
                name.find("softpipe") != std::string::npos ||
                name.find("Software") != std::string::npos;
    for (PrimitiveShape s : {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Capsule,
                             PrimitiveShape::Cylinder, PrimitiveShape::Plane})
        buildMesh(s);
    glGenVertexArrays(1, &dynVao_);
    glGenBuffers(1, &dynVbo_);
    glBindVertexArray(dynVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<void*>(7 * sizeof(float)));
    // The sky's triangle comes from the vertex index alone, but a core context still
    // wants a vertex array bound to draw.
    glGenVertexArrays(1, &skyVao_);
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    for (Mesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &dynVao_);
    glDeleteBuffers(1, &dynVbo_);
    glDeleteVertexArrays(1, &skyVao_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    if (sceneColor_) glDeleteRenderbuffers(1, &sceneColor_);
    if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
    glDeleteProgram(litProgram_);
    glDeleteProgram(colorProgram_);
    glDeleteProgram(depthProgram_);
    glDeleteProgram(skyProgram_);
}

void SceneRenderer::buildMesh(PrimitiveShape shape) {
    Geometry g = shapeGeometry(shape);
    Mesh& m = meshes_[int(shape)];
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.vertices.size() * sizeof(Vertex)), g.vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(sizeof(Vec3)));
    // Per-instance model matrix, normal matrix, colour and ground flag, from the
    // shared buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (int i = 0; i < 9; ++i) {
        GLuint loc = GLuint(2 + i);
        glEnableVertexAttribArray(loc);
        int size = i < 4 ? 4 : 3;
        std::size_t offset = i < 4 ? std::size_t(i) * 4 : 16 + std::size_t(i - 4) * 3;
        if (i == 7) size = 4, offset = 25;
        if (i == 8) size = 1, offset = 29;
        glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(offset * sizeof(float)));
        glVertexAttribDivisor(loc, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(g.indices.size() * sizeof(unsigned)),
                 g.indices.data(), GL_STATIC_DRAW);
    m.indexCount = int(g.indices.size());
    glBindVertexArray(0);
}

void SceneRenderer::ensureShadowMap(int size) {
    if (size == shadowSize_ && shadowTex_) return;
    GLint most = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    if (most > 0) size = std::min(size, int(most));
    if (!shadowTex_) glGenTextures(1, &shadowTex_);
    if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Compared in the sampler with linear filtering: each tap is already a 2 x 2 blend.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::warning("desktop: the shadow map framebuffer is incomplete; shadows are off");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    shadowSize_ = size;
}

bool SceneRenderer::ensureSceneTarget(int samples, int width, int height, bool scaled) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples = std::min(samples, int(most));
    if (samples <= 1) samples = 0;
    if (samples == 0 && !scaled) {
        sceneSamples_ = 0;
        sceneUsed_ = false;
        return false;
    }
    if (sceneFbo_ && samples == sceneSamples_ && width == sceneW_ && height == sceneH_) {
        sceneUsed_ = sceneComplete_;
        return sceneUsed_;
    }
    if (!sceneFbo_) glGenFramebuffers(1, &sceneFbo_);
    if (!sceneColor_) glGenRenderbuffers(1, &sceneColor_);
    if (!sceneDepth_) glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    sceneComplete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!sceneComplete_)
        Log::warning(
            "desktop: the scene's own framebuffer is incomplete; drawing straight to "
            "the window");
    sceneSamples_ = sceneComplete_ ? samples : 0;
    sceneW_ = width;
    sceneH_ = height;
    sceneUsed_ = sceneComplete_;
    return sceneUsed_;
}

RenderQuality SceneRenderer::affordable(RenderQuality wanted, int level, bool software) {
    if (!software) return wanted;
    // On the processor every pixel is shaded by the same cores that run the game, so
    // the presets trade pixels first: the 3D view is drawn smaller and stretched, and
    // only the two top presets draw the sun's map (smaller, and filtered less).
    struct Allowance {
        int shadowMapSize;
        int shadowFilter;
        float reach;
        float renderScale;
    };
    static constexpr Allowance kAllowed[5] = {
        {0, 1, 250.0f, 0.5f},    {0, 1, 300.0f, 0.55f},   {0, 1, 350.0f, 0.65f},
        {1024, 1, 500.0f, 0.8f}, {2048, 2, 700.0f, 1.0f},
    };
    const Allowance& a = kAllowed[std::clamp(level, 0, 4)];
    wanted.shadowMapSize = std::min(wanted.shadowMapSize, a.shadowMapSize);
    wanted.shadowFilter = std::min(wanted.shadowFilter, a.shadowFilter);
    wanted.drawDistance = std::min(wanted.drawDistance, a.reach);
    wanted.fogDistance = std::min(wanted.fogDistance, a.reach);
    wanted.renderScale = std::min(wanted.renderScale, a.renderScale);
    // Every smoothed pixel is shaded several times over on the processor.
    wanted.antiAliasing = 0;
    return wanted;
}

Color SceneRenderer::clearColor(const Camera* camera) {
    if (camera && !camera->clearToSky) return camera->backgroundColor;
    const Material& sky = RenderSettings::skybox.get();
    if (sky.valid()) {
        // The sky material's tint colours its base, as a tinted sky shader would.
        Color base = sky.color(), tint = sky.getColor("_Tint");
        return {base.r * tint.r, base.g * tint.g, base.b * tint.b, 1};
    }
    return RenderSettings::skyColor.get();
}

void SceneRenderer::drawColored(const std::vector<ColorVertex>& vertices) {
    if (vertices.empty()) return;
    glBindVertexArray(dynVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(ColorVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
}

namespace {

float luminance(Vec3 c) {
    return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z;
}

// Half extents in world space of a unit primitive under model (the capsule and the
// cylinder are two units tall).
Vec3 halfExtents(PrimitiveShape shape, const Mat4& model) {
    Vec3 local = shape == PrimitiveShape::Capsule || shape == PrimitiveShape::Cylinder
                     ? Vec3(0.5f, 1.0f, 0.5f)
                 : shape == PrimitiveShape::Plane ? Vec3(0.5f, 0.0f, 0.5f)
                                                  : Vec3(0.5f);
    Vec3 out(0);
    for (int axis = 0; axis < 3; ++axis)
        out += glm::abs(Vec3(model[axis])) * local[axis];
    return out;
}

// The six planes of a view (or the shadow map's box) from its view-projection matrix,
// pointing inwards and of unit normal.
struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        const Vec4 rows[4] = {t[0], t[1], t[2], t[3]};
        for (int i = 0; i < 3; ++i) {
            planes[2 * i] = rows[3] + rows[i];
            planes[2 * i + 1] = rows[3] - rows[i];
        }
        for (Vec4& p : planes) {
            float len = glm::length(Vec3(p));
            p = len > 0 ? p / len : Vec4(0, 0, 0, 1);
        }
    }
    // True unless the sphere lies wholly outside one plane.
    bool touches(Vec3 centre, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

// Pixels along one side of the view drawn at scale (0.25..1) of side pixels.
int scaledSide(int side, float scale) {
    scale = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f;
    return std::max(1, int(std::lround(float(side) * scale)));
}

// A floor: a plane at least 4 m across, or a thin box at least 20 m across, lying flat.

bool isFloor(PrimitiveShape shape, const Mat4& model, Vec3 ext) {
    if (shape != PrimitiveShape::Plane && shape != PrimitiveShape::Box) return false;
    Vec3 up = glm::normalize(Vec3(model[1]));
    if (up.y < 0.98f) return false;
    if (shape == PrimitiveShape::Plane) return ext.x >= 2.0f && ext.z >= 2.0f;
    return ext.x >= 10.0f && ext.z >= 10.0f && ext.y < 0.05f * std::min(ext.x, ext.z);
}

}  // namespace

void SceneRenderer::draw(int width, int height) {
    report_ = FrameReport{};
    const RenderQuality quality =
        affordable(RenderQuality::current(), Device::qualityLevel(), software_);
    report_.quality = quality;
    report_.software = software_;
    RenderWorld* world = RenderWorld::find();
    Camera* camera = Camera::main();
    Color clear = clearColor(camera);
    GLint target[4] = {0, 0, width, height};
    glGetIntegerv(GL_VIEWPORT, target);
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST);
    auto clearView = [&] {
        glClearColor(clear.r, clear.g, clear.b, 1);
        glClearDepth(1.0);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    };
    if (!world || width <= 0 || height <= 0) {
        clearView();
        return;
    }
    RenderWorld::DrawList list = world->drawList();

    Mat4 view, proj;
    Vec3 eye;
    float farPlane = 0;
    if (camera) {
        view = camera->worldToCameraMatrix();
        eye = camera->transform().position();
        float nearPlane = std::max(camera->nearClipPlane, 0.01f);
        farPlane = std::max(std::min(camera->farClipPlane, quality.drawDistance), nearPlane + 1.0f);
        proj = glm::perspective(glm::radians(std::clamp(camera->fieldOfView, 1.0f, 179.0f)),
                                float(width) / float(height), nearPlane, farPlane);
    } else {
        // It stands back far enough to see everything: the preset's reach would cull
        // or fog the very scene it is meant to show.
        farPlane =
            std::max(quality.drawDistance,
                     fallbackView(list.renderers, float(width) / float(height), view, proj, eye));
    }
    report_.farPlane = farPlane;
    Mat4 viewProj = proj * view;
    // The camera's right and up in world space face billboards and ribbons to it.
    Mat4 camToWorld = glm::inverse(view);
    Vec3 camRight = glm::normalize(Vec3(camToWorld[0]));
    Vec3 camUp = glm::normalize(Vec3(camToWorld[1]));
    Vec3 camForward = -glm::normalize(Vec3(camToWorld[2]));

    Vec3 lightDir(0, -1, 0), lightColor(0);
    bool sun = false;
    for (Light* l : list.lights)
        if (l->type == LightType::Directional) {
            lightDir = glm::normalize(l->transform().forward());
            lightColor = rgb(l->color) * l->intensity;
            sun = true;
            break;
        }

    // The sky: its colour at the top, lighter towards the horizon; with scene fog the
    // horizon is the fog's colour, so far ground, fog and sky meet without a seam.
    const bool skyView = !camera || camera->clearToSky;
    const bool sceneFog = RenderSettings::fog.get();
    Vec3 zenith = rgb(clear);
    Vec3 horizon = sceneFog
                       ? rgb(RenderSettings::fogColor.get())
                       : glm::mix(zenith, Vec3(1), 0.4f * std::min(1.0f, luminance(zenith) * 1.6f));
    Vec3 fogColor = skyView ? horizon : rgb(RenderSettings::fogColor.get());
    float fogDensity = 0;
    if (sceneFog) {
        float d = RenderSettings::fogDensity.get();
        fogDensity = std::isfinite(d) ? std::clamp(d, 0.0f, 1.0f) : 0.0f;
    }
    // Distance fog belongs to the sky: a view cleared to a flat colour has none.
    const float fogDistance = camera ? quality.fogDistance : farPlane;
    float fogReach = skyView ? std::sqrt(3.0f) / std::max(fogDistance, 1.0f) : 0.0f;

    // Every mesh once: its world matrix (posed), extents and whether it is a floor.
    std::vector<Item>& items = items_;
    items.clear();
    const Frustum viewBox(viewProj);
    const bool posing = RigPoser::active();
    const double gameTime = Time::time();
    const Item* largestFloor = nullptr;
    for (Renderer* r : list.renderers) {
        auto* m = dynamic_cast<MeshRenderer*>(r);
        if (!m) continue;
        Item it{m, m->transform().localToWorld(), {}, {}, 1, 0, false, true};
        if (posing) it.model = RigPoser::posed(*m, it.model, gameTime);
        it.centre = Vec3(it.model[3]);
        it.ext = halfExtents(m->shape, it.model);
        it.alpha = m->sharedMaterial().valid() ? m->sharedMaterial().color().a : 1.0f;
        it.distance = glm::length(it.centre - eye);
        it.floor = isFloor(m->shape, it.model, it.ext);
        const float radius = glm::length(it.ext);
        if (it.distance - radius > farPlane) {
            ++report_.meshesCulled;
            continue;
        }
        // Out of the view it may still cast a shadow into it, so it stays listed.
        it.inView = viewBox.touches(it.centre, radius);
        if (!it.inView) ++report_.meshesOutOfView;
        items.push_back(it);
    }
    // Nearest first: what lies behind fails the depth test before it is shaded.
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.distance < b.distance; });
    float floorTop = 0;
    for (const Item& it : items)
        if (it.floor && it.alpha >= 1.0f &&
            (!largestFloor || it.ext.x * it.ext.z > largestFloor->ext.x * largestFloor->ext.z))
            largestFloor = &it;
    if (largestFloor) floorTop = largestFloor->centre.y + largestFloor->ext.y;
    Vec3 floorColor = largestFloor && largestFloor->mesh->sharedMaterial().valid()
                          ? rgb(largestFloor->mesh->sharedMaterial().color())
                          : Vec3(0.5f);
    // Light from the sky above, light bounced off the ground below: averaging 1 on a
    // wall keeps a side face as bright as a flat ambient would make it.
    Vec3 groundTint =
        0.75f *
        glm::mix(Vec3(1),
                 glm::clamp(floorColor / std::max(luminance(floorColor), 0.05f), Vec3(0), Vec3(2)),
                 0.3f);
    Vec3 skyTint = Vec3(2) - groundTint;

    auto instance = [&](const Item& it) {
        Instance in{};
        glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(it.model)));
        Vec4 color = rgba(it.mesh->sharedMaterial().valid() ? it.mesh->sharedMaterial().color()
                                                            : Color::white());
        std::copy_n(&it.model[0][0], 16, in.values);
        std::copy_n(&normal[0][0], 9, in.values + 16);
        std::copy_n(&color[0], 4, in.values + 25);
        in.values[29] = it.floor ? 1.0f : 0.0f;
        return in;
    };
    auto drawSome = [&](PrimitiveShape shape, const Instance* first, std::size_t count) {
        if (count == 0) return;
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * sizeof(Instance)), first, GL_STREAM_DRAW);
        const Mesh& mesh = meshes_[int(shape)];
        glBindVertexArray(mesh.vao);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(count));
    };
    auto drawInstances = [&](PrimitiveShape shape, const std::vector<Instance>& instances) {
        drawSome(shape, instances.data(), instances.size());
    };

    std::vector<Instance>* opaque = opaque_;
    std::vector<Instance>* casters = casters_;
    for (int shape = 0; shape < 5; ++shape) {
        opaque[shape].clear();
        casters[shape].clear();
    }
    std::vector<std::pair<float, const Item*>>& seeThrough = seeThrough_;
    seeThrough.clear();
    const bool mapShadows = sun && quality.shadowMapSize > 0;
    const float shadowReach = std::max(quality.shadowDistance, 1.0f);

    // ---- the sun's shadow map: where it lies ----
    Mat4 lightSpace(1);
    float texelWorld = 0;
    float depthRange = 1;
    if (mapShadows) {
        ensureShadowMap(quality.shadowMapSize);
        report_.shadowMapSize = shadowSize_;
        const float radius = shadowReach * 0.5f;
        Vec3 focus = eye + camForward * (radius * 0.9f);
        Vec3 up = std::abs(lightDir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
        const float back = radius + 150.0f;
        Mat4 lightView = glm::lookAt(focus - lightDir * back, focus, up);
        // Whole texels: the map slides in steps of one texel, so edges do not crawl as
        // the camera moves.
        texelWorld = 2.0f * radius / float(shadowSize_);
        Vec4 f = lightView * Vec4(focus, 1);
        Vec2 snapped = glm::floor(Vec2(f) / texelWorld) * texelWorld;
        lightView = glm::translate(Mat4(1), Vec3(snapped - Vec2(f), 0)) * lightView;
        depthRange = back + radius + 150.0f;
        Mat4 lightProj = glm::ortho(-radius, radius, -radius, radius, 0.1f, depthRange);
        lightSpace = lightProj * lightView;
    }
    const Frustum lightBox(lightSpace);
    for (const Item& it : items) {
        if (it.alpha < 1.0f) {
            if (it.inView) seeThrough.push_back({it.distance, &it});
            continue;
        }
        // Floors only receive: they cast onto nothing and would only add acne. Only
        // what lies in the map's box can darken a texel of it.
        const bool caster = mapShadows && !it.floor &&
                            it.distance - glm::length(it.ext) < shadowReach * 1.2f &&
                            lightBox.touches(it.centre, glm::length(it.ext));
        if (!it.inView && !caster) continue;
        Instance in = instance(it);
        if (it.inView) opaque[int(it.mesh->shape)].push_back(in);
        if (caster) {
            casters[int(it.mesh->shape)].push_back(in);
            ++report_.shadowCasters;
        }
    }
    report_.meshesDrawn = int(items.size()) - report_.meshesOutOfView;

    if (mapShadows) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, shadowSize_, shadowSize_);
        glDepthMask(GL_TRUE);
        glClearDepth(1.0);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
        glUseProgram(depthProgram_);
        glUniformMatrix4fv(at(depthProgram_, "uViewProj"), 1, GL_FALSE, &lightSpace[0][0]);
        for (int shape = 0; shape < 5; ++shape)
            drawInstances(PrimitiveShape(shape), casters[shape]);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // ---- the view: into the scene's own target when the preset smooths edges or
    // draws fewer pixels than the window has (then stretched to it, smoothly) ----
    int viewW = width, viewH = height;
    if (quality.antiAliasing <= 1) {
        viewW = scaledSide(width, quality.renderScale);
        viewH = scaledSide(height, quality.renderScale);
    }
    const bool scaled = viewW != width || viewH != height;
    const bool ownTarget = ensureSceneTarget(quality.antiAliasing, viewW, viewH, scaled);
    report_.samples = sceneSamples_;
    report_.viewWidth = ownTarget ? viewW : width;
    report_.viewHeight = ownTarget ? viewH : height;
    if (ownTarget) {
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, viewW, viewH);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(target[0], target[1], target[2], target[3]);
        if (scissored) glEnable(GL_SCISSOR_TEST);
    }
    clearView();

    auto fog = [&](GLuint p) {
        glUniform3fv(at(p, "uFogColor"), 1, &fogColor[0]);
        glUniform1f(at(p, "uFogDensity"), fogDensity);
        glUniform1f(at(p, "uFogReach"), fogReach);
        glUniform3fv(at(p, "uCameraPos"), 1, &eye[0]);
        glUniformMatrix4fv(at(p, "uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    };

    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Solid things replace what lies behind: blending them would only cost a read
    // of every covered pixel.
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    glUseProgram(litProgram_);
    fog(litProgram_);
    glUniform3fv(at(litProgram_, "uLightDir"), 1, &lightDir[0]);
    glUniform3fv(at(litProgram_, "uLightColor"), 1, &lightColor[0]);
    glUniform3fv(at(litProgram_, "uAmbient"), 1, &rgb(RenderSettings::ambientLight.get())[0]);
    glUniform3fv(at(litProgram_, "uSkyTint"), 1, &skyTint[0]);
    glUniform3fv(at(litProgram_, "uGroundTint"), 1, &groundTint[0]);
    glUniform1i(at(litProgram_, "uShadowOn"), mapShadows ? 1 : 0);
    glUniform1i(at(litProgram_, "uShadowMap"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, mapShadows ? shadowTex_ : 0);
    glUniformMatrix4fv(at(litProgram_, "uLightSpace"), 1, GL_FALSE, &lightSpace[0][0]);
    glUniform1i(at(litProgram_, "uShadowFilter"), std::clamp(quality.shadowFilter, 1, 4));
    glUniform1f(at(litProgram_, "uShadowTexel"), shadowSize_ > 0 ? 1.0f / float(shadowSize_) : 0);
    glUniform1f(at(litProgram_, "uShadowReach"), shadowReach);
    glUniform1f(at(litProgram_, "uNormalOffset"), texelWorld * 1.5f);
    // 3 cm of depth, in the light's 0..1 depth range.
    glUniform1f(at(litProgram_, "uDepthBias"), 0.03f / depthRange);

    for (int shape = 0; shape < 5; ++shape)
        drawInstances(PrimitiveShape(shape), opaque[shape]);
    // The ground goes on past the scene's largest floor to the horizon, just under it,
    // so no scene ends at the edge of a square floating in the sky. Drawn after the
    // scene, so only the pixels nothing else covers are shaded.
    if (largestFloor && eye.y > floorTop) {
        report_.horizonGround = true;
        Item plane = *largestFloor;
        plane.model = glm::translate(Mat4(1), Vec3(eye.x, floorTop - 0.05f, eye.z)) *
                      glm::scale(Mat4(1), Vec3(farPlane * 2.2f, 1, farPlane * 2.2f));
        plane.floor = true;
        // Five centimetres down and a strict depth test: where the floor itself lies,
        // the floor wins. A depth offset would push it onto the far plane at grazing
        // angles, where the sky would paint over it.
        glDepthFunc(GL_LESS);
        const Instance ground = instance(plane);
        drawSome(PrimitiveShape::Plane, &ground, 1);
        glDepthFunc(GL_LEQUAL);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    if (skyView) {
        report_.sky = true;
        // Last of the solid things, at the far plane: the depth test leaves it only the
        // pixels nothing covers, which keeps a software rasteriser's cost down.
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glUseProgram(skyProgram_);
        Vec3 toSun = -lightDir;
        Vec3 sunColor = glm::min(lightColor, Vec3(1.5f));
        // The view's corners: its right and up axes reach x = 1 and y = 1 of the screen
        // at one metre along the forward axis.
        Vec3 rayRight = camRight / std::max(proj[0][0], 1e-6f);
        Vec3 rayUp = camUp / std::max(proj[1][1], 1e-6f);
        glUniform3fv(at(skyProgram_, "uRayForward"), 1, &camForward[0]);
        glUniform3fv(at(skyProgram_, "uRayRight"), 1, &rayRight[0]);
        glUniform3fv(at(skyProgram_, "uRayUp"), 1, &rayUp[0]);
        glUniform3fv(at(skyProgram_, "uHorizon"), 1, &horizon[0]);
        glUniform3fv(at(skyProgram_, "uZenith"), 1, &zenith[0]);
        glUniform3fv(at(skyProgram_, "uSunDir"), 1, &toSun[0]);
        glUniform3fv(at(skyProgram_, "uSunColor"), 1, &sunColor[0]);
        glUniform1i(at(skyProgram_, "uSunOn"), sun ? 1 : 0);
        glBindVertexArray(skyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
        glUseProgram(litProgram_);
    }

    glEnable(GL_BLEND);
    std::vector<ColorVertex>& tris = tris_;
    tris.clear();
    auto push = [&](Vec3 p, Vec4 c) { tris.push_back({p.x, p.y, p.z, c.x, c.y, c.z, c.w, 0, 0}); };
    auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 ca, Vec4 cb, Vec4 cc, Vec4 cd) {
        push(a, ca), push(b, cb), push(c, cc), push(a, ca), push(c, cc), push(d, cd);
    };

    // Blob shadows: a soft dark disc on the floor under each object standing on it.
    if (sun && !mapShadows && largestFloor) {
        constexpr int kSides = 14;
        for (const Item& it : items) {
            if (it.floor || it.alpha < 1.0f || it.distance > shadowReach || !it.inView) continue;
            float lift = it.centre.y - it.ext.y - floorTop;
            if (lift < -0.5f || lift > 2.5f) continue;
            float radius = std::max(it.ext.x, it.ext.z) * 1.1f;
            if (radius < 0.05f || radius > 12.0f) continue;
            float strength = 0.42f * (1.0f - std::max(lift, 0.0f) / 2.5f);
            Vec3 c{it.centre.x, floorTop + 0.03f, it.centre.z};
            Vec4 dark{0, 0, 0, strength}, edge{0, 0, 0, 0};
            for (int k = 0; k < kSides; ++k) {
                float a0 = 2.0f * float(M_PI) * float(k) / kSides;
                float a1 = 2.0f * float(M_PI) * float(k + 1) / kSides;
                push(c, dark);
                push(c + Vec3(std::cos(a0), 0, std::sin(a0)) * radius, edge);
                push(c + Vec3(std::cos(a1), 0, std::sin(a1)) * radius, edge);
            }
            ++report_.blobShadows;
        }
        glUseProgram(colorProgram_);
        fog(colorProgram_);
        glUniform1i(at(colorProgram_, "uAdditive"), 0);
        glDepthMask(GL_FALSE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
        drawColored(tris);
        glDisable(GL_POLYGON_OFFSET_FILL);
        tris.clear();
        glUseProgram(litProgram_);
    }

    // See-through surfaces last, farthest first, without hiding what lies behind.
    std::sort(seeThrough.begin(), seeThrough.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    glDepthMask(GL_FALSE);
    if (!seeThrough.empty()) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, mapShadows ? shadowTex_ : 0);
        for (auto& [distance, it] : seeThrough) {
            const Instance one = instance(*it);
            drawSome(it->mesh->shape, &one, 1);
        }
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    for (Renderer* r : list.renderers) {
        auto* line = dynamic_cast<LineRenderer*>(r);
        if (!line || line->positionCount() < 2) continue;
        Vec4 tint =
            rgba(line->sharedMaterial().valid() ? line->sharedMaterial().color() : Color::white());
        int n = line->positionCount();
        std::vector<Vec3>& pts = linePoints_;
        std::vector<Vec3>& sides = lineSides_;
        std::vector<Vec4>& colors = lineColors_;
        pts.resize(std::size_t(n));
        sides.resize(std::size_t(n));
        colors.resize(std::size_t(n));
        for (int i = 0; i < n; ++i)
            pts[std::size_t(i)] = line->worldPosition(i);
        for (int i = 0; i < n; ++i) {
            auto u = std::size_t(i);
            Vec3 tangent = pts[std::min(u + 1, std::size_t(n - 1))] - pts[u > 0 ? u - 1 : u];
            float t = float(i) / float(n - 1);
            float w = line->startWidth + (line->endWidth - line->startWidth) * t;
            Vec3 side = glm::cross(tangent, eye - pts[u]);
            float len = glm::length(side);
            side = len > 1e-6f ? side / len : camRight;
            sides[u] = side * (w * 0.5f);
            colors[u] = rgba(Color::lerp(line->startColor, line->endColor, t)) * tint;
        }
        for (std::size_t i = 0; i + 1 < std::size_t(n); ++i)
            quad(pts[i] - sides[i], pts[i] + sides[i], pts[i + 1] + sides[i + 1],
                 pts[i + 1] - sides[i + 1], colors[i], colors[i], colors[i + 1], colors[i + 1]);
    }
    glUseProgram(colorProgram_);
    fog(colorProgram_);
    glUniform1i(at(colorProgram_, "uAdditive"), 0);
    drawColored(tris);

    // Particles last in the 3D pass, tested against the scene's depth but not writing
    // it: soft ones fade over what lies behind, sparks add their light.
    ParticleView particleView;
    particleView.eye = eye;
    particleView.right = camRight;
    particleView.up = camUp;
    particleView.forward = camForward;
    particleView.fieldOfView = camera ? camera->fieldOfView : 60.0f;
    particleView.nearPlane = camera ? std::max(camera->nearClipPlane, 0.01f) : 0.3f;
    particleView.share = quality.particleFraction;
    sprites_.build(list.particleSystems, particleView);
    report_.particlesDrawn = sprites_.drawn;
    drawColored(sprites_.soft);
    if (!sprites_.additive.empty()) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glUniform1i(at(colorProgram_, "uAdditive"), 1);
        drawColored(sprites_.additive);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUniform1i(at(colorProgram_, "uAdditive"), 0);
    }

    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);

    if (ownTarget) {
        // Resolve the smoothed picture into the window's game area, or stretch the
        // smaller one over it.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, viewW, viewH, target[0], target[1], target[0] + target[2],
                          target[1] + target[3], GL_COLOR_BUFFER_BIT,
                          scaled ? GL_LINEAR : GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(target[0], target[1], target[2], target[3]);
    if (scissored) glEnable(GL_SCISSOR_TEST);
}

}  // namespace wh
