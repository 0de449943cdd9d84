#pragma once
// Small drawing helpers the tools share: tweak colours and sizes in imgui's form
// and text in a colour.
#include <glm/ext/vector_int2.hpp>
#include <glm/vec4.hpp>
#include <imgui.h>

inline ImVec2 To_Im(const glm::ivec2& v) { return ImVec2(float(v.x), float(v.y)); }
inline ImVec4 To_Im(const glm::vec4& c) { return ImVec4(c.x, c.y, c.z, c.w); }

// `text` drawn as it is (no formatting) in `color`.
inline void Text_In(const glm::vec4& color, const char* text) {
    ImGui::PushStyleColor(ImGuiCol_Text, To_Im(color));
    ImGui::TextUnformatted(text);
    ImGui::PopStyleColor();
}
