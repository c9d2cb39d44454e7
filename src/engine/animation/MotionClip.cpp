/*
 * Reads a clip's tracks and events, settles its length, and samples a track by progress.
 * OnValidate must run between reading and sampling, since it prepares the keys.
 */
#include "engine/animation/MotionClip.h"

#include "engine/content/FieldReader.h"

#include <algorithm>

namespace Torvane {

REGISTER(MotionClip);

void MotionClip::Cue::Describe(Fields& f) {
    f("time", time);
    f("call", call);
    f("argument", argument);
}

void MotionClip::Describe(Fields& f) {
    // Comes before the tracks because ReadTracks checks keys against it. While it is 0 that check
    // is off, and OnValidate stretches the length to the last key or event.
    f("length", length);
    f("loop", loop);
    f("easing", easing);
    f("events", events);
    for (const AnimatedProperty& property : AnimatedProperty::All())
        ReadWith(f, property.name, [&](const FieldSource& source) { ReadTracks(source, &property); });
    ReadWith(f, "parameters", [&](const FieldSource& source) { ReadTracks(source, nullptr); });
}

void MotionClip::ReadTracks(const FieldSource& source, const AnimatedProperty* property) {
    for (const Data::Member& member : source.Members()) {
        const FieldSource field = source.Member(member.key);
        Keyframes keys;
        // For a property that scales, one number serves every component.
        keys.Read(field, property && property->mode == AnimatedProperty::Mode::Scales);
        if (length > 0 && keys.keys.back().time > length) field.Fail("a key lies past the clip's length");
        tracks.push_back({member.key, property, std::move(keys)});
    }
}

void MotionClip::OnValidate() {
    for (const Track& track : tracks) length = std::max(length, track.keys.keys.back().time);
    for (const Cue& cue : events) length = std::max(length, cue.time);
    if (length <= 0) length = 1;
    // Waits for the final length, which sets where a loop closes.
    for (Track& track : tracks) track.keys.Prepare(loop ? length : 0);
    std::ranges::stable_sort(events, {}, &Cue::time);
}

Vector4 MotionClip::Sample(const Track& track, float progress) const {
    // At progress 2.25 a looping clip of 2 seconds is read at 0.5, and any other at its end.
    return track.keys.Evaluate((loop ? Wrap(progress, 1) : Clamp01(progress)) * length, easing);
}

} // namespace Torvane
