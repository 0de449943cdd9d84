/*
 * Moves and frees the owners' resources: each move assignment first releases what the target held,
 * then takes the source's pointers and empties the source, so the source's destructor frees
 * nothing.
 */
#include "game/sim/owned_objects.h"

#include "engine/scene2d/node_tree_2d.h"

Polygon_Array& Polygon_Array::operator=(Polygon_Array&& other) noexcept {
    if (this != &other) {
        Release();
        first = other.first;
        last = other.last;
        other.first = other.last = nullptr;
    }
    return *this;
}

void Polygon_Array::Reset(int32_t count) {
    Release();
    if (count <= 0) return;
    first = new Physics_Polygon[size_t(count)];
    last = first + count;
}

void Polygon_Array::Release() {
    delete[] first;
    first = last = nullptr;
}

Node_2D_Ref& Node_2D_Ref::operator=(Node_2D_Ref&& other) noexcept {
    if (this != &other) {
        Release();
        node = other.node;
        other.node = nullptr;
    }
    return *this;
}

void Node_2D_Ref::Release() {
    // A node with no owning tree is only dropped, not freed.
    if (node && node->owner) node->owner->Free_Node(node, true);
    node = nullptr;
}
