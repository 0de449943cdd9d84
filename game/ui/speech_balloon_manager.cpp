// The speech balloons' pictures: a nine-slice frame around the laid-out text
// with a pointer at the speaker, all in the manager's own node tree. Each step
// every balloon follows its entity on screen, pops in, shrinks away when it
// closes, and is destroyed once gone; the tree is flattened into the frame
// output's balloon batch.
#include "engine/core/log.h"
#include "engine/scene2d/node_tree_2d.h"
#include "engine/scene2d/sprite_database.h"
#include "engine/text/text_font.h"
#include "engine/text/text_layout.h"
#include "game/render/render_manager.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_menus.h"
#include "game/schema/tweak_db.h"
#include "game/sim/camera_processor.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/simulation_input.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/speech_balloon_manager.h"
#include "game/sim/time_control.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/ui/hud_pieces.h"
#include "game/ui/hud_tasks.h"

#include <algorithm>
#include <atomic>

namespace {

// One pixel of balloon art is 1/768 of a unit.
constexpr float BALLOON_PIXEL = 0.0013020834f;
// The text's colour over the balloon art.
constexpr float BALLOON_INK[3] = {0.16f, 0.14f, 0.2f};

// The exchange sets the flag and returns its old value in one step, so each message is logged at
// most once per run, even from several threads.
void Report_Once(std::atomic<bool>& reported, const char* message, int32_t value) {
    if (!reported.exchange(true, std::memory_order_relaxed)) Log_Message(message, int(value));
}

// One flag for each kind of problem, shared by every balloon.
std::atomic<bool> reported_style{false};
std::atomic<bool> reported_zoom{false};
std::atomic<bool> reported_frame{false};
std::atomic<bool> reported_node{false};

// Art with no width or height counts as missing, the same as a null frame.
bool Frame_Has_Size(const Sprite_Frame* frame) { return frame && frame->width > 0.0f && frame->height > 0.0f; }

class Speech_Balloon_Manager_Impl final : public Speech_Balloon_Manager {
public:
    explicit Speech_Balloon_Manager_Impl(Game_Simulation& simulation_)
        : Speech_Balloon_Manager("Speech_Balloon_Manager"), simulation(simulation_) {
        tree = std::make_unique<Node_Tree_2D>();
    }

