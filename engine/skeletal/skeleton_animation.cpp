/*
 * Plays animations on a skeleton from a fixed pool of track entries. Set_Animation and
 * Add_Animation take entries from the pool and either replace a track's current entry, keeping the
 * old one as mixing_from for a crossfade, or append to the track's queue. Update advances times,
 * promotes queued entries whose start has come and collects completion events; Apply then samples
 * timelines and blends bone and slot values into the skeleton. Update is meant to run before Apply
 * each frame, since Apply reads the times Update wrote and frees finished fade sources.
 * Apply_Animation poses a single animation directly, without track state.
 */
#include "engine/skeletal/skeleton_animation.h"

#include <cmath>

#include "engine/skeletal/skeleton.h"
#include "engine/skeletal/skeleton_data.h"

namespace {

// Time within the animation at which an entry is posed.
float Entry_Time(const Animation* animation, float track_time, bool loop) {
    // The empty animation poses at 0. Looping wraps with fmod, a one-shot clamps: duration 2 and
    // track time 3.5 give 1.5 looping and 2 otherwise.
    if (!animation) return 0.0f;
    const float duration = animation->duration;
    if (loop && duration > 0.0f) return std::fmod(track_time, duration);
    return track_time < duration ? track_time : duration;
}

// The timeline's values at `time`; the first key holds before it, the last after it.
void Sample(const Timeline& timeline, float time, float* out) {
    // Values are stored flat, count per key, so key k's values start at k * count.
    const int32_t count = Timeline_Value_Count(timeline.kind);
    const size_t keys = timeline.times.size();
    size_t key = 0;
    while (key + 1 < keys && timeline.times[key + 1] <= time) ++key;
    const float* values = &timeline.values[key * count];
    // Before the first key or from the last one on, that key's values are used unchanged, with no
    // extrapolation.
    if (key + 1 >= keys || time <= timeline.times[key]) {
        for (int32_t i = 0; i < count; ++i) out[i] = values[i];
        return;
    }
    const float span = timeline.times[key + 1] - timeline.times[key];
    // A zero span between equal key times takes the later key. Example: keys at 1 and 3 holding 10
    // and 30, time 2, gives t 0.5 and 20.
    const float t = span > 0.0f ? (time - timeline.times[key]) / span : 1.0f;
    for (int32_t i = 0; i < count; ++i) out[i] = values[i] + (values[count + i] - values[i]) * t;
}

// setup_fade first moves the animated value toward setup, then alpha moves the current value
// toward that target. Example: current 0, setup 10, animated 20, setup_fade 0.5, alpha 0.5 give
// target 15 and result 7.5.
float Blend(float current, float setup, float animated, float alpha, float setup_fade) {
    const float target = animated + (setup - animated) * setup_fade;
    return current + (target - current) * alpha;
}

// Poses what one timeline drives. setup_fade pulls the animated value toward
// the setup pose first (1: the setup pose itself).
void Apply_Timeline(const Timeline& timeline, Skeleton& skeleton, float time, float alpha, float setup_fade) {
    // A timeline with no keys drives nothing, which also keeps Sample from reading keys that do
    // not exist.
    if (timeline.times.empty()) return;
    if (timeline.kind == Timeline_Kind::attachment) {
        Slot& slot = skeleton.slots[timeline.target];
        const int32_t slot_index = timeline.target;
        // A full fade to setup restores the setup attachment at once; attachments switch, they
        // never blend.
        if (setup_fade >= 1.0f) {
            const std::string& setup = slot.data->setup_attachment;
            slot.attachment = setup.empty() ? nullptr : skeleton.Get_Attachment(slot_index, setup.c_str());
            return;
        }
        // Before the first key the slot keeps whatever it shows.
        if (time < timeline.times[0]) return;
        size_t key = 0;
        while (key + 1 < timeline.times.size() && timeline.times[key + 1] <= time) ++key;
        const std::string& name = timeline.names[key];
        // An empty key name hides the slot; any other name is looked up in the skin, then the
        // default skin.
        slot.attachment = name.empty() ? nullptr : skeleton.Get_Attachment(slot_index, name.c_str());
        return;
    }
    // Four floats hold the largest value count of any kind, the colour's.
    float values[4];
    Sample(timeline, time, values);
    if (timeline.kind == Timeline_Kind::color) {
        Slot& slot = skeleton.slots[timeline.target];
        const Skeleton_Color& setup = slot.data->color;
        slot.color.r = Blend(slot.color.r, setup.r, values[0], alpha, setup_fade);
        slot.color.g = Blend(slot.color.g, setup.g, values[1], alpha, setup_fade);
        slot.color.b = Blend(slot.color.b, setup.b, values[2], alpha, setup_fade);
        slot.color.a = Blend(slot.color.a, setup.a, values[3], alpha, setup_fade);
        return;
    }
    Bone& bone = skeleton.bones[timeline.target];
    const Bone_Data& setup = *bone.data;
    switch (timeline.kind) {
        case Timeline_Kind::rotate:
            // Rotation and translation keys are offsets added to the setup value; scale keys
            // multiply it.
            bone.rotation = Blend(bone.rotation, setup.rotation, setup.rotation + values[0], alpha, setup_fade);
            break;
        case Timeline_Kind::translate:
            bone.x = Blend(bone.x, setup.x, setup.x + values[0], alpha, setup_fade);
            bone.y = Blend(bone.y, setup.y, setup.y + values[1], alpha, setup_fade);
            break;
        case Timeline_Kind::scale:
            bone.scale_x = Blend(bone.scale_x, setup.scale_x, setup.scale_x * values[0], alpha, setup_fade);
            bone.scale_y = Blend(bone.scale_y, setup.scale_y, setup.scale_y * values[1], alpha, setup_fade);
            break;
        default: break;
    }
}

}  // namespace

