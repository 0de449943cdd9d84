#pragma once
// The HUD's simulation tasks, made by the world builder through the factory
// table the application fills: the HUD render task (builds the HUD from the
// HUD_State and flattens it into the frame output), the world health bars and
// the speech-balloon manager.
#include <memory>

class Game_Simulation;
class Game_Task;

std::shared_ptr<Game_Task> Create_HUD_Render_Task(Game_Simulation& simulation);
std::shared_ptr<Game_Task> Create_Processor_Health_Bar(Game_Simulation& simulation);
std::shared_ptr<Game_Task> Create_Speech_Balloon_Manager(Game_Simulation& simulation);
