/*
 * Turns each kill into points, adds them to the level's score, updates the saved cash and
 * refreshes the displays a moment later. The award is a pure calculation that can be called
 * without side effects; AddScore is the step that changes state. The displays read the stored
 * score, distance and hit type when the delayed call runs, so they show the values current at that
 * time. Sums are formed in doubles and brought back to int through one saturating helper.
 */
#include "game/hunting/ScoreManager.h"

#include <climits>
#include <cmath>
#include <string>

#include "game/progress/SaveKeys.h"
#include "platform/save_store.h"

namespace wh {

namespace {

// Saturates a double into the int range (the caller has ruled out NaN).
int saturate(double v) {
    // The limits are tested before the cast because converting a double outside the int range is
    // undefined behaviour.
    if (v >= double(INT_MAX)) return INT_MAX;
    if (v <= double(INT_MIN)) return INT_MIN;
    return int(v);
}

}  // namespace

const char* ScoreManager::hitTypeName(int suffix) {
    switch (suffix) {
        case 0:
            return "Body shot";
        case 1:
            return "Head shot";
        case 2:
            return "Front Leg";
        case 3:
            return "Back Leg";
        case 4:
            return "Ass shot";
        default:
            return nullptr;
    }
}

int ScoreManager::award(int score, float distance) {
    // A distance that is not a number of metres counts as a point-blank shot.
    const double d = std::isfinite(distance) && distance > 0 ? double(distance) : 0.0;
    // The limits are exclusive: exactly 500 m still has factor 1, 1000 m factor 2 and 1500 m
    // factor 5.
    const int factor = d > 1500 ? 10 : d > 1000 ? 5 : d > 500 ? 2 : 1;
    // The added 1 keeps short shots from scoring nothing: at 9 m the term is 1. A base score of 10
    // at 625 m gives 10 × 2 × 63 = 1260.
    const double term = std::trunc(d * 0.1) + 1.0;
    // In doubles: every in-range award is exact, and an out-of-range one saturates
    // instead of wrapping.
    return saturate(double(score) * factor * term);
}

void ScoreManager::AddScore(int score, float distance, int suffix) {
    // An unknown suffix still scores, but hitType keeps the name from the earlier kill.
    if (const char* name = hitTypeName(suffix)) hitType = name;
    // award() has the same guard, but the distance is also stored for the display, so it is
    // corrected here too.
    if (!std::isfinite(distance) || distance < 0) {
        Log::warning("ScoreManager: shot distance " + std::to_string(distance) +
                     " is not a distance; scored as 0 m");
        distance = 0;
    }
    const int gained = award(score, distance);
    if (gained == INT_MAX || gained == INT_MIN)
        Log::warning("ScoreManager: award of " + std::to_string(score) + " at " +
                     std::to_string(distance) + " m is beyond the score range; clamped");
    Score = saturate(double(Score) + double(gained));
    lastestDistance = distance;
    // The running total, not this kill's award, goes to the purse.
    const int saved = SaveStore::ReadInt(keys::Cash);
    // With 100 saved and awards of 10 and then 20, Score goes 10, 30 and the cash goes 110, 140.
    const double cash = double(saved) + double(Score);
    if (cash > double(INT_MAX) || cash < double(INT_MIN))
        Log::warning("ScoreManager: cash " + std::to_string(saved) + " + " + std::to_string(Score) +
                     " is beyond the cash range; clamped");
    SaveStore::WriteInt(keys::Cash, saturate(cash));
    CallAfter("showScoreAndDistanceEffects", 0.3f, [this] { showScoreAndDistanceEffects(); });
}

void ScoreManager::showScoreAndDistanceEffects() {
    if (Text* t = scoreText.get()) {
        t->gameObject().setActive(true);
        t->setText(std::to_string(Score));
    }
    if (Text* t = tmp_text.get()) t->setText(std::to_string(Score));
    if (GameObject* frame = tmp_parent_object.get()) frame->setActive(true);
    // The distance lines of the complete and failed panels are filled in here too, so they change
    // only when DistanceObject is set.
    if (GameObject* distanceObject = DistanceObject.get()) {
        // Whole metres, rounded down; the clamp keeps a huge distance printable.
        const double metres = std::floor(std::fmin(double(lastestDistance), 1e9));
        const std::string text = std::to_string(static_cast<long long>(metres)) + " M";
        if (Text* t = Distance_Text.get()) t->setText(text);
        if (Text* t = levelCompleteTextBox.get()) t->setText(text);
        if (Text* t = LevelFailedTextBox.get()) t->setText(text);
        distanceObject->setActive(true);
    }
    if (GameObject* frame = tmp_parentObject_HitType.get()) {
        if (Text* t = tmp_text_hitType.get()) t->setText(hitType);
        frame->setActive(true);
    }
}

void ScoreManager::onStart() {
    Instance = Ref<ScoreManager>(this);
    // Only the level's score restarts; the saved cash is not touched.
    Score = 0;
}

void ScoreManager::onDestroy() {
    if (Instance.get().get() == this) Instance = Ref<ScoreManager>();
}

void ScoreManager::describe(std::vector<std::string>& lines) const {
    lines.push_back("Score: " + std::to_string(Score));
    lines.push_back("lastestDistance: " + std::to_string(lastestDistance));
    lines.push_back("hitType: " + hitType);
}

}  // namespace wh
