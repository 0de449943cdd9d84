/*
 * Wraps one skeleton, its animation state data and its animation state, all built from a shared
 * skeleton record, behind the Spine_Skeleton_Instance calls. Skins set on slots are copied into
 * one composite skin of fixed size, and Reset returns an instance to its constructed state for
 * reuse. Create_Spine_Skeleton_Instance allocates without throwing. Spine_Instance_Pool keeps the
 * shared pointers under a mutex and hands back one that only the pool still holds, or makes a new
 * one.
 */
#include "game/sim/spine_skeleton_instance.h"

#include <atomic>
#include <new>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/skeletal/skeleton.h"
#include "engine/skeletal/skeleton_animation.h"
#include "game/sim/spine_skeleton_set.h"

namespace {

// Logged once for the whole program: an instance dressed with more than the
// composite skin holds.
std::atomic<bool> composite_full_logged{false};

// Holds the record by reference, so the record must outlive the instance. The skeleton and both
// animation-state objects are built from record.data.
class Spine_Skeleton_Instance_Impl final : public Spine_Skeleton_Instance {
public:
    explicit Spine_Skeleton_Instance_Impl(const Spine_Skeleton_Record& record)
        : record(record), skeleton(*record.data), state_data(*record.data), state(state_data) {
        // root stays null when the skeleton has no bone with that name, and Set_Scale then does
        // nothing.
        root = skeleton.Find_Bone("root");
        composite.name = "Shallow_Copy_Skin::Super";
        for (int32_t& slot : skin_slots) slot = -1;
    }
    ~Spine_Skeleton_Instance_Impl() override { composite_count = 0; }

    // Everything the calls above and the updates changed goes back to how the
    // constructor left it, so a reused instance cannot be told from a new one.
    void Reset() {
        skeleton.Reset();
        state_data.Reset();
        state.Reset();
        completion_flag = nullptr;
        for (int32_t& slot : skin_slots) slot = -1;
        composite.entries = nullptr;
        for (Skin_Entry& entry : composite_entries) entry = Skin_Entry();
        composite_count = 0;
    }

    const Spine_Skeleton_Record& Record() const { return record; }

    void Set_Default_Mix(float seconds) override { state_data.default_mix = seconds; }

    void Set_Mix(int32_t from_animation, int32_t to_animation, float seconds) override {
        state_data.Set_Mix(Animation_At(from_animation), Animation_At(to_animation), seconds);
    }

    void Set_Flip_X(bool flip) override { skeleton.flip_x = flip; }

    void Set_Scale(glm::vec2 scale) override {
        if (!root) return;
        root->scale_x = scale.x;
        root->scale_y = scale.y;
    }

    void Set_Skin(int32_t skin_id) override {
        // An id outside [-1, SPINE_SKIN_COUNT) or the skin already held in slot 0 changes nothing.
        if (!Valid_Skin_Id(skin_id) || skin_id == skin_slots[0]) return;
        if (skin_id == -1) {
            skeleton.Set_Skin(nullptr);
            // Without a skin, slots are returned to their setup pose so that the old skin's
            // attachments do not stay shown.
            skeleton.Set_Slots_To_Setup_Pose();
        } else {
            skeleton.Set_Skin(record.skins[skin_id]);
        }
        skin_slots[0] = skin_id;
    }

    void Set_Skin_Slot(int32_t slot, int32_t skin_id) override {
        if (slot < 0 || slot >= SPINE_SKIN_SLOT_COUNT || !Valid_Skin_Id(skin_id)) return;
        // Setting the same id again is a no-op and skips the rebuild.
        if (skin_slots[slot] == skin_id) return;
        skin_slots[slot] = skin_id;
        Rebuild_Composite();
        // The skin is detached before the rebuilt composite is attached again. With -1 the slots
        // also return to their setup pose in between, which drops attachments that the removed
        // skin had put on.
        skeleton.Set_Skin(nullptr);
        if (skin_id == -1) skeleton.Set_Slots_To_Setup_Pose();
        skeleton.Set_Skin(&composite);
    }

