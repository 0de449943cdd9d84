/*
 * Creates the hidden GLFW window and its GL context once, in a static initialized lambda, so later
 * calls return the cached result without retrying.
 */
#include "bench_gl.h"

#include "engine/graphics/gl_api.h"

#include <GLFW/glfw3.h>

bool Bench_Make_GL_Context() {
    static const bool made = [] {
        if (!glfwInit()) return false;
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
        GLFWwindow* window = glfwCreateWindow(64, 64, "hollowmere bench", nullptr, nullptr);
        if (!window) return false;
        glfwMakeContextCurrent(window);
        // Set before glewInit, as GLEW requires.
        glewExperimental = GL_TRUE;
        return glewInit() == GLEW_OK && GL_Resolve_Entry_Points();
    }();
    return made;
}
