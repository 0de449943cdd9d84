#pragma once
// The small debug shapes that processors and passes draw into a frame's debug
// vector lists while their visualisation tweaks are set: points (a cross of
// the given size), dots and lines, at the list's own line width.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

struct Vector_List;

void Add_Debug_Point(Vector_List& list, glm::vec2 at, float size, glm::vec4 colour);
void Add_Debug_Line(Vector_List& list, glm::vec2 from, glm::vec2 to, glm::vec4 colour);
// A filled soft disc of `radius`.
void Add_Debug_Dot(Vector_List& list, glm::vec2 at, float radius, glm::vec4 colour);