    // Returns an empty reference only when there is no configuration or a node cannot be had.
    // Everything else degrades: an unknown or art-less style falls back to basic, a bad zoom to
    // 100%, a missing font to an empty text node.
    Node_2D_Ref Build_Balloon(Speech_Balloon_Style_Config_Id style_id, const char* text) override {
        if (!simulation.configuration) return Node_2D_Ref();
        const Tweak_DB& db = *simulation.configuration;
        if (!Is_Valid_Speech_Balloon_Style_Config_Id(style_id)) {
            Report_Once(reported_style, "Speech_Balloon_Manager: balloon style %d does not exist; the basic style is used",
                        int32_t(style_id));
            style_id = Speech_Balloon_Style_Config_Id::basic;
        }
        const Speech_Balloon_Style_Config* style = db.Get_Speech_Balloon_Style_Config(style_id);
        const Sprite_Frame* frame = Frame(style->sprite_id_9slice);
        // The basic style is not retried, so if it also lacks art the frame block below is skipped
        // and the balloon holds text only.
        if (!Frame_Has_Size(frame) && style_id != Speech_Balloon_Style_Config_Id::basic) {
            Report_Once(reported_frame, "Speech_Balloon_Manager: balloon style %d has no frame art; the basic style is used",
                        int32_t(style_id));
            style = db.Get_Speech_Balloon_Style_Config(Speech_Balloon_Style_Config_Id::basic);
            frame = Frame(style->sprite_id_9slice);
        }
        float zoom = simulation.input ? simulation.input->settings.m_speech_balloon_zoom : 1.0f;
        // Written as !(zoom > 0) so that NaN is caught as well as 0 and negative values.
        if (!(zoom > 0.0f)) {
            Report_Once(reported_zoom, "Speech_Balloon_Manager: balloon zoom %d%% is not above 0; 100%% is used",
                        int32_t(zoom * 100.0f));
            zoom = 1.0f;
        }
        Node_Tree_2D& nodes = *tree;

        // The text, wrapped at the style's width.
        Node_2D* text_node = nullptr;
        const int32_t font = int32_t(style->font);
        const Text_Font* face =
            simulation.fonts && font >= 0 && font < FONT_SLOT_COUNT ? simulation.fonts->active[font] : nullptr;
        if (face)
            text_node = Text_Layout(nodes, *face, text ? text : "", 0, 0, bm_alpha, style->max_text_width * 768.0f, nullptr);
        else
            text_node = nodes.Alloc_Node(nullptr, true);
        if (!text_node) return Node_2D_Ref();
        // The glyph pages hold white coverage; the balloons' art is light, so
        // the words are inked dark or they vanish into the frame.
        text_node->r = BALLOON_INK[0];
        text_node->g = BALLOON_INK[1];
        text_node->b = BALLOON_INK[2];
        text_node->scale_x = text_node->scale_y = zoom * BALLOON_PIXEL;
        // The bounds are taken after scaling, so w and h are already in balloon units.
        const Rect2D bounds = nodes.Get_World_Bounds(text_node);
        const float w = bounds.max.x - bounds.min.x, h = bounds.max.y - bounds.min.y;
        const glm::vec2 margin = style->margin_size;
        // These are the half sizes of the text plus its margin, and the border cells go at ±hw and
        // ±hh. With w = 0.2 and margin.x = 0.04, hw = 0.12.
        const float hw = (margin.x + w) * 0.5f, hh = (margin.y + h) * 0.5f;

        Node_2D* frame_group = nodes.Alloc_Node(nullptr, false);
        glm::vec2 group_at(0.0f);
        if (frame_group && Frame_Has_Size(frame)) {
            const float cell_w = frame->width / 3.0f, cell_h = frame->height / 3.0f;
            // The centre cell covers exactly the text with its margins.
            const float stretch_x = ((margin.x + w) / (cell_w * BALLOON_PIXEL)) * BALLOON_PIXEL;
            const float stretch_y = ((margin.y + h) / (cell_h * BALLOON_PIXEL)) * BALLOON_PIXEL;
            if (Node_2D* centre = Cell(frame_group, *frame, 0, 0)) {
                centre->scale_x = stretch_x;
                centre->scale_y = stretch_y;
            }
            static const struct {
                int32_t c, r;
                bool stretch_x, stretch_y;
            } BORDERS[8] = {{-1, -1, false, false}, {-1, 0, false, true}, {-1, 1, false, false}, {0, -1, true, false},
                            {0, 1, true, false},    {1, -1, false, false}, {1, 0, false, true},  {1, 1, false, false}};
            // Corners keep the art's pixel size, top and bottom edges stretch across, and side
            // edges stretch down, so the frame grows with the text without distorting its corners.
            for (const auto& b : BORDERS) {
                Node_2D* cell = Cell(frame_group, *frame, b.c, b.r);
                if (!cell) continue;
                cell->x = float(b.c) * hw;
                cell->y = float(b.r) * hh;
                cell->scale_x = b.stretch_x ? stretch_x : BALLOON_PIXEL;
                cell->scale_y = b.stretch_y ? stretch_y : BALLOON_PIXEL;
            }
            // The pointer: the middle and bottom thirds of its art, mirrored to
            // point left unless the style hangs it on the left.
            const Sprite_Frame* pointer = Frame(style->sprite_id_pointer);
            if (Frame_Has_Size(pointer)) {
                if (Node_2D* node = Cell(frame_group, *pointer, 0, 0)) {
                    // The pointer is pivoted on its corner at (±hw, hh) and is two cells tall; a
                    // negative x scale mirrors it.
                    node->pivot_x = node->pivot_y = 0.0f;
                    node->height *= 2.0f;
                    node->v1 = pointer->v_min + (pointer->v_max - pointer->v_min);
                    node->x = style->pointer_align_left ? -hw : hw;
                    node->y = hh;
                    node->scale_x = style->pointer_align_left ? BALLOON_PIXEL : -BALLOON_PIXEL;
                    node->scale_y = BALLOON_PIXEL;
                }
            }
            // Both sides land the pointer's corner at x = -half a cell from the balloon's origin.
            // On the right, -hw - cell/2 + hw; on the left, hw - cell/2 - hw. It also lands 1.5
            // cells along -y.
            group_at = glm::vec2(hw * (style->pointer_align_left ? 1.0f : -1.0f) - frame->width * BALLOON_PIXEL / 3.0f * 0.5f,
                                 -hh - frame->height * BALLOON_PIXEL / 3.0f * 1.5f);
            frame_group->x = group_at.x;
            frame_group->y = group_at.y;
        }
        // Without a frame, group_at stays 0 and the text sits at the style offset alone.
        text_node->x = group_at.x + style->text_pos_offset.x;
        text_node->y = group_at.y + style->text_pos_offset.y;

        Node_2D* balloon = nodes.Alloc_Node(nullptr, true);
        // On failure the nodes made so far are freed, so a failed build leaves nothing behind in
        // the tree.
        if (!balloon) {
            if (frame_group) nodes.Free_Node(frame_group, true);
            nodes.Free_Node(text_node, true);
            return Node_2D_Ref();
        }
        if (frame_group) nodes.Attach(balloon, frame_group);
        nodes.Attach(balloon, text_node);
        balloon->scale_x = balloon->scale_y = 0.0f;  // it pops in from nothing
        return Node_2D_Ref(balloon);
    }