// No setup fade here, so alpha alone decides how far each value moves from the current pose.
void Apply_Animation(const Animation& animation, Skeleton& skeleton, float time, bool loop, float alpha) {
    const float at = Entry_Time(&animation, time, loop);
    for (const Timeline& timeline : animation.timelines) Apply_Timeline(timeline, skeleton, at, alpha, 0.0f);
}

bool Animation_State_Data::Set_Mix(const Animation* from, const Animation* to, float duration) {
    if (!from || !to) return false;
    // The same pair set twice keeps one table row holding the latest duration.
    for (int32_t i = 0; i < pair_count; ++i)
        if (pairs[i].from == from && pairs[i].to == to) {
            pairs[i].duration = duration;
            return true;
        }
    // At PAIR_CAPACITY rows every new pair is refused, while existing pairs can still be updated
    // above.
    if (pair_count >= PAIR_CAPACITY) return false;
    pairs[pair_count++] = {from, to, duration};
    return true;
}

float Animation_State_Data::Get_Mix(const Animation* from, const Animation* to) const {
    for (int32_t i = 0; i < pair_count; ++i)
        if (pairs[i].from == from && pairs[i].to == to) return pairs[i].duration;
    return default_mix;
}

void Animation_State_Data::Reset() {
    default_mix = 0.0f;
    for (Mix_Pair& pair : pairs) pair = {};
    pair_count = 0;
}

Animation_State::Animation_State(const Animation_State_Data& data) : data(data) {}

void Animation_State::Reset() {
    listener = nullptr;
    user_data = nullptr;
    // Clearing every pool entry also drops in_use, freeing them all without walking chains.
    for (Track_Entry& entry : entries) entry = Track_Entry();
    for (Track_Entry*& track : tracks) track = nullptr;
}

Track_Entry* Animation_State::New_Entry(int32_t track, const Animation* animation, bool loop) {
    if (track < 0 || track >= TRACK_COUNT) return nullptr;
    // The first free entry is taken; when all ENTRY_CAPACITY entries are in use the result is
    // null.
    for (Track_Entry& entry : entries) {
        if (entry.in_use) continue;
        // Wipes times, links and flags left from the entry's previous use.
        entry = Track_Entry();
        entry.in_use = true;
        entry.track_index = track;
        entry.animation = animation;
        entry.loop = loop;
        return &entry;
    }
    return nullptr;
}

void Animation_State::Free_Entry(Track_Entry* entry) {
    // Freeing only clears in_use; the entry's links stay until New_Entry reuses it, so callers
    // null the pointers they held.
    if (entry) entry->in_use = false;
}

void Animation_State::Free_Chain(Track_Entry* entry) {
    while (entry) {
        Track_Entry* next = entry->next;
        Free_Entry(entry);
        entry = next;
    }
}

