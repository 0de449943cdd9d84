/*
 * Keeps up to NODE_TREE_CAPACITY 2D nodes in a fixed pool with a free list, with node 0 as a root
 * allocated by the constructor. Each node's parent, first child and circular sibling ring live in
 * links, which is indexed like nodes. Attach and Detach edit these rings and refuse moves that
 * would put the root under a node or a node under its own subtree. World values come from applying
 * Combine_Node_Transform from the top ancestor down. Flatten walks the tree from the root into a
 * Quad_Batch, culling against a view and merging consecutive quads with the same texture and blend
 * mode into one command.
 */
#include "engine/scene2d/node_tree_2d.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/log.h"
#include "engine/graphics/texture.h"
#include "engine/reflection/tweaks_engine.h"
#include "engine/resources/resource_types.h"
#include "engine/scene2d/quad_batch.h"
#include "engine/scene2d/sprite_database.h"

// A handle whose entry has no data yet, because it is still loading or failed, draws nothing.
bool Node_Is_Drawable(const Node_2D& node) { return node.texture && node.texture->data; }

Rect2D Node_2D::Get_World_Bounds() const {
    // A node outside any tree gets a zero-size rect at its own position.
    if (!owner) return Rect2D{glm::vec2(x, y), glm::vec2(x, y)};
    return owner->Get_World_Bounds(this);
}

// Scale is applied per axis, then rotation, then translation. For example, a parent at (10,0) with
// rotation pi/2 and scale 2 maps local (1,0) to (10,2). Colours multiply. Every other field, such
// as texture, size and pivot, comes from local.
Node_2D Combine_Node_Transform(const Node_2D& local, const Node_2D& parent_world) {
    Node_2D world = local;
    const float c = std::cos(parent_world.rotation);
    const float s = std::sin(parent_world.rotation);
    world.x = parent_world.x + c * parent_world.scale_x * local.x - s * parent_world.scale_y * local.y;
    world.y = parent_world.y + s * parent_world.scale_x * local.x + c * parent_world.scale_y * local.y;
    world.rotation = local.rotation + parent_world.rotation;
    world.scale_x = local.scale_x * parent_world.scale_x;
    world.scale_y = local.scale_y * parent_world.scale_y;
    world.r = local.r * parent_world.r;
    world.g = local.g * parent_world.g;
    world.b = local.b * parent_world.b;
    world.a = local.a * parent_world.a;
    return world;
}

// Corner order is (x0,y0), (x0,y1), (x1,y0), (x1,y1), which the uv array in Flatten_Node matches.
// For example, w=10, h=4 and a 0.5 pivot give offsets from -5,-2 to 5,2. Zero rotation skips the
// trig.
void Node_Quad_Corners(float x, float y, float rotation, float w, float h, float pivot_x, float pivot_y,
                       float corners[8]) {
    const float x0 = -w * pivot_x;
    const float y0 = -h * pivot_y;
    const float x1 = x0 + w;
    const float y1 = y0 + h;
    const float offsets[8] = {x0, y0, x0, y1, x1, y0, x1, y1};
    if (rotation == 0.0f) {
        for (int i = 0; i < 4; ++i) {
            corners[2 * i] = x + offsets[2 * i];
            corners[2 * i + 1] = y + offsets[2 * i + 1];
        }
        return;
    }
    const float c = std::cos(rotation);
    const float s = std::sin(rotation);
    for (int i = 0; i < 4; ++i) {
        const float ox = offsets[2 * i];
        const float oy = offsets[2 * i + 1];
        corners[2 * i] = x + ox * c - oy * s;
        corners[2 * i + 1] = y + ox * s + oy * c;
    }
}

