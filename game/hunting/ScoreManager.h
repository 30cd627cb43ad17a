#pragma once
// The score keeper of a hunting level: turns a kill into score and cash.
//
// Award = base score × long-shot factor × (whole of distance × 0.1, plus 1). The
// level's running score (not the award) is added to the saved "Cash" at each kill.
// Distances and sums from outside are clamped so no arithmetic overflows.
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class ScoreManager : public Component {
    WH_COMPONENT(ScoreManager)
public:
    ScoreManager() = default;

    /// The score keeper of the scene, set when it starts (empty when none lives).
    static inline AppStatic<Ref<ScoreManager>> Instance{};

    /// The level's score, 0 at start.
    int Score = 0;
    /// Distance of the last scored shot, metres.
    float lastestDistance = 0.0f;
    /// Name of the zone of the last scored kill ("Head shot" ...).
    std::string hitType;
    /// Score display (optional).
    Ref<Text> scoreText;
    /// Second score display and its frame (optional).
    Ref<Text> tmp_text;
    Ref<GameObject> tmp_parent_object;
    /// Distance display object and its text (optional).
    Ref<GameObject> DistanceObject;
    Ref<Text> Distance_Text;
    /// Distance lines on the complete and failed panels (optional).
    Ref<Text> levelCompleteTextBox;
    Ref<Text> LevelFailedTextBox;
    /// Hit-type display and its frame (optional).
    Ref<Text> tmp_text_hitType;
    Ref<GameObject> tmp_parentObject_HitType;

    /// Adds a kill: score is the animal's base score (usually 10), distance the shot's
    /// length in metres, suffix the zone (0 body, 1 head, 2 front leg, 3 back leg, 4 rear).
    void AddScore(int score, float distance, int suffix);
    /// Writes score, distance and hit type into the displays (0.3 s after a kill).
    void showScoreAndDistanceEffects();

    /// The award of one kill (score × factor × distance term), clamped to the int range;
    /// no display, no cash.
    static int award(int score, float distance);
    /// The hit-type text of a suffix, or nullptr for a suffix without one.
    static const char* hitTypeName(int suffix);

    void onStart() override;
    void onDestroy() override;
    void describe(std::vector<std::string>& lines) const override;
};

}  // namespace wh