    void Set_Color(glm::vec4 color) override { skeleton.color = {color.r, color.g, color.b, color.a}; }

    void Set_Animation_On_Track(int32_t animation, bool loop, int32_t track, Random_Generator* generator) override {
        const Animation* chosen = Animation_At(animation);
        if (!chosen) {
            // An index with no animation empties the track with zero mix time instead of leaving
            // the old animation playing.
            state.Set_Empty_Animation(track, 0.0f);
            return;
        }
        // A null entry (track outside the runtime's, pool used up) is left alone.
        Track_Entry* entry = state.Set_Animation(track, chosen, loop);
        if (entry && generator) {
            const float end = chosen->duration - 0.001f;
            // The start time is drawn from [0, duration − 0.001], with the bounds swapped when
            // that end is negative. For a duration of 2 the start lies in [0, 1.999].
            const float lo = end < 0.0f ? end : 0.0f, hi = end < 0.0f ? 0.0f : end;
            entry->track_time = lo + (hi - lo) * generator->Next_Float();
        }
    }

    void Set_Animation(int32_t animation, bool loop) override { Set_Animation_On_Track(animation, loop, 0, nullptr); }

    void Add_Animation(int32_t animation, bool loop, int32_t track) override {
        const Animation* chosen = Animation_At(animation);
        if (chosen)
            state.Add_Animation(track, chosen, loop, 0.0f);
        else
            state.Add_Empty_Animation(track, 0.0f, 0.0f);
    }

    void Update(float dt, bool* completed) override {
        // The listener is installed only for this call and user_data is restored afterwards, so
        // On_Complete can never write through a flag pointer from an earlier update.
        void* previous_user_data = state.user_data;
        if (completed) {
            completion_flag = completed;
            state.user_data = this;
            state.listener = On_Complete;
        }
        state.Update(dt);
        // Apply poses the bones locally, and the world transform is computed from that pose
        // afterwards.
        state.Apply(skeleton);
        skeleton.Update_World_Transform();
        state.listener = nullptr;
        state.user_data = previous_user_data;
        completion_flag = nullptr;
    }

    const Skeleton& Get_Skeleton() const override { return skeleton; }
    int32_t Get_Row() const override { return record.row; }
    float Get_Track_Time(int32_t track) const override {
        const Track_Entry* entry = state.Get_Current(track);
        return entry && entry->animation ? entry->track_time : -1.0f;
    }

    bool Track_Finished(int32_t track) const override {
        const Track_Entry* entry = state.Get_Current(track);
        if (!entry || !entry->animation) return true;
        // A loop, or an entry with a queued next, is never finished. A one-shot is finished once
        // its track time reaches the animation's duration.
        return !entry->loop && !entry->next && entry->track_time >= entry->animation->duration;
    }

private:
    static void On_Complete(Animation_State&, const Track_Entry& entry, void* user_data) {
        auto* self = static_cast<Spine_Skeleton_Instance_Impl*>(user_data);
        // Only track 0 completions set the caller's flag. Other tracks complete without reporting.
        if (entry.track_index == 0 && self->completion_flag) *self->completion_flag = true;
    }

    static bool Valid_Skin_Id(int32_t skin_id) { return skin_id >= -1 && skin_id < SPINE_SKIN_COUNT; }

    // Null for -1, an index outside the row's list, or a name the file lacks.
    const Animation* Animation_At(int32_t index) const {
        // Indices outside the record's animation_count give null, as do table entries the file did
        // not fill.
        return index >= 0 && index < record.animation_count ? record.animations[index] : nullptr;
    }

