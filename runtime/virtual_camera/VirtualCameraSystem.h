#pragma once
// Runs every CameraBrain after the frame's late update (or in the fixed step, as
// each brain asks), once all follow targets have moved.
#include <cstdint>
#include <vector>

#include "platform/virtual_camera.h"
#include "runtime/core/Service.h"

namespace wh {

class VirtualCameraSystem : public Service {
public:
    /// Runs in the Camera phase of each pass (runtime/core/Service.h).
    ServicePhase phase() const override { return ServicePhase::Camera; }
    /// The current Application's virtual camera system, created on first use.
    static VirtualCameraSystem& get();
    /// It if it exists (never creates one).
    static VirtualCameraSystem* find();

    /// Enabled virtual cameras, in enable order.
    std::vector<VirtualCamera*> cameras() const;
    /// The enabled camera with the highest priority (newest enable wins ties), or nullptr.
    VirtualCamera* highestPriority() const;

    void onPhysicsStep(float dt) override;
    void onLateUpdate(float dt) override;

    void add(VirtualCamera& v);
    void remove(VirtualCamera& v);
    void add(CameraBrain& b);
    void remove(CameraBrain& b);
    /// A number larger than every earlier one (orders enables).
    std::uint64_t nextActivation() { return ++activations_; }

private:
    std::vector<Ref<VirtualCamera>> cameras_;
    std::vector<Ref<CameraBrain>> brains_;
    std::uint64_t activations_ = 0;
};

}  // namespace wh
