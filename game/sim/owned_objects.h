#pragma once
// What the owning component records hold outside their storage, and the owners
// that release each exactly once: a collision polygon array, a node of a 2D node
// tree, and the polymorphic object that gameplay code derives from (a shop's
// item behaviour). All owners are move-only;
// a moved-from owner holds nothing.
#include <glm/vec2.hpp>

#include <cstdint>

struct Node_2D;

enum { PHYSICS_POLYGON_MAX_VERTICES = 8 };

struct Physics_Polygon {
    glm::vec2 vertices[PHYSICS_POLYGON_MAX_VERTICES];
    int32_t vertex_count = 0;
};

// Polygons allocated as one array (first and one-past-last), freed as one.
class Polygon_Array {
public:
    Polygon_Array() = default;
    Polygon_Array(Polygon_Array&& other) noexcept : first(other.first), last(other.last) {
        other.first = other.last = nullptr;
    }
    Polygon_Array& operator=(Polygon_Array&& other) noexcept;
    ~Polygon_Array() { Release(); }
    Polygon_Array(const Polygon_Array&) = delete;
    Polygon_Array& operator=(const Polygon_Array&) = delete;

    // Replaces the array by `count` empty polygons (none for 0 or less).
    void Reset(int32_t count);
    void Release();
    Physics_Polygon* begin() const { return first; }
    Physics_Polygon* end() const { return last; }
    int32_t Count() const { return int32_t(last - first); }

private:
    Physics_Polygon* first = nullptr;
    Physics_Polygon* last = nullptr;
};

// A node of a 2D node tree and its subtree; releasing it frees them in the tree
// that owns the node, which must outlive the reference.
class Node_2D_Ref {
public:
    Node_2D_Ref() = default;
    explicit Node_2D_Ref(Node_2D* node_) : node(node_) {}
    Node_2D_Ref(Node_2D_Ref&& other) noexcept : node(other.node) { other.node = nullptr; }
    Node_2D_Ref& operator=(Node_2D_Ref&& other) noexcept;
    ~Node_2D_Ref() { Release(); }
    Node_2D_Ref(const Node_2D_Ref&) = delete;
    Node_2D_Ref& operator=(const Node_2D_Ref&) = delete;

    void Release();
    Node_2D* Get() const { return node; }

private:
    Node_2D* node = nullptr;
};

// What a shop entity sells and how; one derived class per item kind.
class Shop_Item_Behaviour {
public:
    virtual ~Shop_Item_Behaviour() = default;
};
