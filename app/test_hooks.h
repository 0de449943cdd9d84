#pragma once
// Switches for the end-to-end tests, read from the environment; a normal run
// sets none and nothing here acts.
//   HOLLOWMERE_TEST_TITLE_SHOT=<file>  once the title has shown its logo for a
//       while, the frame is read back from the window into <file> (binary PPM,
//       top row first) and the game quits.
//   HOLLOWMERE_TEST_MAX_FRAMES=<n>     the game quits n frames after start-up
//       finished (the boot screen done, as the input script counts), logging
//       "Test hook: frame limit reached.". Frames while loading do not count:
//       without vsync their number depends only on the processor's speed.
//   HOLLOWMERE_TEST_REFUSE_STORED_WINDOW=1  the window library is taken to refuse
//       the window of the stored display settings, as a driver or a monitor that
//       is gone would, so the pass goes on to open one with the defaults.
//   HOLLOWMERE_TEST_IGNORE_FOCUS=1  the window's focus changes are logged
//       ("Test hook: focus change ignored.") and not handed to the game, so
//       nothing pauses when another window takes the focus: the end-to-end tests
//       run many games on one X server, and each new window takes it from the
//       others. The tests' runner sets it unless a test names it.
//   HOLLOWMERE_TEST_INPUT_SCRIPT=<file> input played into the window's event
//       handlers at the start of given frames, before the devices' begin-frame,
//       as if the window had reported it. One event a line; frames count from the
//       first frame after start-up (the boot screen done, every asset group
//       loaded), which is frame 1, so a script does not depend on how long
//       loading takes:
//         <frame> key <code> down|up      a program key code (input.h: F1 is 83)
//         <frame> text <utf8>             the rest of the line, typed
//         <frame> mouse <x> <y> <buttons> cursor in window pixels; buttons is a
//                                         mask (1 left, 2 right, 4 middle)
//         <frame> pad <button> down|up    pad 0 (connected from its first line);
//                                         a number 0-13 or a, b, x, y, lb, rb,
//                                         start, back, ls, rs, up, down, left, right
//       Blank lines and lines starting with '#' are skipped. While a script is
//       set, each game screen's start logs "Test hook: game on level <seq>:<idx>;
//       level jump tweaks <seq>:<idx>." (the developer tools' jump values).
//       Lines that do not start with a frame number are the page-driven form,
//       run one after the other from the end of start-up, whatever the frames
//       take:
//         await <page> [s]   holds the script until <page> (a screen's name as
//                            the log's "Screen_Stack: top page is '...'" says,
//                            e.g. "title", "main menu", "save slots", "game") is
//                            on top with no change under way; after s seconds
//                            (default 60) it logs the late page and the game
//                            ends with an error (non-zero exit code)
//         key <name>         the key goes down for one frame, through the
//                            window's key handler: up, down, left, right, space,
//                            enter, escape, tab, backspace, a-z, 0-9, f1-f12, or
//                            a program key code
//         tap <name>         the key goes down and up again before the frame
//                            reads its input: a press shorter than a frame
//         pointer <x> <y>    the window system's pointer moves to (x, y) of the
//                            screen, as a mouse would move it; the window hears
//                            of it through its own events (from the next frame)
//         text <utf8>        the rest of the line, typed in one frame
//         pad <button>       pad 0's button, for one frame (names as above)
//         wait <frames>      lets that many frames pass
//         step <n>           holds the script until the game being played has
//                            run n simulation steps, logging "Test hook: step
//                            <n> reached."; with the control script's fixed
//                            steps a shot then shows the same step in every run
//         open <page> [arg]  pushes a page over the top one: memory <0-4>,
//                            ending <0-2>, tip <0-4>, intro <slot>, slots <mode>,
//                            credits, licence, menu, title
//         shot <file>        this frame, once drawn, goes into <file> (PPM)
//         close              the window is asked to close, as its close
//                            button asks it: the window system's close message
//                            reaches the window through its own events
//         quit               the game ends as if the player quit
//       A press, a tap, a typed text, a pointer move, a page opened and a shot
//       each end the frame's commands.
//   HOLLOWMERE_TEST_FRAME_SHOT=<frame>:<file>[,<frame>:<file>...]  at the end of
//       each listed frame (counted as the input script's; game and developer
//       tools drawn, before the swap) the picture is read back into <file>
//       (binary PPM, top row first), logging "Test hook: frame %d written to
//       '%s'."; the game quits after the last one.
//   HOLLOWMERE_TEST_FRAME_COSTS=<file>  after each drawn frame (the driver
//       finished first) a line "frame <n> level <0|1> update_ms <x> render_ms <y>
//       draws <d> maps <m> buffer_data <b>": level 1 once a level has started,
//       the update and the render (clear to developer tools) in milliseconds, and
//       the frame's draw calls, buffer maps and buffer data uploads
//       (app/test_frame_costs.cpp; the render chain benchmark reads it).
//   HOLLOWMERE_TEST_LEVEL=<sequence>:<index>  a level start (e.g. with
//       "-autostart") plays this level instead of the save slot's; the sequence by
//       its name ("debug", "meta") or number.
//   HOLLOWMERE_TEST_SIM_REPORT=<file>  when a game screen ends, its simulation is
//       written into <file> as a report (game/sim/sim_report.h: steps, entities by
//       type, records by storage, the determinism hash, and the sections that
//       subsystems add; "[level_script]" tells whether the level has its
//       script, whether the wave runner has finished it, whether a
//       script_done goal holds and how many meteorites it has sent; "[fight]" gives the hero's position and health,
//       the kill counters and the units of each side still standing; "[story]"
//       lists each storyteller, "storyteller <config> group <g> line <l> lines <n>
//       talking <0|1> balloon <0|1> marker <intensity>", then "conversations <n>
//       lines_shown <n> cancels <n>" and, per dialogue group whose end ran,
//       "ended <group> <times> shown <0|1>"; "[army]"
//       the hero's minions alive and owned by kind, how near the hero the
//       nearest of each kind stands ("minions_nearest_hero", -1 for none),
//       minion respawns, spirit,
//       the rage meter, rages used, a running rage, rage soldiers standing and
//       the active power-up; "[unit_kinds]" a line per AI kind seen, "kind <name>
//       standing <n> attacks <n> lost <n> longest_busy_state <seconds>"; "[rewards]" the loot and spirit carried
//       and earned, the shop's purchases, the weapons collected, the gift
//       counters (hits taken, boosts, quick attacks, distance walked, minion
//       respawns, kills) and the pending gun, the rewards lying in the level, the fires burning and tiles
//       burnt, the balloons the signs opened, the props, spawners, towers and
//       prisoners still standing and whether the level's prisoner was saved);
//       a later game screen writes over it.
//   HOLLOWMERE_TEST_TWEAKS=<name>=<value>,...  tweak values set as the program
//       starts, each value as JSON text as the configuration files write it
//       ("true", "2.5", {"x":52,"y":52}; commas inside brackets and braces belong
//       to the value); an unknown name or a value that does not parse is logged
//       and skipped.
//   HOLLOWMERE_TEST_SPAWN=<type>,<type>,...  entities of these types (names as
//       in the entity type list, with or without "et_") are posted at the level's
//       centre before its first step, each with a payload that names shipped
//       records (app/test_spawn.cpp), logging "Test hook: <type> posted at
//       (x, y)."; "<type>:<id>" gives the payload's id where the type takes one
//       (a group's configuration, a wall's piece, a shop item, a projectile's
//       configuration, a portal's button, sequence or exit kind, a stone, a criterion, a
//       prisoner's kind). The simulation report gains a "[test_spawn]" section:
//       per posted entity "spawn <type> alive components <names...>" with a
//       "child <type> <names...>" line per child, or "spawn <type> gone";
//       a group adds "members <n>" and a "member <names...>" line per member,
//       a boss "boss_companion alive", boss 2 "boss_segments <n>" and boss 6
//       "boss_shield_pieces <n> core <0|1>"; a butterfly adds
//       "butterfly_moved <distance from home>".
//   HOLLOWMERE_TEST_RENDER_FIXTURE=1  every frame a game instance draws gets one
//       item for each of the sprite, skeleton-mesh, overlay, health-bar,
//       speech-balloon, HUD and debug-list passes, at the places and in the
//       colours of game/render/render_fixture.h (a frame whose camera was never
//       built gets the default camera over the level's centre).
//   HOLLOWMERE_TEST_SKELETON_UNITS=<row>[,<row>...]  a level start places one
//       skeleton unit per listed skeleton row (spine_skeleton_table.h; 0 is the
//       hero), up to 64, in a line through the level's middle, before the first
//       step: each stands, animated by its row's machine, or loops its first
//       animation when no machine drives the row. Logs "Test hook: %d skeleton
//       units placed."; an entry that is no row is logged and skipped.
//   HOLLOWMERE_TEST_LEVEL_DUMP=<sequence>:<index>[:<seed>][,...]  once start-up
//       is done, each listed level is generated (with that seed, else its own
//       seed rule), a summary and a text picture of it are logged ("Test hook:
//       level dump <sequence>:<index> seed <seed>: <w> x <h> cells, ...", then
//       one line "|<row>|" per row, legend as Level_Picture's in
//       game/levelgen/level_generation.h)
//       and the game quits. A level that is not <sequence>:<index>[:<seed>]
//       is logged and skipped.
//   HOLLOWMERE_TEST_HERO_AT=<area or entity type>  at the start of every boss
//       step the hero stands at the centre of the level's named area of that
//       name ("Boss 1 Start Trigger"), or, when the level has no such area and the
//       text names an entity type, two cells beside the first living entity of
//       that type. A tour: "<place>@<seconds>[@<cells>],..." (up to 16), each
//       place from that game time on (a place without a time holds from 0),
//       beside its entity at that distance (default 2), logging "Test hook:
//       the hero goes to <place> at <t> s."; "<type>#<n>" names the n-th living
//       entity of the type (0 the first). While no living entity of the
//       place's type is left, or the place names nothing ("none"), the hero
//       walks free.
//   HOLLOWMERE_TEST_AUTO_HIT=<type>[+<type>...]:<damage action>:<seconds>  every
//       <seconds> of game time a hero-owned damage area of that action (its
//       configuration name, e.g. "hero_melee_basic_level_3") is posted at each
//       living entity of those types, so the hits go the way the hero's own do.
//   HOLLOWMERE_TEST_TWEAK_SCRIPT=<file>  lines "<seconds> <name>=<value>" set
//       tweak values (as HOLLOWMERE_TEST_TWEAKS does) once the game has run that
//       many seconds of game time; '#' lines and blank lines are skipped.
//   HOLLOWMERE_TEST_QUIT_AFTER_GOAL=<seconds>  the game quits that many seconds of
//       game time after the level's goal was met, logging "Test hook: level goal
//       met at step %d." and then "Test hook: quitting after the goal.".
//   With any of these four, or HOLLOWMERE_TEST_SIM_REPORT, the bosses' log
//   lines ("Boss_Processor: boss 1 intro at step 12, health 1000.", "... stage 2
//   ...", "... dies ...", "... removed ...") tell the fight's course, and the
//   report gains a "[bosses]" section: one line per state or stage change,
//   "boss <kind> step <n> state <s> stage <k> health <h>" (kinds 1 to 6, 7 the
//   Sheep, 8 the Director, whose stage is always 1), then
//   "director_death_count <n>" from the game's statistics.
//   HOLLOWMERE_TEST_CONTROL_SCRIPT=<file>  the game control task reads the
//       player's controls from <file> in place of the devices, one game step
//       at a time (hold timers, autofire and switching control off still
//       apply); once the lines run out the controls are let go. Lines:
//         steps <n> [move <x> <y>] [hold <actions>] [press <actions>]
//             n steps with the stick at (x, y) (screen space, y down, length
//             at most 1) and the actions held; the pressed actions are held
//             too and go down on the first of the n steps. Actions are a comma
//             list of quick_attack, weapon, spawn_minion, boost, rage, pause.
//         stat <name> <value>
//             a game statistic (persistent_status.h: current_rage,
//             current_spirit, minion_count_knight, ...) set when the level has
//             started; hero_secondary_weapon_type also makes that gun the
//             hero's pending one, taken once the hero is free, and
//             hero_health_pct (above 0, at most 1) sets the hero's health to
//             that share of its maximum; hero_max_health (above 0) sets the
//             hero's maximum and fills its health, as the health shops do;
//             minion_count_* on a level that brings the whole army (entered
//             from a hub, or a new slot's first) brings the minions it adds,
//             as the level's start would have ("Test hook: control script
//             brings <n> minions of its army into the level.").
//       Blank lines and lines starting with '#' are skipped; a line not
//       understood is logged and skipped.
//       With step lines in the script, or with the next switch, the game
//       steps by a fixed 1/60 s whatever the frame rate, so a run does not
//       depend on the machine's load and a recording plays back step for step.
//   HOLLOWMERE_TEST_CONTROL_RECORD=<file>  each step's control reading (from
//       the devices, or from the script) is written into <file> in the script's
//       form, the script's stat lines first, so that the run plays again the
//       same; written when the game screen ends.
//   HOLLOWMERE_TEST_TALK_TO=<storyteller>:<seconds>[:<hits>]  before the
//       storytellers' step the hero stands 1.5 units beside the first storyteller
//       of that entity type ("story_meta_god" or "et_story_meta_god"), and every
//       <seconds> of game time a quick swing of the hero's axe (a hero-owned
//       damage area) lands on it, <hits> times (no end without), so the
//       conversation runs as a player's hits would run it.
//       Logs "Test hook: the hero talks to <storyteller> every <seconds> s.".
//   HOLLOWMERE_TEST_AUTOPLAY=<plan>  an autopilot plays the game (app/autoplay.h,
//       app/test_autoplay.cpp). The main loop then steps a fixed 1/60 s a frame,
//       however long the frame took, so the game runs as fast as the machine
//       draws. The plan is a text file:
//         menu <line>        a line of the input script's page-driven form
//                            ("menu await title", "menu key enter"): the menus
//                            are played by key presses, as the input script plays
//                            them (used when no HOLLOWMERE_TEST_INPUT_SCRIPT is set)
//         play <sequence>:<index> [via <portal button>|quest|boss|final|sheep]
//                            the next level to play; on any other level the
//                            hero walks to that portal button (or the level's
//                            quest stone or master quest stone, the world's boss
//                            portal, the final boss portal) and strikes it, or
//                            (sheep) hunts the level's sheep until the way to
//                            the great sheep opens and walks through it, or,
//                            without one there, the level tools' jump takes it
//                            to the level ("Test hook: autoplay jumps to level
//                            <seq>:<idx>."). A hub level ("play meta:5 via
//                            to_hub_1") is a stop on the way: reaching it
//                            plays it ("Test hook: autoplay reaches hub meta:<n>.").
//                            On a hub the hero first strikes every quest stone
//                            whose reward waits, and talks to whoever stands
//                            there while the button it needs is locked
//         shop <shop>        an errand for the hubs on the way to the next play
//                            line: the hero strikes that shop (a Shop_Config name)
//                            once its item is on sale and paid for; logs "Test
//                            hook: autoplay shop <shop>: bought|sold out|closed|
//                            too dear (loot <n>, next price <n>)." or, when no hub
//                            on the way had it, "...: not found on the way."
//         minions            an errand likewise: on a hub where minions may come,
//                            the hero stands a moment and spends spirit calling
//                            its minions back ("Test hook: autoplay calls its
//                            minions in the hub: <n> minions, spirit <n>.")
//         talk <storyteller> an errand likewise: on a level on the way where
//                            that storyteller (a Storyteller_Config name, e.g.
//                            story_frogsy) stands, the hero swings at it, a line
//                            a swing, until one conversation with it has ended
//                            ("Test hook: autoplay talked to <storyteller>.")
//         repeat             once the last level is played the plan starts again
//         pause_to_title     after each level won, on the next hub level the
//                            autopilot pauses, leaves to the title and continues
//                            slot 0 from the main menu
//       In play, between two steps, the autopilot looks at the world and
//       decides the next step's Player_Control_State: out of impact warnings
//       (with a dash, at once into a warning just met) and sideways off the lanes warned for the later bosses'
//       charges and beams, the crusher's beam while it burns and the enemy
//       bullets coming at the hero (a bullet's line is thin: the hero swings
//       on beside it and in the gaps of a ring), swings at enemies in reach (a wide body such as a
//       boss's from its edge), waits outside a warning its foe stands in (a
//       falling boss), walks a path round the walls (breaking gates on the
//       way, never a wall no swing can hurt) to a caged prisoner, the
//       captains, the level's exit (or the plan's portal button), calls
//       minions back and rages when it can. Below 35% of its health it goes
//       first to the level's healing shop and buys a cure, when it can pay;
//       it steps aside for loot in sight within seven cells (coins at rest,
//       chests and pots to break), leaving a piece it cannot reach after a
//       while, and goes through the soldiers to a captain within eight cells. In a boss's arena it walks into
//       the boss's start area, leaves a boss no swing can hurt (shielded,
//       flying, the Director), breaks the shield generators that hold a
//       shield up, strikes a stunning generator only while the boss is near
//       it (else waits beside one for the boss to come), strikes an open boss
//       (stunned, unshielded, the Sheep between its jumps, the crusher on the
//       ground) before its soldiers, swinging at every step, and pays no heed
//       to the fading warning of its landing under it; against a boss open
//       only now and then it saves a full rage meter for the boss open and in
//       reach; it waits at the edge of the spot the crusher will crash on, and logs each hit the hero takes in a boss fight ("Test hook: autoplay step
//       <n>: hero hit for <x> (<y> left), boss state <s>, <l> lanes, <w>
//       warnings."), and presses pause when the
//       last boss's show waits for it, taking the pause page back to the
//       show; the game's end counts as a level won, and a plan done there
//       quits from the ending page. Tip and memory pages are closed after a
//       moment. A lost level is played again; the third loss of one level
//       ends the game with an error, and so does a level still not ended
//       after 36000 steps ("Test hook: autoplay finds no end to level
//       <seq>:<idx> in <n> steps; the run fails."). Once the plan is
//       done the game quits after two seconds of the next level. Logs "Test
//       hook: autoplay game <n> on level <seq>:<idx> plays|heads for the next
//       level|waits ...", "Test hook: autoplay level <seq>:<idx> ended: outcome
//       <code> won|lost, next <seq>:<idx>." and "Test hook: autoplay slot 0 after
//       the level: level <seq>:<idx> quests <n> levels <n> kills <n> ...".
//   HOLLOWMERE_TEST_SEED=<n>  the root random generator starts from n instead of
//       the clock, so levels without a fixed seed are made alike on every run.
//   HOLLOWMERE_TEST_DRAW_EVERY=<n>  only one frame in n is drawn and shown (the
//       first after start-up among them, and every frame HOLLOWMERE_TEST_FRAME_SHOT
//       names); the others update the game only. An input script's shot asked
//       for in an undrawn frame is taken in the next frame, which is drawn, and
//       a quit after it waits for it.
//   HOLLOWMERE_TEST_FIXED_STEP=1  every frame steps a fixed 1/60 s, however long
//       it took (as under HOLLOWMERE_TEST_AUTOPLAY), fades and menus included: a
//       wait of n frames in play is n steps, n/60 s of game time, and the steps
//       a page's fade-in takes are the same, on a quick machine or a loaded one,
//       so what a run has seen by then does not depend on its speed.
//   Under HOLLOWMERE_TEST_DRAW_EVERY, HOLLOWMERE_TEST_FIXED_STEP, the autopilot or
//   a control script's fixed step, frames are not held to the display's rate:
//   the game runs as fast as the machine draws.
//   HOLLOWMERE_TEST_FRAME_RATE=<n>  the main loop holds frames to n a second (1 to
//       300), sleeping the rest of each, as a machine too slow for more would run
//       them, whatever the display and the switches above do; logs "Test hook:
//       frames are held to <n> a second.".
// Not a test switch, but the end-to-end tests use it too:
//   HOLLOWMERE_PLATFORM_SERVICE=off    the local game-platform service does not
//       start (engine/platform/platform_service.h), as when no platform runs.
#include "game/sim/game_services.h"

