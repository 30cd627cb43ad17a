/*
 * Checks that a flat quad, whose face is its local y axis, turns that face towards the main camera
 * wherever the camera stands.
 */
#include "game/presentation/BillboardScript.h"

#include <cmath>

#include "platform/render.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class FlatBillboard : public TestWorld {
protected:
    void SetUp() override {
        boot();
        frames(1);
        camera = &CreateObject("Main Camera");
        camera->setTag("MainCamera");
        camera->addComponent<Camera>();
    }
    GameObject* camera = nullptr;
};

TEST_F(FlatBillboard, AFlatQuadFacesTheCamera) {
    GameObject& quad = CreateObject("Leaf");
    quad.addComponent<BillboardScript>();
    for (const Vec3 at : {Vec3(0, 0, 10), Vec3(10, 0, 0), Vec3(-3, 4, -6)}) {
        camera->transform().setPosition(at);
        frames(1);
        // The quad stays at the origin, so the camera's normalized position is also the direction
        // from the quad to the camera.
        const Vec3 toCamera = glm::normalize(at);
        // The quad's face is its local y axis; it lies along the line to the camera.
        EXPECT_NEAR(std::abs(glm::dot(quad.transform().up(), toCamera)), 1.0f, 1e-4f);
        EXPECT_NEAR(glm::dot(quad.transform().forward(), toCamera), 0.0f, 1e-4f)
            << "a quarter turn away from facing";
    }
}

}  // namespace
}  // namespace wh::test
