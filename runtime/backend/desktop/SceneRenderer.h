#pragma once
// Draws the render state of the current Application with OpenGL 3.3 core: lit
// primitive meshes in their material colours, line strips as camera-facing ribbons,
// particles as billboards, fog, and the sky as the clear colour. No shadows.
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

private:
    struct Mesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    // Model matrix (16), normal matrix (9) and colour (4) of one mesh.
    struct Instance {
        float values[29];
    };
    struct ColorVertex {
        float x, y, z, r, g, b, a;
    };
    void buildMesh(PrimitiveShape shape);
    void drawColored(const std::vector<ColorVertex>& vertices);
    unsigned litProgram_ = 0, colorProgram_ = 0;
    Mesh meshes_[5];
    unsigned dynVao_ = 0, dynVbo_ = 0;
    unsigned instanceVbo_ = 0;
};

}  // namespace wh
