/*
 * Ties a node tree, the quad batch it is flattened into and a renderer together. Update_Transforms
 * flattens the tree into the batch, then Draw or Draw_View uploads and draws that batch, so the
 * flatten has to come first each frame for the upload to carry current nodes. Frame_Node_Lists
 * records the sprite and text nodes allocated during a frame in fixed arrays so Clear can free
 * them from the tree, and Menu_Draw_Context owns one such list and clears it when destroyed.
 */
#include "game/ui/sprite_batch_2d.h"

#include <GL/glew.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/core/view_matrix.h"
#include "engine/scene2d/sprite_database.h"
#include "engine/text/text_font.h"
#include "engine/text/text_layout.h"

Sprite_Batch_2D::Sprite_Batch_2D(const Resource_Handle& shader_program)
    : renderer(std::make_shared<Quad_Batch_Renderer>(shader_program)) {
    batch.Clear();
}

void Sprite_Batch_2D::Update_Transforms(const Rect2D* view, bool clear) { tree.Flatten(batch, view, clear); }

void Sprite_Batch_2D::Draw(const float view_matrix[9]) {
    // After Delete the renderer is gone, so drawing becomes a no-op instead of a null dereference.
    if (!renderer) return;
    // The whole batch is uploaded again on every draw with the streaming usage hint, since its
    // contents are rebuilt each frame.
    renderer->Upload(batch, GL_STREAM_DRAW);
    renderer->Draw(batch, view_matrix);
}

void Sprite_Batch_2D::Draw_View(const Rect2D& view) {
    // The matrix is a local, so the pointer handed to Draw is only valid for that call.
    const glm::mat3 matrix = Make_View_Matrix_2D(glm::vec4(view.min, view.max), 0.0f, -1.0f);
    Draw(glm::value_ptr(matrix));
}

void Sprite_Batch_2D::Delete() {
    renderer.reset();
    // Only the command count is reset, so the batch reads as empty while its storage stays.
    batch.command_count = 0;
}

void Frame_Node_Lists::Init(Node_Tree_2D* tree_) {
    tree = tree_;
    sprite_count = 0;
    text_count = 0;
}

Node_2D* Frame_Node_Lists::Add_Sprite_Node(const Sprite_Frame& frame) {
    if (!tree) return nullptr;
    // At capacity the node is not even allocated, so the tree never holds a frame node that Clear
    // would miss.
    if (sprite_count >= FRAME_SPRITE_NODE_CAPACITY) {
        Log_Message("Frame_Node_Lists: Sprite list full, sprite left out.");
        return nullptr;
    }
    Node_2D* node = tree->Alloc_Node(&frame, true);
    // Only successful allocations are listed; a null from the tree is passed back unlisted.
    if (node) sprite_nodes[sprite_count++] = node;
    return node;
}

Node_2D* Frame_Node_Lists::Add_Text_Node(const Text_Font& font, const char* text, float line_height,
                                         int32_t horizontal, int32_t vertical, int32_t blend_mode, float max_width,
                                         Glyph_Listener* effect) {
    if (!tree) return nullptr;
    if (text_count >= FRAME_TEXT_NODE_CAPACITY) {
        Log_Message("Frame_Node_Lists: Text list full, text left out.");
        return nullptr;
    }
    const float scale = font.Get_Scale(line_height);
    // The wrap width is turned from view units into font units by dividing by the scale set on the
    // root below; e.g. max_width 300 at scale 0.5 wraps at 600. A non-positive width or scale
    // passes -1.
    const float width = max_width > 0.0f && scale > 0.0f ? max_width / scale : -1.0f;
    Node_2D* root = Text_Layout(*tree, font, text, horizontal, vertical, blend_mode, width, effect);
    if (!root) return nullptr;
    text_nodes[text_count++] = root;
    // The scale is set only after layout, so the layout itself works in font units.
    root->scale_x = scale;
    root->scale_y = scale;
    return root;
}

void Frame_Node_Lists::Clear() {
    if (tree) {
        for (int32_t i = sprite_count - 1; i >= 0; --i) tree->Free_Node(sprite_nodes[i], true);
        for (int32_t i = text_count - 1; i >= 0; --i) tree->Free_Node(text_nodes[i], true);
    }
    // The counts reset even without a tree, leaving both lists empty.
    sprite_count = 0;
    text_count = 0;
}

// The layer is ignored; every layer gets the same list.
Frame_Node_Lists& Menu_Draw_Context::Get_Node_Lists(int32_t) { return lists; }
