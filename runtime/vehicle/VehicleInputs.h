#pragma once
// Registry of the on-screen driving controls of one Application run. Controls join
// while enabled; VehicleSettings::mobileInput() sums the live ones under the scheme
// in force. Handles, not pointers, so a destroyed control is skipped.
#include <vector>

#include "platform/vehicle.h"
#include "runtime/core/Service.h"

namespace wh {

class VehicleInputs : public Service {
public:
    /// Runs in the Gameplay phase of each pass (runtime/core/Service.h).
    ServicePhase phase() const override { return ServicePhase::Gameplay; }
    /// The current Application's registry, created on first use.
    static VehicleInputs& get();
    /// The registry if one was made (removals never create one).
    static VehicleInputs* find();

    void add(VehicleTouchButton& c) { addTo(buttons_, c); }
    void remove(VehicleTouchButton& c) { removeFrom(buttons_, c); }
    void add(VehicleSteeringWheel& c) { addTo(wheels_, c); }
    void remove(VehicleSteeringWheel& c) { removeFrom(wheels_, c); }
    void add(VehicleTiltSteering& c) { addTo(tilts_, c); }
    void remove(VehicleTiltSteering& c) { removeFrom(tilts_, c); }

    /// Sum of the live controls under mode, clamped to the input ranges.
    VehicleInput combined(MobileController mode) const;

private:
    template <class T>
    static void addTo(std::vector<Ref<T>>& list, T& c) {
        for (const Ref<T>& r : list)
            if (r.get() == &c) return;
        list.emplace_back(c);
    }
    template <class T>
    static void removeFrom(std::vector<Ref<T>>& list, T& c) {
        std::erase_if(list, [&](const Ref<T>& r) { return !r || r.get() == &c; });
    }

    std::vector<Ref<VehicleTouchButton>> buttons_;
    std::vector<Ref<VehicleSteeringWheel>> wheels_;
    std::vector<Ref<VehicleTiltSteering>> tilts_;
};

}  // namespace wh