    void Execute() override {
        // The step runs only after the render-prepare task has finished.
        simulation.Wait(this, SIM_TASK_RENDER_PREPARE);
        Run_Step();
    }

    void Run_Step() {
        if (!simulation.output) return;
        // The scaled step, so balloons open, close and age at the game's time scale.
        const float dt = simulation.Time().scaled_dt;
        const Camera_Processor* camera =
            dynamic_cast<const Camera_Processor*>(simulation.processors[SIM_PROCESSOR_CAMERA].get());
        // The camera processor's view is used when there is one; otherwise the frame output's view
        // is used.
        const Camera_View& view = camera ? camera->Get_View() : simulation.output->camera_view;
        auto& balloons = simulation.components.Get<Component_Speech_Balloon>();
        const auto& positions = simulation.components.Get<Component_Position>();
        for (uint32_t i = 0; i < balloons.Count(); ++i) {
            Component_Speech_Balloon& balloon = balloons.Record_At(i);
            const Entity_Handle entity = balloons.Handle_At(i);
            Node_2D* node = balloon.node.Get();
            // A balloon without a picture is still timed and closed, so its entity is destroyed
            // like any other.
            if (!node)
                Report_Once(reported_node, "Speech_Balloon_Manager: balloon entity %d has no picture; it still closes",
                            int32_t(Entity_Index(entity)));
            if (node) {
                const Component_Position* position = positions.Find_Component(entity);
                // An entity without a position puts its balloon at the screen origin.
                const glm::vec2 at = position ? Project_To_Screen(view, position->position) : glm::vec2(0.0f);
                node->x = at.x;
                node->y = at.y;
            }
            // A negative close timer means open; 0 or more means closing.
            if (balloon.close_timer >= 0.0f) {
                // The scale is caught on the first closing step, so a balloon still popping in
                // shrinks from its current size rather than from 1.
                if (balloon.close_timer == 0.0f) balloon.closing_scale = node ? node->scale_x : 1.0f;
                // With no closing time the balloon is gone at once, never left at its size.
                const float t = HUD_Progress(balloon.close_timer, speech_balloon__anim__time_out);
                // Worked: closing from 1.125 at t = 0.5 gives s = 0.5625 and alpha s * s of about
                // 0.32, so the alpha falls faster than the size.
                const float s = balloon.closing_scale * (1.0f - t);
                balloon.close_timer += dt;
                if (node) {
                    node->scale_x = node->scale_y = s;
                    node->a = s * s;
                }
                // Once the scale reaches 0, the entity's destruction is posted to the spawn queue.
                if (s <= 0.0f) simulation.spawn_queue->Post_Destroy(entity);
            } else {
                // With no opening time it is at full size at once, never stuck at 0.
                const float t = HUD_Progress(balloon.appear_timer, speech_balloon__anim__time_in);
                // An overshooting pop: 0 at t = 0, 1.125 at t = 0.5, about 0.98 at t = 0.92, and 1
                // at t = 1.
                const float s = 4.0f * t * t * t - 8.5f * t * t + 5.5f * t;
                balloon.appear_timer += dt;
                if (node) {
                    node->scale_x = node->scale_y = s;
                    node->a = s;
                }
            }
            // A lifetime of 0 or less never closes on its own. Past its lifetime an open balloon
            // starts closing, and one already closing keeps its timer.
            if (balloon.lifetime > 0.0f) {
                balloon.age += dt;
                if (balloon.age >= balloon.lifetime && balloon.close_timer < 0.0f) balloon.close_timer = 0.0f;
            }
        }
        // The whole tree, every balloon, is flattened into the frame output's balloon list each
        // step.
        tree->Flatten(simulation.output->speech_balloon_draw_list, nullptr, true);
    }

