#pragma once
// The scene graph of everything drawn in 2D outside the level: a fixed pool of
// 2048 nodes with 16-bit links, each with a local transform, a colour
// multiplier and an optional textured quad. Flattened in one depth-first pass
// into a Quad_Batch: parent before children, siblings in attach order.
// (Here rather than with the menus because the text layout builds into it.)
//
// One thread at a time per tree. Node 0 is the root: never freed, never drawn.
// Children form a circular doubly linked list (first child's previous is the
// last child). A node with no parent other than the root is detached: it keeps
// its children but is never drawn.
#include <cstdint>
#include <memory>

#include "engine/reflection/engine_data_types.h"

struct Resource_Entry;
using Resource_Handle = std::shared_ptr<Resource_Entry>;
struct Sprite_Frame;
struct Quad_Batch;
class Node_Tree_2D;

struct Node_2D {
    float x = 0.0f;
    float y = 0.0f;
    float scale_x = 1.0f;
    float scale_y = 1.0f;
    float rotation = 0.0f;  // radians, added to the parent's
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    Node_Tree_2D* owner = nullptr;
    Resource_Handle texture;  // empty: nothing drawn
    float width = 0.0f;
    float height = 0.0f;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
    float pivot_x = 0.0f;  // fraction of the size that lies on the position
    float pivot_y = 0.0f;
    uint8_t visible = 1;  // 0 hides the node and its subtree
    uint8_t blend_mode = bm_alpha;

    Rect2D Get_World_Bounds() const;
};

// Drawable: a texture reference whose texture has data.
bool Node_Is_Drawable(const Node_2D& node);

enum { NODE_TREE_CAPACITY = 2048 };

class Node_Tree_2D {
public:
    Node_Tree_2D();
    Node_Tree_2D(const Node_Tree_2D&) = delete;
    Node_Tree_2D& operator=(const Node_Tree_2D&) = delete;

    Node_2D* Get_Root() { return &nodes[0]; }
    // A new node at (0, 0) with the frame's texture (when ready), size, texture
    // coordinates and pivot. Attached: the root's last child; else detached.
    // Null (logged) when every node is in use.
    Node_2D* Alloc_Node(const Sprite_Frame* frame, bool attach);
    // Recursive frees the whole subtree; otherwise the children become detached
    // subtrees. The root and null are refused.
    void Free_Node(Node_2D* node, bool recursive);
    // The child becomes the parent's last child, leaving its former parent
    // first. Refused (logged) when it would make a loop or move the root.
    void Attach(Node_2D* parent, Node_2D* child);
    void Detach(Node_2D* parent, Node_2D* child);

    // World position, scale, rotation and colour; the rest is the node's own.
    Node_2D Get_World_Node(const Node_2D* node) const;
    // The subtree's box in world space; hidden nodes count, a node without a
    // drawable quad counts as its position unless it has children.
    Rect2D Get_World_Bounds(const Node_2D* node) const;
    // Writes every visible drawable node reached from the root. A view rectangle
    // culls quads wholly outside it (while the culling tweak is on). Quads that
    // no longer fit the batch are dropped with a log line.
    void Flatten(Quad_Batch& batch, const Rect2D* view, bool clear);

    int32_t Index_Of(const Node_2D* node) const { return int32_t(node - nodes); }
    Node_2D* Node_At(int32_t index) { return &nodes[index]; }
    Node_2D* Get_Parent(const Node_2D* node);
    Node_2D* Get_First_Child(const Node_2D* node);
    // The next sibling in attach order; null after the last child.
    Node_2D* Get_Next_Sibling(const Node_2D* node);

    int32_t Get_Node_Count() const { return node_count; }
    int32_t Get_Culled_Count() const { return culled_count; }

private:
    struct Links {
        int16_t first_child;
        int16_t parent;
        int16_t previous_sibling;
        int16_t next_sibling;
    };

    bool Owns(const Node_2D* node) const;
    void Flatten_Node(Quad_Batch& batch, const Rect2D* view, int32_t index, const Node_2D* parent_world);
    Rect2D Bounds_Of(int32_t index, const Node_2D& world) const;

    Node_2D nodes[NODE_TREE_CAPACITY];
    int32_t next_free[NODE_TREE_CAPACITY];
    int32_t free_head = -1;
    int32_t allocated_count = 0;
    Links links[NODE_TREE_CAPACITY];
    int32_t node_count = 0;
    int32_t culled_count = 0;
    bool logged_full = false;
};

// Local state combined with the parent's world state.
Node_2D Combine_Node_Transform(const Node_2D& local, const Node_2D& parent_world);

// The four corners (x0, y0, x1, y1, ...) of a quad of size w x h placed by its
// pivot at (x, y) and turned by `rotation`: (min x, min y), (min x, max y),
// (max x, min y), (max x, max y) before turning.
void Node_Quad_Corners(float x, float y, float rotation, float w, float h, float pivot_x, float pivot_y,
                       float corners[8]);