    // Copies the entries of slots 0 to 3, in slot order, into the fixed array and links them
    // through next. For example, two skins of 10 entries keep all 10 of the first and 6 of the
    // second.
    void Rebuild_Composite() {
        composite_count = 0;
        composite.entries = nullptr;
        for (int32_t slot = 0; slot < SPINE_SKIN_SLOT_COUNT; ++slot) {
            const int32_t id = skin_slots[slot];
            const Skin* skin = id >= 0 ? record.skins[id] : nullptr;
            if (!skin) continue;
            for (const Skin_Entry* entry = skin->entries; entry; entry = entry->next) {
                if (composite_count >= SPINE_COMPOSITE_SKIN_CAPACITY) {
                    if (!composite_full_logged.exchange(true))
                        Log_Message("Spine_Skeleton_Instance: Skins of row %d hold more than %d attachments; "
                                    "the rest are left off.",
                                    record.row, int(SPINE_COMPOSITE_SKIN_CAPACITY));
                    // This break leaves only the current skin. Later slots reach this check again
                    // at their first entry and stop there too.
                    break;
                }
                Skin_Entry& copy = composite_entries[composite_count];
                copy = {entry->slot_index, entry->name, entry->attachment, nullptr};
                if (composite_count > 0) composite_entries[composite_count - 1].next = &copy;
                ++composite_count;
            }
        }
        // An empty composite keeps null entries, so attaching it adds no attachments.
        if (composite_count > 0) composite.entries = &composite_entries[0];
    }

    const Spine_Skeleton_Record& record;
    Skeleton skeleton;
    Animation_State_Data state_data;
    Animation_State state;
    Bone* root = nullptr;
    bool* completion_flag = nullptr;
    int32_t skin_slots[SPINE_SKIN_SLOT_COUNT];
    Skin composite;
    Skin_Entry composite_entries[SPINE_COMPOSITE_SKIN_CAPACITY];
    int32_t composite_count = 0;
};

}  // namespace

std::shared_ptr<Spine_Skeleton_Instance> Create_Spine_Skeleton_Instance(const Spine_Skeleton_Record& record) {
    // A record with no skeleton data gives null without allocating.
    if (!record.data) return nullptr;
    // nothrow new turns an out-of-memory failure into a logged null instead of an exception.
    auto* instance = new (std::nothrow) Spine_Skeleton_Instance_Impl(record);
    if (!instance) {
        Log_Message("Spine_Skeleton_Instance: Out of memory for row %d.", record.row);
        return nullptr;
    }
    return std::shared_ptr<Spine_Skeleton_Instance>(instance);
}

std::shared_ptr<Spine_Skeleton_Instance> Spine_Instance_Pool::Take(const Spine_Skeleton_Record& record) {
    if (!record.data) return nullptr;
    std::lock_guard<std::mutex> lock(mutex);
    // free_other holds the first idle instance of another record, and it is replaced only when the
    // pool is full.
    int32_t free_other = -1;
    for (int32_t i = 0; i < kept_count; ++i) {
        // The pool's own share is the only one left: its entity has ended.
        if (kept[i].use_count() != 1) continue;
        // The last holder let go on another thread; see all it wrote first.
        std::atomic_thread_fence(std::memory_order_acquire);
        auto* instance = static_cast<Spine_Skeleton_Instance_Impl*>(kept[i].get());
        if (&instance->Record() != &record) {
            if (free_other < 0) free_other = i;
            continue;
        }
        // An idle instance of the same record is reset before it is handed out, so it starts like
        // a new one.
        instance->Reset();
        return kept[i];
    }
    // When no idle match exists, a new instance is made. This is the only path that allocates.
    std::shared_ptr<Spine_Skeleton_Instance> made = Create_Spine_Skeleton_Instance(record);
    if (!made) return nullptr;
    if (kept_count < CAPACITY)
        kept[kept_count++] = made;
    else if (free_other >= 0)
        kept[free_other] = made;
    // Otherwise every kept instance is in use: this one is the entity's alone.
    return made;
}

void Spine_Instance_Pool::Clear() {
    std::lock_guard<std::mutex> lock(mutex);
    while (kept_count > 0) kept[--kept_count].reset();
}

int32_t Spine_Instance_Pool::Kept_Count() const {
    // The lock makes the count consistent with a Take or Clear running on another thread.
    std::lock_guard<std::mutex> lock(mutex);
    return kept_count;
}