#include <cstdint>
#include <string>

class Game_Instance;
class Main_Game_Context;
struct GLFWwindow;
struct App_Interfaces;
struct Level_Id;
struct Simulator_Frame_Output;

enum { TEST_HOOK_TITLE_FRAMES = 40, TEST_HOOK_SKELETON_UNIT_CAPACITY = 64 };

// With HOLLOWMERE_TEST_RENDER_FIXTURE set, the render managers `factory` makes
// add the fixture's items to each frame they are handed.
void Test_Hook_Render_Fixture(Main_Game_Context& context, Render_Manager_Factory& factory);
// Sets the tweak values of HOLLOWMERE_TEST_TWEAKS; once, after the game's tweak
// tables are registered.
void Test_Hook_Apply_Tweaks();
void Test_Hook_Count_Frame();
// The frame function's hooks: before the input devices' begin-frame (plays the
// input script), after their begin-frame (holds the scripted pad buttons) and
// once everything is drawn, before the swap (frame shots).
void Test_Hook_Frame_Start(App_Interfaces& app);
void Test_Hook_Input_Polled(App_Interfaces& app);
void Test_Hook_Frame_Drawn(App_Interfaces& app);
// HOLLOWMERE_TEST_FRAME_COSTS: called before the frame shots; the game screen marks the level's start.
void Test_Hook_Frame_Costs();
void Test_Hook_Frame_Costs_Level_Started();
// The boot screen calls this once start-up has finished: scripted frames count from here.
void Test_Hook_Start_Up_Done();
// The title calls this in each frame in which its logo is built.
void Test_Hook_Title_Shown();
// `width` x `height`: the framebuffer's size.
void Test_Hook_After_Render(int32_t width, int32_t height);
// True while HOLLOWMERE_TEST_REFUSE_STORED_WINDOW is set (read on each call).
bool Test_Hook_Refuse_Stored_Window();
// True (and logged) when HOLLOWMERE_TEST_IGNORE_FOCUS keeps a focus change from the game.
bool Test_Hook_Ignore_Focus_Change();
// Writes the bound framebuffer's pixels (width x height) as a PPM; false on failure.
bool Write_Framebuffer_Ppm(const char* path, int32_t width, int32_t height);
// The level sequence of a name ("debug") or number; -1 when it names none.
int32_t Test_Hook_Sequence_From_Name(const std::string& name);
// Generates and logs the levels of HOLLOWMERE_TEST_LEVEL_DUMP and asks the game
// to quit; nothing without the switch. Once, when start-up is done.
void Test_Hook_Level_Dump(Main_Game_Context& context);
// Replaces `level` by the test switch's level, when one is set and names a level.
void Test_Hook_Level(Level_Id* level);
// A game screen has made its instance, before the first step: places the
// skeleton units of HOLLOWMERE_TEST_SKELETON_UNITS and posts the entities of
// HOLLOWMERE_TEST_SPAWN.
void Test_Hook_Game_Started(Game_Instance& instance);
// The HOLLOWMERE_TEST_CONTROL_SCRIPT and _RECORD part of it (test_control_script.cpp),
// and the end of the recording when the game is released.
void Test_Hook_Control_Script(Game_Instance& instance);
void Test_Hook_Control_Script_End();
// The step the game screen hands its instance: CONTROL_SCRIPT_STEP_TIME while a
// control script with step lines plays or a recording is made, else the frame's own step.
enum : int32_t { CONTROL_SCRIPT_STEPS_PER_SECOND = 60 };
constexpr float CONTROL_SCRIPT_STEP_TIME = 1.0f / float(CONTROL_SCRIPT_STEPS_PER_SECOND);
float Test_Hook_Game_Step_Time(float frame_step);
// HOLLOWMERE_TEST_AUTOPLAY (test_autoplay.cpp): whether a plan is set, its menu
// lines for the input script, its part of the game's start and release, and the
// frame function's part (before the input script's, once start-up is done).
bool Test_Hook_Autoplay_Enabled();
// Adds lines of the input script's page-driven form after its last command.
void Test_Hook_Queue_Page_Commands(const std::string& text);
std::string Test_Hook_Autoplay_Menu_Lines();
void Test_Hook_Autoplay(Game_Instance& instance);
void Test_Hook_Autoplay_Frame();
void Test_Hook_Autoplay_Released(const Game_Instance& instance, const Simulator_Frame_Output* last_output);
// Decides, once at the start of each frame, whether HOLLOWMERE_TEST_DRAW_EVERY
// leaves it undrawn (true); Test_Hook_Frame_Undrawn answers that for the rest of
// the frame. The step of a frame when HOLLOWMERE_TEST_AUTOPLAY or
// HOLLOWMERE_TEST_FIXED_STEP fixes it (else `measured`).
bool Test_Hook_Skip_Draw();
// The input script's pointer moves (test_pointer.cpp): the window system's own
// pointer goes to (x, y) of the screen; false when the display has none to move.
bool Test_Hook_Move_System_Pointer(int32_t x, int32_t y);
// The input script's close (test_pointer.cpp): the window system is sent the
// message its close button sends the window; false when it cannot be sent.
bool Test_Hook_Ask_Window_To_Close(GLFWwindow* window);
// True when the frame about to start is one HOLLOWMERE_TEST_FRAME_SHOT names, or
// an input script's shot waits for a drawn frame.
bool Test_Hook_Next_Frame_Shot();
bool Test_Hook_Frame_Undrawn();
float Test_Hook_Frame_Step(float measured);
// Frames a second the main loop holds itself to (0: none), asked every frame:
// HOLLOWMERE_TEST_FRAME_RATE's rate when set; none while the game runs as fast as
// the machine draws (HOLLOWMERE_TEST_AUTOPLAY, HOLLOWMERE_TEST_DRAW_EVERY, a
// control script's fixed step); else `display_rate`, the display's own.
double Test_Hook_Pace_Rate(double display_rate);
// The root generator's seed: HOLLOWMERE_TEST_SEED's, else `fallback`.
uint32_t Test_Hook_Seed(uint32_t fallback);
// The HOLLOWMERE_TEST_TALK_TO part of it (test_story_talk.cpp).
void Test_Hook_Story_Talk(Game_Instance& instance);
// The HOLLOWMERE_TEST_SPAWN part of it (test_spawn.cpp).
void Test_Hook_Post_Test_Spawns(Game_Instance& instance);
// "et_butterfly" or "butterfly"; -1 for no type of that name.
int32_t Test_Hook_Entity_Type_From_Name(const std::string& name);
// "<name>=<value>" as HOLLOWMERE_TEST_TWEAKS takes it; false (logged) when it cannot be set.
bool Test_Hook_Set_Tweak(const std::string& setting);
// The boss fight switches of the game about to start (test_boss_fight.cpp).
void Test_Hook_Boss_Fight(Game_Instance& instance);
// True once, in the frame after HOLLOWMERE_TEST_QUIT_AFTER_GOAL's wait ran out.
bool Test_Hook_Boss_Quit_Due();
// A game screen lets go of its instance (paused, its last step finished);
// `last_output` is the last frame output it was handed, or null.
void Test_Hook_Game_Released(const Game_Instance& instance, const Simulator_Frame_Output* last_output);
