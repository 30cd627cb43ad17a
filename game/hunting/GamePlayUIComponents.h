#pragma once
// A registry of the gameplay HUD: other components reach it through Instance.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace wh {

class GamePlayUIComponents : public Component {
    WH_COMPONENT(GamePlayUIComponents)
public:
    GamePlayUIComponents() = default;
    /// The HUD registry, set when it starts (nullptr before).
    static inline AppStatic<Ref<GamePlayUIComponents>> Instance{};

    void onStart() override;
    void onDestroy() override;
};

}  // namespace wh