Track_Entry* Animation_State::Set_Entry(int32_t track, Track_Entry* entry, float mix_duration) {
    entry->mix_duration = mix_duration;
    // A set entry starts at once, so it needs no start time.
    entry->start_resolved = true;
    if (Track_Entry* current = tracks[track]) {
        // Dropping the old current's queue and its own fade source keeps a single level of
        // mixing_from: the new entry fades from the old current alone.
        Free_Chain(current->next);
        current->next = nullptr;
        Free_Entry(current->mixing_from);
        current->mixing_from = nullptr;
        // An empty current has nothing to fade from, so it is freed rather than kept as the fade
        // source.
        if (current->animation)
            entry->mixing_from = current;
        else
            Free_Entry(current);
    }
    tracks[track] = entry;
    return entry;
}

void Animation_State::Clear_Queue(int32_t track) {
    if (track < 0 || track >= TRACK_COUNT || !tracks[track]) return;
    Free_Chain(tracks[track]->next);
    tracks[track]->next = nullptr;
}

Track_Entry* Animation_State::Set_Animation(int32_t track, const Animation* animation, bool loop) {
    if (!animation) return Set_Empty_Animation(track, 0.0f);
    // A set replaces what was queued: free it first so a full pool still takes the new entry.
    Clear_Queue(track);
    Track_Entry* entry = New_Entry(track, animation, loop);
    if (!entry) return nullptr;
    const Track_Entry* current = tracks[track];
    // From an empty or missing current the mix is 0; otherwise the pair's time, or default_mix.
    const float mix = current && current->animation ? data.Get_Mix(current->animation, animation) : 0.0f;
    return Set_Entry(track, entry, mix);
}

Track_Entry* Animation_State::Set_Empty_Animation(int32_t track, float mix_duration) {
    Clear_Queue(track);
    Track_Entry* entry = New_Entry(track, nullptr, false);
    return entry ? Set_Entry(track, entry, mix_duration) : nullptr;
}

void Animation_State::Resolve_Start(const Track_Entry& previous, Track_Entry& entry) const {
    entry.start_resolved = true;
    // A positive delay starts the entry that many seconds into the previous entry's track time.
    if (entry.delay > 0.0f) {
        entry.start_time = entry.delay;
        return;
    }
    const float duration = previous.animation ? previous.animation->duration : 0.0f;
    // A looping previous entry hands over at the end of the loop in progress: duration 2 and track
    // time 3.5 give (1 + 1) * 2 = 4. A one-shot hands over at its duration, an empty previous
    // entry at 0.
    if (previous.loop && duration > 0.0f)
        entry.start_time = (std::floor(previous.track_time / duration) + 1.0f) * duration;
    else
        entry.start_time = duration;
}

Track_Entry* Animation_State::Queue_Entry(int32_t track, Track_Entry* entry, float delay) {
    entry->delay = delay;
    Track_Entry* last = tracks[track];
    // On an empty track the entry becomes current at once and its delay is ignored.
    if (!last) {
        entry->start_resolved = true;
        tracks[track] = entry;
        return entry;
    }
    while (last->next) last = last->next;
    last->next = entry;
    // Only the entry right after the current one is resolved now; later ones wait until Update
    // promotes their predecessor, since a looping predecessor's start depends on its track time
    // then.
    if (last == tracks[track]) Resolve_Start(*last, *entry);
    return entry;
}

Track_Entry* Animation_State::Add_Animation(int32_t track, const Animation* animation, bool loop, float delay) {
    if (!animation) return Add_Empty_Animation(track, 0.0f, delay);
    Track_Entry* entry = New_Entry(track, animation, loop);
    return entry ? Queue_Entry(track, entry, delay) : nullptr;
}

Track_Entry* Animation_State::Add_Empty_Animation(int32_t track, float mix_duration, float delay) {
    Track_Entry* entry = New_Entry(track, nullptr, false);
    if (!entry) return nullptr;
    // Kept as the fade time when this empty entry starts, since Update recomputes the mix only for
    // entries with an animation.
    entry->mix_duration = mix_duration;
    return Queue_Entry(track, entry, delay);
}

const Track_Entry* Animation_State::Get_Current(int32_t track) const {
    return track >= 0 && track < TRACK_COUNT ? tracks[track] : nullptr;
}

namespace {

// True when the entry's time passing from `before` to `after` ends a loop, or
// first reaches the end of a one-shot.
bool Completes(Track_Entry& entry, float before, float after) {
    if (!entry.animation) return false;
    const float duration = entry.animation->duration;
    // A loop completes when the count of whole durations grows: duration 2 from 1.9 to 2.1 crosses
    // one boundary. Crossing two in one step still reports once.
    if (entry.loop && duration > 0.0f) return std::floor(after / duration) > std::floor(before / duration);
    // The completed flag makes a one-shot report once while its time keeps growing past the end.
    if (entry.completed || after < duration) return false;
    entry.completed = true;
    return true;
}

}  // namespace

