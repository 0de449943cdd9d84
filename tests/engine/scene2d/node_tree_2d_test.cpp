// The 2D node tree: pool allocation, sibling order, transforms, bounds,
// culling and how flattening merges draw commands.
#include <gtest/gtest.h>

#include <memory>

#include "engine/graphics/texture.h"
#include "engine/reflection/tweaks_engine.h"
#include "engine/resources/resource_types.h"
#include "engine/scene2d/node_tree_2d.h"
#include "engine/scene2d/quad_batch.h"
#include "engine/scene2d/sprite_database.h"
#include "support/log_capture.h"

namespace {

// Gives frames a texture record without GL: the handle points at the fixture's own 64 by 64
// Texture_Data, named by the given number.
struct Texture_Fixture {
    Texture_Data record;
    Resource_Handle handle = std::make_shared<Resource_Entry>();
    explicit Texture_Fixture(uint32_t name) {
        record.name = name;
        record.width = 64.0f;
        record.height = 64.0f;
        handle->data = &record;
    }
    // Frames copy the shared handle, so clearing data leaves any frame that outlives the fixture
    // with no texture rather than a dead record.
    ~Texture_Fixture() { handle->data = nullptr; }
    // A w by h rectangle from the texture's origin; a pivot of (0.5, 0.5) centres it on the node.
    Sprite_Frame Frame(float w, float h, glm::vec2 pivot = glm::vec2(0.0f)) const {
        return Sprite_Frame::From_Rect(handle, Rect2D{glm::vec2(0.0f), glm::vec2(w, h)}, pivot);
    }
};

struct Tree_Test : ::testing::Test {
    std::unique_ptr<Node_Tree_2D> tree = std::make_unique<Node_Tree_2D>();
    std::unique_ptr<Quad_Batch> batch = std::make_unique<Quad_Batch>();
    Texture_Fixture texture_a{11};
    Texture_Fixture texture_b{12};
};

TEST_F(Tree_Test, Pool_Allocation_And_Reuse) {
    // A fresh tree holds only its root, so the first node takes index 1, and a freed slot is
    // handed out again next.
    EXPECT_EQ(tree->Get_Node_Count(), 1);
    Node_2D* first = tree->Alloc_Node(nullptr, true);
    EXPECT_EQ(tree->Index_Of(first), 1);
    Node_2D* second = tree->Alloc_Node(nullptr, true);
    tree->Free_Node(second, true);
    EXPECT_EQ(tree->Alloc_Node(nullptr, false), second);

    // Every node in use: refused with one log line, no crash; freeing one makes room.
    Log_Capture log;
    while (tree->Get_Node_Count() < NODE_TREE_CAPACITY) ASSERT_NE(tree->Alloc_Node(nullptr, false), nullptr);
    // Two refusals in a row still log only once, as the count below shows.
    EXPECT_EQ(tree->Alloc_Node(nullptr, true), nullptr);
    EXPECT_EQ(tree->Alloc_Node(nullptr, true), nullptr);
    EXPECT_EQ(log.Count("Node_Tree_2D: All 2048 nodes in use"), 1);
    tree->Free_Node(first, false);
    EXPECT_EQ(tree->Alloc_Node(nullptr, true), first);
    // The root is never freed; null is ignored.
    tree->Free_Node(tree->Get_Root(), true);
    tree->Free_Node(nullptr, true);
    // The count stays at capacity because first was allocated again and both ignored frees changed
    // nothing.
    EXPECT_EQ(tree->Get_Node_Count(), NODE_TREE_CAPACITY);
}

TEST_F(Tree_Test, Sibling_Order_Attach_And_Detach) {
    Node_2D* parent = tree->Alloc_Node(nullptr, true);
    Node_2D* a = tree->Alloc_Node(nullptr, false);
    Node_2D* b = tree->Alloc_Node(nullptr, false);
    Node_2D* c = tree->Alloc_Node(nullptr, false);
    for (Node_2D* n : {a, b, c}) tree->Attach(parent, n);
    auto order = [&]() {
        std::vector<Node_2D*> out;
        for (Node_2D* n = tree->Get_First_Child(parent); n; n = tree->Get_Next_Sibling(n)) out.push_back(n);
        return out;
    };
    EXPECT_EQ(order(), (std::vector<Node_2D*>{a, b, c}));
    tree->Attach(parent, a);  // same parent again: becomes the last child
    EXPECT_EQ(order(), (std::vector<Node_2D*>{b, c, a}));
    Node_2D* other = tree->Alloc_Node(nullptr, true);
    tree->Attach(other, c);  // moves
    EXPECT_EQ(order(), (std::vector<Node_2D*>{b, a}));
    EXPECT_EQ(tree->Get_Parent(c), other);
    tree->Detach(parent, b);
    EXPECT_EQ(order(), (std::vector<Node_2D*>{a}));
    EXPECT_EQ(tree->Get_Parent(b), nullptr);

    // A loop is refused.
    Log_Capture log;
    // other holds c, so putting other under c would make a loop; other stays under the root.
    tree->Attach(c, other);
    EXPECT_TRUE(log.Contains("under its own subtree refused"));
    EXPECT_EQ(tree->Get_Parent(other), tree->Get_Root());

    // Not recursive: the children stay allocated, detached.
    const int32_t count = tree->Get_Node_Count();
    // Freeing parent alone removes one node and leaves a parentless, so its world position is just
    // its local one.
    tree->Free_Node(parent, false);
    EXPECT_EQ(tree->Get_Node_Count(), count - 1);
    EXPECT_EQ(tree->Get_Parent(a), nullptr);
    a->x = 5.0f;
    EXPECT_FLOAT_EQ(tree->Get_World_Node(a).x, 5.0f);
    // Recursive frees the subtree.
    tree->Free_Node(other, true);
    // Three gone in all: parent before, then other and its child c.
    EXPECT_EQ(tree->Get_Node_Count(), count - 3);
}

// The root never moves: put under a detached node it would be lost to drawing, and
// freeing that node would wait forever for the root to leave it.
TEST_F(Tree_Test, The_Root_Cannot_Be_Moved) {
    Node_2D* detached = tree->Alloc_Node(nullptr, false);
    Node_2D* attached = tree->Alloc_Node(nullptr, true);
    Log_Capture log;
    tree->Attach(detached, tree->Get_Root());
    tree->Attach(attached, tree->Get_Root());
    EXPECT_EQ(log.Count("Moving the root under node"), 2);
    EXPECT_EQ(tree->Get_Parent(tree->Get_Root()), nullptr);
    EXPECT_EQ(tree->Get_First_Child(detached), nullptr);
    EXPECT_EQ(tree->Get_Parent(attached), tree->Get_Root());
    const int32_t count = tree->Get_Node_Count();
    // The call returns because the root was never placed under detached; only detached itself
    // goes.
    tree->Free_Node(detached, true);  // returns
    EXPECT_EQ(tree->Get_Node_Count(), count - 1);
}

TEST_F(Tree_Test, World_Transform_And_Colour) {
    Node_2D* parent = tree->Alloc_Node(nullptr, true);
    parent->x = 10.0f;
    parent->y = 20.0f;
    parent->scale_x = 2.0f;
    parent->scale_y = 3.0f;
    parent->rotation = 1.5707963f;
    parent->a = 0.5f;
    Node_2D* child = tree->Alloc_Node(nullptr, false);
    tree->Attach(parent, child);
    child->x = 1.0f;
    child->y = 1.0f;
    child->rotation = 0.25f;
    child->r = 0.5f;
    // Worked: the child's local (1, 1) scaled by (2, 3) is (2, 3), a quarter turn maps (x, y) to
    // (-y, x) giving (-3, 2), and adding (10, 20) gives (7, 22). Rotations add to 1.8207963, the
    // parent's scale carries over, and the child's red and the parent's alpha both come through.
    const Node_2D world = tree->Get_World_Node(child);
    // Quarter turn: local x goes to +y, local y to -x.
    EXPECT_NEAR(world.x, 10.0f - 3.0f, 1e-5f);
    EXPECT_NEAR(world.y, 20.0f + 2.0f, 1e-5f);
    EXPECT_NEAR(world.rotation, 1.8207963f, 1e-6f);
    EXPECT_FLOAT_EQ(world.scale_x, 2.0f);
    EXPECT_FLOAT_EQ(world.r, 0.5f);
    EXPECT_FLOAT_EQ(world.a, 0.5f);
}

TEST_F(Tree_Test, Bounds) {
    // A 10 by 4 frame centred on its node reaches 5 either side in x and 2 in y.
    const Sprite_Frame frame = texture_a.Frame(10.0f, 4.0f, glm::vec2(0.5f, 0.5f));
    // A textureless leaf: a point at its position.
    Node_2D* leaf = tree->Alloc_Node(nullptr, true);
    leaf->x = 3.0f;
    leaf->y = 4.0f;
    Rect2D r = tree->Get_World_Bounds(leaf);
    EXPECT_EQ(r.min, glm::vec2(3.0f, 4.0f));
    EXPECT_EQ(r.max, glm::vec2(3.0f, 4.0f));
    // A textureless node with two children: the union of the children only.
    Node_2D* group = tree->Alloc_Node(nullptr, true);
    group->x = 100.0f;
    Node_2D* left = tree->Alloc_Node(&frame, false);
    Node_2D* right = tree->Alloc_Node(&frame, false);
    tree->Attach(group, left);
    tree->Attach(group, right);
    left->x = -20.0f;
    right->x = 20.0f;
    right->visible = 0;  // hidden nodes still count
    r = group->Get_World_Bounds();
    // left sits at world x 80 and right at 120, so the union runs from 75 to 125 in x and -2 to 2
    // in y; the group itself adds no area.
    EXPECT_EQ(r.min, glm::vec2(75.0f, -2.0f));
    EXPECT_EQ(r.max, glm::vec2(125.0f, 2.0f));
    // A frame whose texture is not ready is a point.
    Texture_Fixture pending(13);
    const Sprite_Frame pending_frame = pending.Frame(10.0f, 10.0f);
    // Clearing data after the frame is made leaves the frame pointing at a texture with nothing
    // loaded.
    pending.handle->data = nullptr;
    Node_2D* waiting = tree->Alloc_Node(&pending_frame, true);
    EXPECT_FALSE(Node_Is_Drawable(*waiting));
    r = tree->Get_World_Bounds(waiting);
    EXPECT_EQ(r.min, r.max);
}

TEST_F(Tree_Test, Flatten_Merges_Commands_And_Hides_Subtrees) {
    const Sprite_Frame a = texture_a.Frame(8.0f, 8.0f);
    const Sprite_Frame b = texture_b.Frame(8.0f, 8.0f);
    struct Case {
        const char* name;
        std::vector<std::pair<const Sprite_Frame*, int>> quads;  // frame, blend mode
        int commands;
    };
    const Case cases[] = {
        {"same texture and mode", {{&a, bm_alpha}, {&a, bm_alpha}, {&a, bm_alpha}}, 1},
        {"same texture, two modes", {{&a, bm_alpha}, {&a, bm_additive}}, 2},
        {"separated by another texture", {{&a, bm_alpha}, {&b, bm_alpha}, {&a, bm_alpha}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own tree, freed by owner at the end of the pass, so nodes from
        // earlier cases add no quads.
        Node_Tree_2D& t = *std::make_unique<Node_Tree_2D>().release();
        std::unique_ptr<Node_Tree_2D> owner(&t);
        for (const auto& [frame, mode] : c.quads) t.Alloc_Node(frame, true)->blend_mode = uint8_t(mode);
        t.Flatten(*batch, nullptr, true);
        // Neighbouring quads share a command only while texture and blend mode both match; a b
        // quad between two a quads splits them into three commands.
        EXPECT_EQ(batch->command_count, c.commands);
        EXPECT_EQ(batch->vertex_count, int32_t(c.quads.size()) * 4);
    }

    // Hidden parent hides its visible children; corners and colours of a child.
    tree->Alloc_Node(&a, true)->visible = 0;
    Node_2D* parent = tree->Alloc_Node(nullptr, true);
    parent->x = 100.0f;
    parent->g = 0.5f;
    Node_2D* child = tree->Alloc_Node(&b, false);
    tree->Attach(parent, child);
    child->x = 10.0f;
    tree->Get_Root()->x = 1000.0f;  // the root's own values never reach its children
    // Only the child's quad is written: the hidden node adds nothing and the parent has no frame.
    tree->Flatten(*batch, nullptr, true);
    ASSERT_EQ(batch->vertex_count, 4);
    // 12 is texture_b's name.
    EXPECT_EQ(batch->commands[0].texture, 12u);
    // Worked: parent x 100 plus child x 10 gives 110, and the 8 by 8 frame with pivot 0 spans 110
    // to 118 in x and 0 to 8 in y. Its right edge maps to u = 8 / 64 of the 64-wide texture, and
    // green 0.5 comes from the parent.
    EXPECT_FLOAT_EQ(batch->vertices[0].x, 110.0f);
    EXPECT_FLOAT_EQ(batch->vertices[1].y, 8.0f);
    EXPECT_FLOAT_EQ(batch->vertices[2].x, 118.0f);
    EXPECT_FLOAT_EQ(batch->vertices[3].u, 8.0f / 64.0f);
    EXPECT_FLOAT_EQ(batch->vertices[3].g, 0.5f);
    // Without clear the quads are appended.
    tree->Flatten(*batch, nullptr, false);
    EXPECT_EQ(batch->vertex_count, 8);
    // The appended quad has the same texture and mode as the last command, so it joins that
    // command instead of adding one.
    EXPECT_EQ(batch->command_count, 1);
}

TEST_F(Tree_Test, Culling_Against_The_View) {
    const Sprite_Frame frame = texture_a.Frame(10.0f, 10.0f);
    const Rect2D view{glm::vec2(0.0f), glm::vec2(100.0f)};
    struct Case {
        float x, y;
        bool written;
    };
    // The 10 by 10 frame with pivot 0 covers x to x + 10. A quad only touching the view's edge is
    // kept, as at x 100 or -10, while x 101, y -11 and x -10.5 miss by at least half a unit.
    const Case cases[] = {{50, 50, true}, {100, 50, true}, {-10, 50, true}, {101, 50, false},
                          {50, -11, false}, {50, 100, true}, {-10.5f, 0, false}};
    for (const Case& c : cases) {
        auto t = std::make_unique<Node_Tree_2D>();
        Node_2D* node = t->Alloc_Node(&frame, true);
        node->x = c.x;
        node->y = c.y;
        t->Flatten(*batch, &view, true);
        EXPECT_EQ(batch->vertex_count, c.written ? 4 : 0) << c.x << ", " << c.y;
        EXPECT_EQ(t->Get_Culled_Count(), c.written ? 0 : 1);
        // Culling off: everything written.
        engine__sprite_manager__enable_culling = false;
        t->Flatten(*batch, &view, true);
        EXPECT_EQ(batch->vertex_count, 4);
        engine__sprite_manager__enable_culling = true;
    }
}

}  // namespace
