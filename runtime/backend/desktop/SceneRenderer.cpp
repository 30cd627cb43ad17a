// Design: one lit, instanced shader for meshes (each shape's opaque instances go in
// one draw; see-through ones one by one, farthest first) (a directional light plus ambient,
// per-fragment fog) and one unlit vertex-colour shader for lines and particles, whose quads are
// built on the CPU each frame. Faces are not culled, so planes show from both sides;
// a normal turned away from the eye is flipped, whatever a mesh's winding.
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
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = iNormal * aNormal;
    vColor = iColor;
    gl_Position = uViewProj * world;
}
)";

const char* kFog = R"(
uniform int uFogOn;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uCameraPos;
vec3 fogged(vec3 c, vec3 world) {
    if (uFogOn == 0) return c;
    float f = exp(-uFogDensity * length(world - uCameraPos));
    return mix(uFogColor, c, clamp(f, 0.0, 1.0));
}
)";

const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (dot(n, uCameraPos - vWorld) < 0.0) n = -n;
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vec3 c = vColor.rgb * (uAmbient + uLightColor * diffuse);
    fragColor = vec4(fogged(c, vWorld), vColor.a);
}
)";

const char* kColorVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vWorld = aPos;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kColorFragment = R"(
in vec3 vWorld;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(fogged(vColor.rgb, vWorld), vColor.a); }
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
// the middle of everything drawn, looking down at it.
void fallbackView(const std::vector<Renderer*>& renderers, float aspect, Mat4& view, Mat4& proj,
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
}

}  // namespace

