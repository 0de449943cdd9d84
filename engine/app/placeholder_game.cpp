/*
 * Implements the game behind Create_Placeholder_Game. Each frame, Update sets a quit request when
 * the app's keyboard reports Escape, and Render clears the colour buffer to a fixed dark colour.
 * The app reads the request back through Get_Exit_Request.
 */
#include "engine/app/placeholder_game.h"

#include "engine/core/input.h"

#include <GL/glew.h>

namespace {

class Placeholder_Game final : public Game_Application {
public:
    explicit Placeholder_Game(App_Interfaces* app) : app(app) {}

    void Update(float) override {
        // Without a keyboard interface, Escape is never seen and the request stays
        // EXIT_REQUEST_NONE.
        if (app->keyboard && app->keyboard->Is_Pressed(KEY_ESCAPE)) exit_request = EXIT_REQUEST_QUIT;
    }

    void Render() override {
        glClearColor(0.10f, 0.12f, 0.16f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    int32_t Get_Exit_Request() const override { return exit_request; }

private:
    App_Interfaces* app;
    int32_t exit_request = EXIT_REQUEST_NONE;
};

}  // namespace

std::unique_ptr<Game_Application> Create_Placeholder_Game(App_Interfaces* app) {
    return std::make_unique<Placeholder_Game>(app);
}