namespace {

Rect2D Corner_Box(const float corners[8]) {
    Rect2D box{glm::vec2(corners[0], corners[1]), glm::vec2(corners[0], corners[1])};
    for (int i = 1; i < 4; ++i) {
        box.min = glm::min(box.min, glm::vec2(corners[2 * i], corners[2 * i + 1]));
        box.max = glm::max(box.max, glm::vec2(corners[2 * i], corners[2 * i + 1]));
    }
    return box;
}

// The size is scaled by the world scale, while the pivot stays a fraction of that scaled size.
void World_Corners(const Node_2D& node, const Node_2D& world, float corners[8]) {
    Node_Quad_Corners(world.x, world.y, world.rotation, node.width * world.scale_x, node.height * world.scale_y,
                      node.pivot_x, node.pivot_y, corners);
}

Rect2D Unite(const Rect2D& a, const Rect2D& b) { return Rect2D{glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

}  // namespace

// Chains every slot into the free list 0 -> 1 -> ... -> -1, so the root allocation takes index 0;
// it is not attached because nothing exists above it.
Node_Tree_2D::Node_Tree_2D() {
    for (int32_t i = 0; i < NODE_TREE_CAPACITY; ++i) {
        next_free[i] = i + 1 < NODE_TREE_CAPACITY ? i + 1 : -1;
        links[i] = Links{-1, -1, -1, -1};
    }
    free_head = 0;
    Alloc_Node(nullptr, false);
}

// Only allocated nodes of this pool.
bool Node_Tree_2D::Owns(const Node_2D* node) const {
    // Free_Node clears owner, so freed slots inside the array fail this test.
    return node && node >= nodes && node < nodes + NODE_TREE_CAPACITY && node->owner == this;
}

Node_2D* Node_Tree_2D::Alloc_Node(const Sprite_Frame* frame, bool attach) {
    if (free_head < 0) {
        // Callers take null as "nothing drawn"; one line per run of refusals.
        if (!logged_full) Log_Message("Node_Tree_2D: All %d nodes in use, allocation refused.", int(NODE_TREE_CAPACITY));
        logged_full = true;
        return nullptr;
    }
    const int32_t index = free_head;
    free_head = next_free[index];
    next_free[index] = -1;
    ++allocated_count;
    Node_2D& node = nodes[index];
    // Assigning a fresh node releases the texture handle the slot held before.
    node = Node_2D();
    node.owner = this;
    links[index] = Links{-1, -1, -1, -1};
    if (frame) {
        // A frame whose texture has no data leaves the node without texture, so it is not drawn,
        // though its size, uv and pivot are still copied.
        if (frame->texture && frame->texture->data) node.texture = frame->texture;
        node.width = frame->width;
        node.height = frame->height;
        node.u0 = frame->u_min;
        node.v0 = frame->v_min;
        node.u1 = frame->u_max;
        node.v1 = frame->v_max;
        node.pivot_x = frame->pivot_x;
        node.pivot_y = frame->pivot_y;
    }
    // New nodes go at the end of the root's children; only the root itself stays unattached.
    if (attach && index != 0) Attach(&nodes[0], &node);
    ++node_count;
    return &node;
}

void Node_Tree_2D::Free_Node(Node_2D* node, bool recursive) {
    // Ignores the root, foreign nodes and freed nodes, so freeing a node twice does nothing.
    if (!Owns(node) || node == &nodes[0]) return;
    const int32_t index = Index_Of(node);
    if (links[index].parent >= 0) Detach(&nodes[links[index].parent], node);
    // Each iteration removes the current first child, either through the child's own Free_Node or
    // through Detach, so the loop ends. Non-recursive frees leave children parentless, and
    // Flatten, which starts at the root, no longer reaches them.
    while (links[index].first_child >= 0) {
        Node_2D* child = &nodes[links[index].first_child];
        if (recursive)
            Free_Node(child, true);
        else
            Detach(node, child);
    }
    node->texture.reset();
    node->owner = nullptr;
    --node_count;
    --allocated_count;
    next_free[index] = free_head;
    free_head = index;
    // After a free there is room again, so the next refusal logs once more.
    logged_full = false;
}

void Node_Tree_2D::Attach(Node_2D* parent, Node_2D* child) {
    if (!Owns(parent) || !Owns(child)) return;
    const int32_t p = Index_Of(parent);
    const int32_t c = Index_Of(child);
    // The root is never anyone's child: under a detached node it would be lost to
    // drawing, and freeing that node would wait forever for the root to go.
    if (c == 0) {
        Log_Message("Node_Tree_2D: Moving the root under node %d refused.", int(p));
        return;
    }
    // A node under itself would make drawing and freeing loop forever.
    for (int32_t up = p; up >= 0; up = links[up].parent) {
        if (up == c) {
            Log_Message("Node_Tree_2D: Attaching node %d under its own subtree refused.", int(c));
            return;
        }
    }
    // Re-attaching to the same parent moves the child to the end of its siblings.
    if (links[c].parent >= 0) Detach(&nodes[links[c].parent], child);
    links[c].parent = int16_t(p);
    const int32_t first = links[p].first_child;
    // A single child's ring points to itself.
    if (first < 0) {
        links[p].first_child = int16_t(c);
        links[c].previous_sibling = int16_t(c);
        links[c].next_sibling = int16_t(c);
        return;
    }
    // The first child's previous sibling is the last one, so the child is inserted between last
    // and first. For example, ring A,B plus C gives A->B->C->A.
    const int32_t last = links[first].previous_sibling;
    links[c].previous_sibling = int16_t(last);
    links[c].next_sibling = int16_t(first);
    links[last].next_sibling = int16_t(c);
    links[first].previous_sibling = int16_t(c);
}

void Node_Tree_2D::Detach(Node_2D* parent, Node_2D* child) {
    if (!Owns(parent) || !Owns(child)) return;
    const int32_t p = Index_Of(parent);
    const int32_t c = Index_Of(child);
    // A pair that is not actually parent and child is ignored.
    if (links[c].parent != p) return;
    const int32_t next = links[c].next_sibling;
    const int32_t previous = links[c].previous_sibling;
    // next == c means c was the only child.
    if (next == c) {
        links[p].first_child = -1;
    } else {
        // Removing the first child makes the next one first.
        if (links[p].first_child == c) links[p].first_child = int16_t(next);
        links[previous].next_sibling = int16_t(next);
        links[next].previous_sibling = int16_t(previous);
    }
    links[c].parent = -1;
    links[c].previous_sibling = -1;
    links[c].next_sibling = -1;
}

Node_2D* Node_Tree_2D::Get_Parent(const Node_2D* node) {
    if (!Owns(node)) return nullptr;
    const int32_t parent = links[Index_Of(node)].parent;
    return parent >= 0 ? &nodes[parent] : nullptr;
}

Node_2D* Node_Tree_2D::Get_First_Child(const Node_2D* node) {
    if (!Owns(node)) return nullptr;
    const int32_t child = links[Index_Of(node)].first_child;
    return child >= 0 ? &nodes[child] : nullptr;
}

Node_2D* Node_Tree_2D::Get_Next_Sibling(const Node_2D* node) {
    if (!Owns(node)) return nullptr;
    const int32_t index = Index_Of(node);
    const int32_t parent = links[index].parent;
    if (parent < 0) return nullptr;
    const int32_t next = links[index].next_sibling;
    // The ring is circular, so reaching the first child again means there are no more siblings;
    // nodes without parent, including the root, return null.
    return next == links[parent].first_child ? nullptr : &nodes[next];
}

Node_2D Node_Tree_2D::Get_World_Node(const Node_2D* node) const {
    if (!Owns(node)) return Node_2D();
    // The chain is walked with the pool's own bound rather than a fixed depth:
    // attach refuses loops, so it ends at a node without parent.
    int32_t chain[NODE_TREE_CAPACITY];
    int32_t depth = 0;
    // Collects the node and its ancestors, bottom first; depth is at least 1 because the node is
    // owned.
    for (int32_t i = Index_Of(node); i >= 0 && depth < NODE_TREE_CAPACITY; i = links[i].parent) chain[depth++] = i;
    // The topmost ancestor's values are taken as they are, then each lower node is combined with
    // the result.
    Node_2D world = nodes[chain[depth - 1]];
    for (int32_t k = depth - 2; k >= 0; --k) world = Combine_Node_Transform(nodes[chain[k]], world);
    world.texture = node->texture;
    // Visibility, texture and blend mode are the node's own; ancestors' visibility is not
    // considered.
    world.visible = node->visible ? 1 : 0;
    world.blend_mode = node->blend_mode;
    return world;
}

// Bounds of the node's quad united with those of every descendant. A node that is not drawable
// contributes nothing when it has children, and only its world point when it has none.
Rect2D Node_Tree_2D::Bounds_Of(int32_t index, const Node_2D& world) const {
    const Node_2D& node = nodes[index];
    const bool drawable = Node_Is_Drawable(node);
    Rect2D rect{glm::vec2(world.x, world.y), glm::vec2(world.x, world.y)};
    if (drawable) {
        float corners[8];
        World_Corners(node, world, corners);
        rect = Corner_Box(corners);
    }
    const int32_t first = links[index].first_child;
    if (first < 0) return rect;
    int32_t child = first;
    bool first_visit = true;
    do {
        const Rect2D child_rect = Bounds_Of(child, Combine_Node_Transform(nodes[child], world));
        // The first child's rect replaces the placeholder point of a non-drawable node.
        rect = (first_visit && !drawable) ? child_rect : Unite(rect, child_rect);
        first_visit = false;
        child = links[child].next_sibling;
    } while (child != first);
    return rect;
}

Rect2D Node_Tree_2D::Get_World_Bounds(const Node_2D* node) const {
    // A foreign or freed node gets a zero rect at the origin.
    if (!Owns(node)) return Rect2D{glm::vec2(0.0f), glm::vec2(0.0f)};
    return Bounds_Of(Index_Of(node), Get_World_Node(node));
}

void Node_Tree_2D::Flatten(Quad_Batch& batch, const Rect2D* view, bool clear) {
    // Without clear, quads are appended after the existing contents and may merge into the batch's
    // last command.
    if (clear) batch.Clear();
    Flatten_Node(batch, view, 0, nullptr);
}

void Node_Tree_2D::Flatten_Node(Quad_Batch& batch, const Rect2D* view, int32_t index, const Node_2D* parent_world) {
    const Node_2D& node = nodes[index];
    // An invisible node hides its whole subtree.
    if (!node.visible) return;
    // Only the root has no parent world and uses its own values.
    const Node_2D world = parent_world ? Combine_Node_Transform(node, *parent_world) : node;
    if (Node_Is_Drawable(node)) {
        float corners[8];
        World_Corners(node, world, corners);
        const Rect2D box = Corner_Box(corners);
        // Culling needs both a view and the tweak; only boxes lying entirely outside are dropped,
        // so a box touching an edge is kept.
        const bool culled = view && engine__sprite_manager__enable_culling &&
                            (box.min.y > view->max.y || view->min.y > box.max.y || box.min.x > view->max.x ||
                             view->min.x > box.max.x);
        if (culled) {
            ++culled_count;
        } else {
            const uint32_t texture = static_cast<const Texture_Data*>(node.texture->data)->name;
            Quad_Draw_Command* last = batch.command_count > 0 ? &batch.commands[batch.command_count - 1] : nullptr;
            // Merging only looks at the last command, so alternating textures start a new command
            // each time.
            const bool merge = last && last->texture == texture && last->blend_mode == node.blend_mode;
            // The vertex limit always applies; the command limit only applies when a new command
            // is needed, so a quad that merges is still accepted with all commands used.
            if (batch.vertex_count + 4 > QUAD_BATCH_MAX_VERTICES ||
                (!merge && batch.command_count >= QUAD_BATCH_MAX_COMMANDS)) {
                Log_Message("Node_Tree_2D: Quad batch full, quad of node %d dropped.", int(index));
            } else {
                if (merge) {
                    ++last->quad_count;
                } else {
                    batch.commands[batch.command_count++] = Quad_Draw_Command{node.blend_mode, texture, 1};
                }
                const float uv[8] = {node.u0, node.v0, node.u0, node.v1, node.u1, node.v0, node.u1, node.v1};
                for (int k = 0; k < 4; ++k)
                    batch.vertices[batch.vertex_count++] = Quad_Vertex{
                        corners[2 * k], corners[2 * k + 1], uv[2 * k], uv[2 * k + 1], world.r, world.g, world.b,
                        world.a};
            }
        }
    }
    const int32_t first = links[index].first_child;
    if (first < 0) return;
    // The root's own values never reach its children.
    const Node_2D* child_parent = index == 0 ? nullptr : &world;
    int32_t child = first;
    do {
        const int32_t next = links[child].next_sibling;
        Flatten_Node(batch, view, child, child_parent);
        child = next;
    } while (child != first);
}