    Node_Tree_2D& Tree() { return *tree; }

private:
    // Without a sprite database every frame is null, so no art is drawn.
    const Sprite_Frame* Frame(int32_t sprite) const {
        return simulation.sprites ? simulation.sprites->Get_Frame(sprite) : nullptr;
    }
    const Sprite_Frame* Frame(Sprite_Assets::Sprite_Id sprite) const { return Frame(int32_t(sprite)); }

    // Cell (c, r) of the nine-slice art: one third each way, hanging off the
    // point it is placed at towards the outside.
    Node_2D* Cell(Node_2D* parent, const Sprite_Frame& frame, int32_t c, int32_t r) {
        Node_2D* node = tree->Alloc_Node(&frame, false);
        if (!node) return nullptr;
        tree->Attach(parent, node);
        // c and r run from -1 to 1, and c + 1 picks the third: c = -1 takes u_min to u_min + du,
        // and c = 1 takes the last third.
        const float du = (frame.u_max - frame.u_min) / 3.0f, dv = (frame.v_max - frame.v_min) / 3.0f;
        node->u0 = frame.u_min + float(c + 1) * du;
        node->u1 = node->u0 + du;
        node->v0 = frame.v_min + float(r + 1) * dv;
        node->v1 = node->v0 + dv;
        node->width = frame.width / 3.0f;
        node->height = frame.height / 3.0f;
        // The pivot is 1 for c = -1, 0.5 for 0 and 0 for 1, so the outer cells hang outward from
        // their point.
        node->pivot_x = 1.0f - float(c + 1) * 0.5f;
        node->pivot_y = 1.0f - float(r + 1) * 0.5f;
        return node;
    }

    Game_Simulation& simulation;
    std::unique_ptr<Node_Tree_2D> tree;
};

}  // namespace

std::shared_ptr<Game_Task> Create_Speech_Balloon_Manager(Game_Simulation& simulation) {
    auto manager = std::make_shared<Speech_Balloon_Manager_Impl>(simulation);
    // The simulation keeps only a raw pointer; the returned shared pointer owns the manager.
    simulation.speech_balloons = manager.get();
    return manager;
}

// The cast is unchecked, so the manager must be one made by Create_Speech_Balloon_Manager.
void Speech_Balloon_Step(Speech_Balloon_Manager& manager) { static_cast<Speech_Balloon_Manager_Impl&>(manager).Run_Step(); }

Node_Tree_2D& Speech_Balloon_Tree(Speech_Balloon_Manager& manager) {
    return static_cast<Speech_Balloon_Manager_Impl&>(manager).Tree();
}