SceneRenderer::SceneRenderer() {
    litProgram_ = program(kLitVertex, kLitFragment);
    glGenBuffers(1, &instanceVbo_);
    colorProgram_ = program(kColorVertex, kColorFragment);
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
    glDeleteProgram(litProgram_);
    glDeleteProgram(colorProgram_);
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
    // Per-instance model matrix, normal matrix and colour, from the shared buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (int i = 0; i < 8; ++i) {
        GLuint loc = GLuint(2 + i);
        glEnableVertexAttribArray(loc);
        int size = i < 4 ? 4 : 3;
        std::size_t offset = i < 4 ? std::size_t(i) * 4 : 16 + std::size_t(i - 4) * 3;
        if (i == 7) size = 4, offset = 25;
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

void SceneRenderer::draw(int width, int height) {
    RenderWorld* world = RenderWorld::find();
    Camera* camera = Camera::main();
    Color clear = clearColor(camera);
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!world || width <= 0 || height <= 0) return;
    RenderWorld::DrawList list = world->drawList();

    Mat4 view, proj;
    Vec3 eye;
    if (camera) {
        view = camera->worldToCameraMatrix();
        proj = camera->projectionMatrix();
        eye = camera->transform().position();
    } else {
        fallbackView(list.renderers, float(width) / float(height), view, proj, eye);
    }
    Mat4 viewProj = proj * view;
    // The camera's right and up in world space face billboards and ribbons to it.
    Mat4 camToWorld = glm::inverse(view);
    Vec3 camRight = glm::normalize(Vec3(camToWorld[0]));
    Vec3 camUp = glm::normalize(Vec3(camToWorld[1]));

    Vec3 lightDir(0, -1, 0), lightColor(0);
    for (Light* l : list.lights)
        if (l->type == LightType::Directional) {
            lightDir = glm::normalize(l->transform().forward());
            lightColor = rgb(l->color) * l->intensity;
            break;
        }

    auto fog = [&](GLuint p) {
        glUniform1i(at(p, "uFogOn"), RenderSettings::fog.get() ? 1 : 0);
        glUniform3fv(at(p, "uFogColor"), 1, &rgb(RenderSettings::fogColor.get())[0]);
        glUniform1f(at(p, "uFogDensity"), RenderSettings::fogDensity.get());
        glUniform3fv(at(p, "uCameraPos"), 1, &eye[0]);
        glUniformMatrix4fv(at(p, "uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    };

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    glUseProgram(litProgram_);
    fog(litProgram_);
    glUniform3fv(at(litProgram_, "uLightDir"), 1, &lightDir[0]);
    glUniform3fv(at(litProgram_, "uLightColor"), 1, &lightColor[0]);
    glUniform3fv(at(litProgram_, "uAmbient"), 1, &rgb(RenderSettings::ambientLight.get())[0]);
    const bool posing = RigPoser::active();
    const double gameTime = Time::time();
    auto instance = [&](MeshRenderer& m) {
        Instance in{};
        Mat4 model = m.transform().localToWorld();
        if (posing) model = RigPoser::posed(m, model, gameTime);
        glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
        Vec4 color = rgba(m.sharedMaterial().valid() ? m.sharedMaterial().color() : Color::white());
        std::copy_n(&model[0][0], 16, in.values);
        std::copy_n(&normal[0][0], 9, in.values + 16);
        std::copy_n(&color[0], 4, in.values + 25);
        return in;
    };
    auto drawInstances = [&](PrimitiveShape shape, const std::vector<Instance>& instances) {
        if (instances.empty()) return;
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(Instance)),
                     instances.data(), GL_STREAM_DRAW);
        const Mesh& mesh = meshes_[int(shape)];
        glBindVertexArray(mesh.vao);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(instances.size()));
    };

    std::vector<Instance> opaque[5];
    std::vector<std::pair<float, MeshRenderer*>> seeThrough;
    for (Renderer* r : list.renderers) {
        auto* m = dynamic_cast<MeshRenderer*>(r);
        if (!m) continue;
        float alpha = m->sharedMaterial().valid() ? m->sharedMaterial().color().a : 1.0f;
        if (alpha < 1.0f)
            seeThrough.push_back({glm::length(m->transform().position() - eye), m});
        else
            opaque[int(m->shape)].push_back(instance(*m));
    }
    glDepthMask(GL_TRUE);
    for (int shape = 0; shape < 5; ++shape)
        drawInstances(PrimitiveShape(shape), opaque[shape]);
    // See-through surfaces last, farthest first, without hiding what lies behind.
    std::sort(seeThrough.begin(), seeThrough.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    glDepthMask(GL_FALSE);
    for (auto& [distance, m] : seeThrough)
        drawInstances(m->shape, {instance(*m)});

    std::vector<ColorVertex> tris;
    auto push = [&](Vec3 p, Vec4 c) { tris.push_back({p.x, p.y, p.z, c.x, c.y, c.z, c.w}); };
    auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 ca, Vec4 cb, Vec4 cc, Vec4 cd) {
        push(a, ca), push(b, cb), push(c, cc), push(a, ca), push(c, cc), push(d, cd);
    };
    for (Renderer* r : list.renderers) {
        auto* line = dynamic_cast<LineRenderer*>(r);
        if (!line || line->positionCount() < 2) continue;
        Vec4 tint =
            rgba(line->sharedMaterial().valid() ? line->sharedMaterial().color() : Color::white());
        int n = line->positionCount();
        std::vector<Vec3> pts(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            pts[std::size_t(i)] = line->worldPosition(i);
        std::vector<Vec3> sides(static_cast<std::size_t>(n));
        std::vector<Vec4> colors(static_cast<std::size_t>(n));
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
    for (ParticleSystem* ps : list.particleSystems)
        for (const ParticleSystem::Particle& p : ps->particles()) {
            Vec4 c = rgba(p.color);
            // Particles fade over the last fifth of their life instead of popping out.
            float left = p.lifetime > 0 ? 1.0f - p.age / p.lifetime : 1.0f;
            c.w *= std::clamp(left * 5.0f, 0.0f, 1.0f);
            Vec3 r = camRight * (p.size * 0.5f), u = camUp * (p.size * 0.5f);
            quad(p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, c,
                 c, c, c);
        }
    glUseProgram(colorProgram_);
    fog(colorProgram_);
    drawColored(tris);

    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace wh
