#pragma once
// What a screen needs to draw 2D sprites and text: a node tree, the quad batch
// it is flattened into each frame and the renderer that draws that batch; and
// the per-frame lists of the nodes a page made, freed at the next frame.
#include <cstdint>
#include <memory>

#include "engine/reflection/engine_data_types.h"
#include "engine/scene2d/node_tree_2d.h"
#include "engine/scene2d/quad_batch.h"

struct Sprite_Frame;
class Text_Font;
class Glyph_Listener;

class Sprite_Batch_2D {
public:
    // `shader_program`'s data is the sprite shader program.
    explicit Sprite_Batch_2D(const Resource_Handle& shader_program);

    // Flattens the tree into the batch (a view rectangle culls).
    void Update_Transforms(const Rect2D* view, bool clear);
    // Uploads for streaming and draws with the 3x3 view matrix.
    void Draw(const float view_matrix[9]);
    // The view rectangle's minimum y is the top of the viewport.
    void Draw_View(const Rect2D& view);
    // Releases the renderer and empties the batch.
    void Delete();

    Node_Tree_2D tree;
    Quad_Batch batch;
    std::shared_ptr<Quad_Batch_Renderer> renderer;
};

enum { FRAME_SPRITE_NODE_CAPACITY = 2048, FRAME_TEXT_NODE_CAPACITY = 512 };

struct Frame_Node_Lists {
    Node_Tree_2D* tree = nullptr;
    Node_2D* sprite_nodes[FRAME_SPRITE_NODE_CAPACITY];
    int32_t sprite_count = 0;
    Node_2D* text_nodes[FRAME_TEXT_NODE_CAPACITY];
    int32_t text_count = 0;

    void Init(Node_Tree_2D* tree_);
    // A node of the frame, the root's last child; null (logged) when the list
    // or the tree is full.
    Node_2D* Add_Sprite_Node(const Sprite_Frame& frame);
    // Lays the text out at `line_height` view units per line; a maximum width
    // of 0 or less never wraps. Null (logged) when the text list is full.
    Node_2D* Add_Text_Node(const Text_Font& font, const char* text, float line_height, int32_t horizontal,
                           int32_t vertical, int32_t blend_mode, float max_width, Glyph_Listener* effect);
    // Frees every listed node with its subtree: sprites then texts, newest first.
    void Clear();
};

// The page's lists, handed to its elements; frees what is still listed.
class Menu_Draw_Context {
public:
    explicit Menu_Draw_Context(Node_Tree_2D* tree) { lists.Init(tree); }
    virtual ~Menu_Draw_Context() { lists.Clear(); }
    // One list for every layer.
    virtual Frame_Node_Lists& Get_Node_Lists(int32_t layer);

private:
    Frame_Node_Lists lists;
};
