/*
 * Builds debug vector primitives and adds them to a Vector_List. A shared helper fills the kind,
 * both endpoints, one colour for both ends and the list's current line width. Each public function
 * then sets a radius where its shape needs one and calls Add_Locked.
 */
#include "game/render/debug_shapes.h"

#include "engine/graphics/vector_list.h"

namespace {

Vector_Primitive Shape(Vector_List& list, int32_t kind, glm::vec2 a, glm::vec2 b, glm::vec4 colour) {
    Vector_Primitive primitive{};
    primitive.kind = kind;
    primitive.x0 = a.x;
    primitive.y0 = a.y;
    primitive.x1 = b.x;
    primitive.y1 = b.y;
    primitive.colour_a = primitive.colour_b = colour;
    primitive.line_width = list.line_width;
    return primitive;
}

}  // namespace

void Add_Debug_Point(Vector_List& list, glm::vec2 at, float size, glm::vec4 colour) {
    // A point's two endpoints are the same place, and its radius carries the cross size.
    Vector_Primitive point = Shape(list, VECTOR_CROSS, at, at, colour);
    point.radius = size;
    list.Add_Locked(point);
}

void Add_Debug_Line(Vector_List& list, glm::vec2 from, glm::vec2 to, glm::vec4 colour) {
    list.Add_Locked(Shape(list, VECTOR_LINE, from, to, colour));
}

void Add_Debug_Dot(Vector_List& list, glm::vec2 at, float radius, glm::vec4 colour) {
    Vector_Primitive dot = Shape(list, VECTOR_DISC, at, at, colour);
    dot.radius = radius;
    list.Add_Locked(dot);
}