void Animation_State::Update(float dt) {
    // Completions are reported after every track has moved, from copies, so a
    // listener may change the tracks.
    enum { MAX_EVENTS = 32 };
    // Completions beyond MAX_EVENTS in one update are not reported.
    Track_Entry events[MAX_EVENTS];
    int32_t event_count = 0;
    for (int32_t track = 0; track < TRACK_COUNT; ++track) {
        Track_Entry* current = tracks[track];
        if (!current) continue;
        if (Track_Entry* from = current->mixing_from) {
            // The fade source keeps advancing so its animation keeps playing during the crossfade,
            // and mix_time measures the fade.
            from->track_time += dt;
            current->mix_time += dt;
        }
        const float before = current->track_time;
        current->track_time += dt;
        if (Completes(*current, before, current->track_time) && event_count < MAX_EVENTS)
            events[event_count++] = *current;
        // Queued entries whose start has come; each step of this loop frees or
        // demotes one pool entry, so it ends.
        while (current->next && current->next->start_resolved && current->track_time >= current->next->start_time) {
            Track_Entry* next = current->next;
            // Time past the start carries into the next entry: a 0.1 s overshoot starts it 0.1 s
            // in, for both play and fade.
            const float overshoot = current->track_time - next->start_time;
            current->next = nullptr;
            // Any older fade source is freed, leaving at most one.
            Free_Entry(current->mixing_from);
            current->mixing_from = nullptr;
            // An entry with an animation takes the pair's mix time; an empty one keeps the
            // mix_duration given to Add_Empty_Animation.
            if (next->animation) next->mix_duration = current->animation ? data.Get_Mix(current->animation, next->animation) : 0.0f;
            if (current->animation)
                next->mixing_from = current;
            else
                Free_Entry(current);
            next->track_time = overshoot;
            next->mix_time = overshoot;
            tracks[track] = next;
            current = next;
            // The newly current entry's successor now gets its start time from it.
            if (current->next) Resolve_Start(*current, *current->next);
            // An entry whose overshoot already reaches its end reports completion at once.
            if (Completes(*current, 0.0f, overshoot) && event_count < MAX_EVENTS) events[event_count++] = *current;
        }
    }
    // Without a listener the collected events are dropped.
    if (!listener) return;
    for (int32_t i = 0; i < event_count; ++i) listener(*this, events[i], user_data);
}

void Animation_State::Apply(Skeleton& skeleton) {
    for (int32_t track = 0; track < TRACK_COUNT; ++track) {
        Track_Entry* current = tracks[track];
        if (!current) continue;
        float alpha = 1.0f;
        if (Track_Entry* from = current->mixing_from) {
            // Fade progress runs 0 to 1 over mix_duration, and a zero mix finishes at once.
            // Example: mix 0.2 s after 0.05 s gives alpha 0.25.
            alpha = current->mix_duration > 0.0f ? current->mix_time / current->mix_duration : 1.0f;
            if (alpha > 1.0f) alpha = 1.0f;
            const float time = Entry_Time(from->animation, from->track_time, from->loop);
            // What both drive blends from the old pose to the new; what only the
            // old one drives returns to the setup pose over the mix.
            for (const Timeline& timeline : from->animation->timelines) {
                // from->animation is never null here, as only entries with an animation become
                // fade sources. Shared timelines are posed fully by the old animation, then
                // blended toward the new one by alpha below.
                const bool shared = current->animation && current->animation->Drives(timeline.kind, timeline.target);
                Apply_Timeline(timeline, skeleton, time, 1.0f, shared ? 0.0f : alpha);
            }
            // Once the fade completes the source is released, and the current entry applies at
            // alpha 1.
            if (alpha >= 1.0f) {
                Free_Entry(from);
                current->mixing_from = nullptr;
            }
        }
        if (current->animation) {
            const float time = Entry_Time(current->animation, current->track_time, current->loop);
            for (const Timeline& timeline : current->animation->timelines)
                Apply_Timeline(timeline, skeleton, time, alpha, 0.0f);
        } else if (!current->mixing_from && !current->next) {
            // The empty animation has faded in: the track plays nothing.
            Free_Entry(current);
            tracks[track] = nullptr;
        }
    }
}
