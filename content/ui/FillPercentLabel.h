#pragma once
// A loading screen's percentage: mirrors a bar's fill as "0%".."100%" every frame, so
// the label never disagrees with the bar whatever drives it.
#include "platform/engine.h"
#include "platform/ui.h"

namespace wh::content {

class FillPercentLabel : public Component {
    WH_COMPONENT(FillPercentLabel)
public:
    /// The bar whose fill (0..1) is shown.
    Ref<Image> source;
    /// The label written; empty uses the Text on this object.
    Ref<Text> label;

    /// Writes the bar's fill into the label, once per frame.
    void onUpdate() override;
    /// Names the bar followed, for dump.
    void describe(std::vector<std::string>& lines) const override;

    /// The percentage text of a fill 0..1 ("37%"), rounded down so 100% means full.
    static std::string format(float fill);
};

}  // namespace wh::content
