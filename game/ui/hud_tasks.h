#pragma once
// The HUD's simulation tasks, made by the world builder through the factory
// table the application fills: the HUD render task (builds the HUD from the
// HUD_State and flattens it into the frame output), the world health bars and
// the speech-balloon manager.
#include <memory>

class Game_Simulation;
class Game_Task;
class Node_Tree_2D;
class Speech_Balloon_Manager;

std::shared_ptr<Game_Task> Create_HUD_Render_Task(Game_Simulation& simulation);
std::shared_ptr<Game_Task> Create_Processor_Health_Bar(Game_Simulation& simulation);
std::shared_ptr<Game_Task> Create_Speech_Balloon_Manager(Game_Simulation& simulation);

// A step of the balloon manager made by Create_Speech_Balloon_Manager, without
// its wait for the camera (the simulation's output must be set), and the node
// tree it flattens.
void Speech_Balloon_Step(Speech_Balloon_Manager& manager);
Node_Tree_2D& Speech_Balloon_Tree(Speech_Balloon_Manager& manager);
