/*
 * Copies an Image's fill into a Text as a whole percentage on each update, and does nothing while
 * the bar or a label is missing.
 */
#include "content/ui/FillPercentLabel.h"

#include <algorithm>
#include <cmath>

namespace wh::content {

// Clamping comes first, so overshoot still reads 0% or 100%; 0.999 reads 99%.
std::string FillPercentLabel::format(float fill) {
    // A tiny allowance keeps a float fill of 0.29999 from reading 29%.
    int percent = int(std::floor(std::clamp(fill, 0.0f, 1.0f) * 100.0f + 1e-3f));
    return std::to_string(percent) + "%";
}

void FillPercentLabel::onUpdate() {
    Image* bar = source.get();
    if (!bar) return;
    Text* text = label.get();
    if (!text) text = getComponent<Text>();
    if (text) text->setText(format(bar->fillAmount()));
}

void FillPercentLabel::describe(std::vector<std::string>& lines) const {
    lines.push_back(std::string("source: ") +
                    (source.get() ? source->gameObject().path() : "none"));
}

}  // namespace wh::content
