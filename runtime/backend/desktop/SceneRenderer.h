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
    /// draws blob shadows below ULTRA, ends the view at 350 m at most below ULTRA and
    /// never smooths edges, so the default preset keeps its frame rate there.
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
        /// Particles drawn (of all live ones).
        int particlesDrawn = 0;
        /// Samples per pixel of the scene's framebuffer (0: the window's own).
        int samples = 0;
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
    struct ColorVertex {
        float x, y, z, r, g, b, a;
    };
    void buildMesh(PrimitiveShape shape);
    void drawColored(const std::vector<ColorVertex>& vertices);
    void ensureShadowMap(int size);
    void ensureSceneTarget(int samples, int width, int height);
    unsigned litProgram_ = 0, colorProgram_ = 0, depthProgram_ = 0, skyProgram_ = 0;
    Mesh meshes_[5];
    unsigned dynVao_ = 0, dynVbo_ = 0;
    unsigned instanceVbo_ = 0;
    unsigned skyVao_ = 0;
    unsigned shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 0;
    unsigned sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    int sceneSamples_ = 0, sceneW_ = 0, sceneH_ = 0;
    FrameReport report_;
    bool software_ = false;
};

}  // namespace wh
