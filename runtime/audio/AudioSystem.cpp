/*
 * Keeps the list of sounding sources, moves their voices through their clips and reports what
 * should be heard. Each frame, advance() adds elapsed real time to the positions, ends or wraps
 * voices and drops sources that went quiet. voices() then reads that state without changing it and
 * works out volume and pan relative to the main camera. The listed_ flag on a source must match
 * its presence in sources_, so add, remove and advance update both together.
 */
#include "runtime/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/render.h"
#include "runtime/core/Application.h"

namespace wh {

AudioSystem& AudioSystem::get() {
    return Application::current().serviceOrCreate<AudioSystem>();
}

AudioSystem* AudioSystem::find() {
    Application* app = Application::currentOrNull();
    return app ? app->service<AudioSystem>() : nullptr;
}

const std::vector<std::string>& AudioSystem::journal() {
    // Stands in when there is no audio system, so callers get a valid reference without creating
    // one.
    static const std::vector<std::string> kNone;
    AudioSystem* audio = find();
    return audio ? audio->journal_ : kNone;
}

void AudioSystem::add(AudioSource& source) {
    // The flag saves a search and prevents a double entry, which would advance the source twice a
    // frame.
    if (source.listed_) return;
    source.listed_ = true;
    sources_.emplace_back(source);
}

void AudioSystem::remove(AudioSource& source) {
    if (!source.listed_) return;
    source.listed_ = false;
    const HandleId id = source.handle();
    std::erase_if(sources_, [id](const Ref<AudioSource>& r) { return r.id() == id; });
}

void AudioSystem::onFrameBegin() {
    advance(Time::unscaledDeltaTime());
}

void AudioSystem::advance(float seconds) {
    // With no time passed nothing is dropped either, so a source stopped meanwhile stays listed
    // until a later frame.
    if (seconds <= 0) return;
    const bool listenerPaused = AudioListener::pause.get();
    // Nothing here calls out of the audio code, so the list is walked and thinned in place.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        AudioSource* s = sources_[i].get();
        if (!s) continue;
        // Listener pause skips only the movement; a playing source stays listed and resumes from
        // the same sample.
        if (!(listenerPaused && !s->ignoreListenerPause)) {
            // A negative pitch counts as 0: the voice holds its position rather than running
            // backwards.
            const double speed = std::max(0.0f, s->pitch);
            if (s->playing_ && !s->paused_ && s->main_.clip) {
                AudioSource::Voice& v = s->main_;
                const double count = v.clip.sampleCount();
                // For example, 0.02 s at 44100 Hz and pitch 1.5 moves 1323 samples.
                v.position += double(seconds) * v.clip.sampleRate() * speed;
                if (v.position >= count) {
                    if (s->loop) {
                        // Keeps the overshoot so the loop stays in time: 44500 in a clip of 44100
                        // becomes 400.
                        v.position = std::fmod(v.position, count);
                    } else {
                        s->playing_ = false;
                        v.position = 0;
                        record("end " + s->gameObject().path() + " " + v.clip.name());
                    }
                }
            }
            // One-shots share the source's pitch but ignore loop and paused_, and they finish
            // without a journal line.
            for (AudioSource::Voice& v : s->oneShots_)
                v.position += double(seconds) * v.clip.sampleRate() * speed;
            std::erase_if(s->oneShots_, [](const AudioSource::Voice& v) {
                return v.position >= double(v.clip.sampleCount());
            });
        }
        // A paused main voice waits for unPause, which lists the source again.
        const bool sounding =
            (s->playing_ && !s->paused_ && s->main_.clip) || !s->oneShots_.empty();
        if (!sounding) {
            // Must be cleared along with the entry, or a later add() would return early and the
            // source would never advance again.
            s->listed_ = false;
            continue;
        }
        // Closes gaps while keeping order: if the second of three sources went quiet, the third
        // moves to index 1 and the resize cuts the tail.
        if (kept != i) sources_[kept] = sources_[i];
        ++kept;
    }
    sources_.resize(kept);
}

float AudioSystem::distanceGain(float distance, float minDistance, float maxDistance) {
    if (!std::isfinite(distance) || !std::isfinite(minDistance) || !std::isfinite(maxDistance))
        return 1.0f;
    // The floor keeps the division below away from zero, and hi is never below lo even if the two
    // distances are swapped.
    const float lo = std::max(minDistance, 0.01f);
    const float hi = std::max(maxDistance, lo);
    if (distance <= lo) return 1.0f;
    if (distance >= hi) return 0.0f;
    // Inverse distance, bent down to meet 0 at the far edge instead of cutting off there.
    const float inverse = lo / distance;
    const float edge = hi > lo ? (hi - distance) / (hi - lo) : 0.0f;
    // The fade acts only in the last quarter of the range. With 2 and 10 as limits, distance 4
    // gives 0.5 untouched, while distance 9 gives 2/9 times 0.5, about 0.11.
    return inverse * std::min(1.0f, edge * 4.0f);
}

std::vector<AudioSystem::VoiceView> AudioSystem::voices() const {
    std::vector<VoiceView> out;
    const bool listenerPaused = AudioListener::pause.get();
    // The listener rides on the drawing camera.
    const Camera* ear = Camera::main();
    for (const Ref<AudioSource>& ref : sources_) {
        AudioSource* s = ref.get();
        if (!s || (listenerPaused && !s->ignoreListenerPause)) continue;
        float base = s->effectiveVolume();
        const Vec3 where = s->transform().position();
        const float blend = std::clamp(s->spatialBlend, 0.0f, 1.0f);
        float pan = 0;
        // Without a camera, a positional source plays centred with no distance falloff.
        if (blend > 0 && ear) {
            const Transform& et = ear->transform();
            const Vec3 to = where - et.position();
            const float d = glm::length(to);
            const float gain = distanceGain(d, s->minDistance, s->maxDistance);
            // Mixes flat and positional loudness: blend 0.5 with gain 0.2 gives 0.5 + 0.1 = 0.6.
            base *= 1.0f - blend + blend * gain;
            // A source almost on top of the listener has no usable direction, so it stays centred.
            // Otherwise one directly right gives 1, and one straight ahead or behind gives 0.
            if (d > 1e-3f) pan = blend * std::clamp(glm::dot(to / d, et.right()), -1.0f, 1.0f);
        }
        auto view = [&](const AudioSource::Voice& v, bool oneShot) {
            VoiceView out1;
            out1.source = ref;
            out1.clip = v.clip;
            out1.position = v.position;
            out1.volume = base * v.scale;
            out1.pitch = s->pitch;
            out1.loop = !oneShot && s->loop;
            out1.oneShot = oneShot;
            out1.worldPosition = where;
            out1.spatialBlend = blend;
            out1.pan = pan;
            return out1;
        };
        if (s->playing_ && !s->paused_ && s->main_.clip) out.push_back(view(s->main_, false));
        for (const AudioSource::Voice& v : s->oneShots_)
            out.push_back(view(v, true));
    }
    return out;
}

}  // namespace wh
