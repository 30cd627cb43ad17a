#pragma once
// Draws the render state of the current Application with OpenGL 3.3 core: a gradient
// sky with the sun, lit primitive meshes in their material colours under hemispheric
// ambient light and the sun's shadow map (blob shadows at the lowest preset), a ground
// that reaches the horizon, line strips as camera-facing ribbons, particles as
// billboards, and distance fog in the sky's colour. The Device's quality preset sets
// the shadow map, the view and fog distance, the particle share and the edge smoothing.
#include <cstdint>
#include <vector>

#include "platform/render.h"
#include "runtime/render/ParticleSprites.h"

namespace wh {

class SceneRenderer {
public:
    /// Needs a current GL context; builds the shaders and the primitive meshes.
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Draws the scene into the bound framebuffer's viewport of width x height pixels.
    void draw(int width, int height);

    /// The colour the view clears to: the main camera's background, or the sky's.
    static Color clearColor(const Camera* camera);

    /// What a preset can afford on this GPU: a software rasteriser (no graphics card)
    /// draws the 3D view at 0.5 / 0.55 / 0.65 / 0.8 / 1 of the window's size, blob
    /// shadows below ULTRA (a 1024 then 2048 map above), ends the view at 250..700 m
    /// and never smooths edges, so the default preset keeps its frame rate there.
    static RenderQuality affordable(RenderQuality wanted, int level, bool software);
    /// True when the GL context is a software rasteriser.
    bool software() const { return software_; }

    /// What the last draw did, as the GPU was set up for it.
    struct FrameReport {
        /// The quality preset's settings the frame used (after affordable()).
        RenderQuality quality;
        /// Drawn by a software rasteriser.
        bool software = false;
        /// Texels per side of the shadow map drawn into (0: no map, blob shadows).
        int shadowMapSize = 0;
        /// Metres to the far clip plane.
        float farPlane = 0;
        /// Blob shadows drawn under objects.
        int blobShadows = 0;
        /// Mesh instances drawn, and those left out beyond the draw distance.
        int meshesDrawn = 0;
        int meshesCulled = 0;
        /// Meshes within the draw distance but outside the view (not drawn).
        int meshesOutOfView = 0;
        /// Meshes drawn into the shadow map: those near enough inside the map's box.
        int shadowCasters = 0;
        /// Particles drawn (of all live ones).
        int particlesDrawn = 0;
        /// Samples per pixel of the scene's framebuffer (0: the window's own).
        int samples = 0;
        /// Pixels across and down the 3D view was drawn at before it was stretched
        /// over the game area (the game area's own size at full scale).
        int viewWidth = 0;
        int viewHeight = 0;
        /// The sky gradient was drawn (the camera clears to the sky).
        bool sky = false;
        /// A ground stretched to the horizon under the scene's largest floor.
        bool horizonGround = false;
    };
    const FrameReport& lastFrame() const { return report_; }

private:
    struct Mesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    // Model matrix (16), normal matrix (9), colour (4) and ground flag (1) of one mesh.
    struct Instance {
        float values[30];
    };
    // Lines, blob shadows and particle sprites share one vertex: position, colour and
    // the place on a sprite's disc (0, 0 for everything that is not a sprite).
    using ColorVertex = SpriteVertex;
    // One mesh renderer as this frame sees it: world matrix (posed), centre and half
    // extents in world space, alpha, distance to the eye, floor or not, in the view.
    struct Item {
        MeshRenderer* mesh;
        Mat4 model;
        Vec3 centre, ext;
        float alpha, distance;
        bool floor;
        bool inView;
    };
    void buildMesh(PrimitiveShape shape);
    void drawColored(const std::vector<ColorVertex>& vertices);
    void ensureShadowMap(int size);
    // Readies the scene's own framebuffer of width x height with samples per pixel
    // when smoothing or a smaller view asks for one; false when drawing straight to
    // the window.
    bool ensureSceneTarget(int samples, int width, int height, bool scaled);
    unsigned litProgram_ = 0, colorProgram_ = 0, depthProgram_ = 0, skyProgram_ = 0;
    Mesh meshes_[5];
    unsigned dynVao_ = 0, dynVbo_ = 0;
    unsigned instanceVbo_ = 0;
    unsigned skyVao_ = 0;
    unsigned shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 0;
    unsigned sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    int sceneSamples_ = 0, sceneW_ = 0, sceneH_ = 0;
    bool sceneUsed_ = false, sceneComplete_ = false;
    FrameReport report_;
    // Lists refilled each frame; members so their memory is kept between frames.
    std::vector<Item> items_;
    std::vector<Instance> opaque_[5];
    std::vector<Instance> casters_[5];
    std::vector<std::pair<float, const Item*>> seeThrough_;
    std::vector<ColorVertex> tris_;
    std::vector<Vec3> linePoints_, lineSides_;
    std::vector<Vec4> lineColors_;
    ParticleSprites sprites_;
    bool software_ = false;
};

}  // namespace wh
