#pragma once
// The autopilot of HOLLOWMERE_TEST_AUTOPLAY (test_hooks.h): what a player would
// press in one fixed step, from a few facts about the world gathered between
// steps, and the plan of levels it plays through. Kept apart from the hooks so
// its choices can be checked on small hand-made situations.
#include "game/schema/config_ids.h"
#include "game/sim/cell_mask.h"
#include "game/sim/player_control.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

enum {
    AUTOPLAY_WARNING_CAPACITY = 64,
    AUTOPLAY_ATTACK_PERIOD = 6,     // steps between two swings while an enemy is in reach
    AUTOPLAY_MINION_PERIOD = 90,    // steps between two calls for minions
    AUTOPLAY_DODGE_PERIOD = 20,     // steps between two dashes out of a warning
    AUTOPLAY_LANE_CAPACITY = 64,
    AUTOPLAY_BOSS_GENERATOR_CAPACITY = 8,
    AUTOPLAY_BOSS_SPAWNER_CAPACITY = 8,
};

// A danger circle on the ground: an impact warning where an attack will land.
struct Autoplay_Warning {
    glm::vec2 at{0.0f, 0.0f};
    float radius = 0.0f;
};

// A warned lane: a charge or a beam will run from `at` along `direction` (unit
// length); or a bullet in flight, which is thin and leaves room beside it.
struct Autoplay_Lane {
    glm::vec2 at{0.0f, 0.0f};
    glm::vec2 direction{1.0f, 0.0f};
    // How far from its line the hero keeps; 0 for a charging body or a beam
    // (AUTOPLAY_LANE_HALF_WIDTH with AUTOPLAY_WARNING_MARGIN).
    float keep_off = 0.0f;
    // The radius of the body it starts from (a boss's beam), 0 for a row of marks or a bullet.
    float from_body = 0.0f;
    // How far on from `at` it still flies before it dies (a bullet near the end
    // of its life), 0 for no end: a hero beyond is out of its reach.
    float reach = 0.0f;
    // Seconds before its damage can come to the hero (a roll still taking its
    // aim, and its way to the hero once it sets off), 0 for now.
    float armed_in = 0.0f;
};

// The world as the autopilot sees it in one step (world units, cells are 1 x 1).
struct Autoplay_View {
    int32_t step = 0;  // the simulation's step count: the clock of every period
    glm::vec2 hero{0.0f, 0.0f};
    bool hero_alive = false;
    // The next point of the way to the goal (a path around the walls), and
    // whether there is a goal at all.
    bool has_goal = false;
    glm::vec2 goal_step{0.0f, 0.0f};
    // The goal itself: once the hero is this close to it, the hero stops.
    glm::vec2 goal{0.0f, 0.0f};
    // The nearest living enemy unit (nearest by the edge of its body), and the
    // radius of that body: a big one is struck from farther off.
    bool has_enemy = false;
    glm::vec2 enemy{0.0f, 0.0f};
    float enemy_radius = 0.0f;
    // A thing to break (a prisoner's cage, a captain out of the path): attacked
    // like an enemy once it is in reach.
    bool goal_is_target = false;
    // The target comes before any enemy once it is in reach (a generator to strike
    // while the boss is near it).
    bool goal_first = false;
    float goal_radius = 0.0f;  // the target's body: a wide one is struck from its edge
    // The target's time runs out (a cage whose clock runs): once it is in
    // reach each swing is asked for at every step, and far from it the hero dashes.
    bool goal_on_clock = false;
    // The target backs off from the hero (a mage): in reach it is struck at a
    // run, the stick pressed full towards it, not with the light touch that
    // keeps the hero on its spot (the mage stepped out of the swings' reach
    // and stayed there, just beyond it, for as long as the hero swung).
    bool goal_flees = false;
    // The goal will not wait (a generator while the boss is near it): a warning
    // is left on the side the goal lies, never back away from it.
    bool goal_hurries = false;
    // The goal is worth a bullet or two (a gun to pick up in the boss's
    // rings): bullets' lines are run through, charges and beams still left.
    bool goal_braves_bullets = false;
    Autoplay_Warning warnings[AUTOPLAY_WARNING_CAPACITY];
    int32_t warning_count = 0;
    Autoplay_Lane lanes[AUTOPLAY_LANE_CAPACITY];
    int32_t lane_count = 0;
    // The goal is a boss open to harm now (AUTOPLAY_BOSS_GOAL_FIGHT): worth
    // a swing at every step, and the gun's bullets, which are few.
    bool goal_is_open_boss = false;
    int32_t gun_bullets = 0;  // left in the gun in hand (0: none in hand)
    // The level's boss is open only now and then: the rage (and its shield
    // against blows) waits for such a window.
    bool boss_windows = false;
    // And its open time is short (a jump's landing, the crusher on the ground):
    // the rage waits until the open boss is in a swing's reach, not only in the
    // gun's range.
    bool rage_in_reach = false;
    bool rage_ready = false;  // the rage meter is full and no rage runs
    // The boss's hardest stage is yet to come (the machine before its last,
    // where the hero strikes it stunned among the soldiers and missiles): the
    // rage waits for it, and its shield then keeps most of that chip off.
    bool rage_for_later = false;
    // A boss fought from a post all along (boss 6, whose volleys follow the
    // hero there): the rage is spent at the post, once its shot is in the
    // gun's range, not only at an open boss in reach.
    bool rage_on_post = false;
    // The boss aims volley after volley at the hero on its post (boss 6 in its
    // third stage): a hero that steps off one line and stops is aimed at again.
    // It keeps running round the shot instead, always the same way, while
    // bullets come near it, and shoots once they have passed.
    bool strafe_round_shot = false;
    // The gun is kept for the boss's shell (boss 6): its bullets are not spent
    // on the open boss, which the hero runs to, dashing, and strikes.
    bool gun_for_shell = false;
    bool minions_missing = false;  // owned minions are down and spirit would bring them back
    bool press_pause = false;      // the show waits for a press of pause (the last boss)
    // A body to shoot from a post (a boss's shield): with bullets in the gun the
    // hero aims at it and holds the trigger while it is in the gun's range.
    bool has_shot = false;
    glm::vec2 shot{0.0f, 0.0f};
    float shot_nearest = 0.0f;  // nearer to the shot than this (or AUTOPLAY_GUN_CLOSEST) the hero does not shoot
    // Farther than this it does not shoot either; 0 for AUTOPLAY_GUN_POST_RANGE
    // (a grenade lands a throw away, not wherever it is aimed).
    float shot_farthest = 0.0f;
    // A shop beside the hero that it means to buy nothing from (the level's
    // healing shop once the cure is bought): a swing that meets a shop buys
    // from it, so near it the hero steps off instead of swinging.
    bool has_spare_shop = false;
    glm::vec2 spare_shop{0.0f, 0.0f};
    float spare_shop_radius = 0.0f;
    // The ground the hero may stand and walk on (walls and still bodies
    // closed), for a stance beside a body to strike; null for any ground.
    const Cell_Mask* ground = nullptr;
    // The hero stood in a warning at the step before (it has dashed out of it
    // already, or there was none to see then).
    bool in_warning_before = true;
    // A fuse lit at this step with the hero inside its blast's reach (its
    // warning and margin): it blows three pulses later, about half a second,
    // and walking out among the bodies that lit it took longer. The hero dashes.
    bool fuse_met = false;
    // A bombshroom or robo chaser whose fuse is not lit stands in a swing's
    // reach (`bomb_body`): one swing fells it before it touches the hero and
    // lights its fuse, so it is struck even in a warning, unless the hero
    // stands in a lit fuse's blast (`in_blast_reach`), which comes first.
    bool has_bomb_body = false;
    glm::vec2 bomb_body{0.0f, 0.0f};
    bool in_blast_reach = false;
    // A rollerball taking its aim in a swing's reach, whose roll sets off no
    // sooner than AUTOPLAY_LANE_LEAVE_TIME from now (`aiming_body`): it stands
    // still while it aims (see Autoplay_Strikes_Among_Lanes).
    bool has_aiming_body = false;
    glm::vec2 aiming_body{0.0f, 0.0f};
    // A lane the hero stands in is dashed out of as soon as the dash is ready,
    // not at the dodge's period (the master asteroids' rolls, which come a
    // dozen at a time and still hit a hero walking out of their lanes).
    bool dash_out_of_lanes = false;
};

// Distances that shape the play, in world units.
inline constexpr float AUTOPLAY_ATTACK_REACH = 1.7f;   // swings land from here
inline constexpr float AUTOPLAY_ENGAGE_RANGE = 6.0f;   // enemies this close are fought first
inline constexpr float AUTOPLAY_WARNING_MARGIN = 0.6f; // kept between the hero and a warning's edge
inline constexpr float AUTOPLAY_ARRIVED = 0.35f;       // the goal is reached
inline constexpr float AUTOPLAY_SMALL_BODY = 0.5f;     // bodies up to this radius are struck from the plain reach
inline constexpr float AUTOPLAY_LANE_HALF_WIDTH = 1.6f; // a charging body and the hero touch this far from the lane's line
inline constexpr float AUTOPLAY_SHOP_KEEP_OFF = 0.5f;  // beyond the swing's reach, kept from a shop not to buy from
// A swing of the axe strikes through a fan of three circles out from the hero
// (the chain's last swing has the widest): each circle's centre this far out,
// the side ones turned this far (radians) either way, and their radius. A shop
// is struck where they touch the square round it (this half side).
inline constexpr float AUTOPLAY_SWING_CENTRE = 0.8f;
inline constexpr float AUTOPLAY_SWING_SPREAD = 0.7f;
inline constexpr float AUTOPLAY_SWING_RADIUS = 0.6f;
inline constexpr float AUTOPLAY_SHOP_SQUARE = 0.51f;
inline constexpr float AUTOPLAY_SWING_SLACK = 0.25f;  // kept between the fan and a shop (the hero moves as it swings)
// A still body beside a shop is struck from this far off its centre, on a
// side where the swing misses the shop; the way there keeps this far off it.
inline constexpr float AUTOPLAY_STANCE = 1.2f;
inline constexpr float AUTOPLAY_STANCE_PASS = 0.9f;
inline constexpr float AUTOPLAY_POST_DISTANCE = 2.6f;   // a post beside a generator: swings at soldiers there miss it
inline constexpr float AUTOPLAY_STUN_SAFETY = 0.4f;     // a generator is struck only this well inside its reach
// A soldiers' building this near is broken on the way to a generator's post
// (the boss, which follows the hero, takes longer to come than it takes).
inline constexpr float AUTOPLAY_SPAWNER_DETOUR = 9.0f;
// Farther than this from its post beside a generator, the hero walks there past
// the soldiers (the boss follows the hero there); nearer, it fights them.
inline constexpr float AUTOPLAY_POST_FAR = 3.0f;
// A bullet's line: its body and the hero's touch this far from it, and a little room more.
inline constexpr float AUTOPLAY_BULLET_KEEP_OFF = 1.1f;
inline constexpr float AUTOPLAY_STRAFE_BAND = 2.2f;     // bullets passing this near keep a strafing hero running
inline constexpr float AUTOPLAY_BULLET_SEEN = 6.0f;     // bullets this close and coming are dodged
// The gun has two uses. A boss best shot from afar (boss 6's shell and sphere)
// is shot from a post: its centre is hit from up to AUTOPLAY_GUN_POST_RANGE
// off, from no nearer than AUTOPLAY_GUN_CLOSEST (a shield hurts on touch), and
// the hero waits for a gun at AUTOPLAY_GUN_POST. A boss open for a while only
// (the crusher landed, the cube's shield down) gets the few bullets up close,
// once its edge is within AUTOPLAY_GUN_OPEN_BOSS_RANGE, where they all land.
inline constexpr float AUTOPLAY_GUN_POST_RANGE = 11.0f;
inline constexpr float AUTOPLAY_GUN_OPEN_BOSS_RANGE = 5.5f;
inline constexpr float AUTOPLAY_GUN_CLOSEST = 3.0f;
inline constexpr float AUTOPLAY_GUN_POST = 7.0f;
inline constexpr float AUTOPLAY_OUT_OF_REACH = 2.0f;  // kept beyond the reach of a boss's bullets (their body and the hero's counted)
// The hero shoots from its post and up to this much nearer; a boss come closer
// (one that chases the hero) is first walked away from.
inline constexpr float AUTOPLAY_GUN_SLACK = 1.0f;
inline constexpr float AUTOPLAY_AIM_TOUCH = 0.05f;  // a stick this light turns the hero on its post without walking off it
// A boss that follows the hero is never passed nearer than this on the way to
// a post (or than the hero stands now, when that is nearer), and a post keeps
// AUTOPLAY_EDGE_KEEP_OFF from the open ground's edge.
inline constexpr float AUTOPLAY_CHASER_KEEP_OFF = 6.0f;
inline constexpr float AUTOPLAY_EDGE_KEEP_OFF = 2.0f;
// A beam's shot: its body (1.1) and the hero's touch this far from its line, and a little room more.
inline constexpr float AUTOPLAY_BEAM_SHOT_KEEP_OFF = 1.8f;
// A boss's beam that streams shots along its line (the crusher's) is kept off
// by a shot's touch (its radius and the hero's) and this much room more: no
// wider, or the hero beside the boss's body never stands clear of it to swing
// (at a charge's width it kept out of reach for the whole beam, and struck
// the boss only as it rose again).
inline constexpr float AUTOPLAY_BEAM_ROOM = 0.3f;

// The half width the hero keeps from such a beam's line: shots of
// `shot_radius` (a damage sensor's) and a hero of `hero_radius`.
float Autoplay_Beam_Keep_Off(float shot_radius, float hero_radius);

// Below this share of its health the hero goes to the level's healing shop,
// when it can pay for a cure there, before anything else. A cure costs the
// same however hurt the hero is: the later, the more health it buys, as long
// as the hero lives to reach the shop.
inline constexpr float AUTOPLAY_HEAL_BELOW = 0.35f;
// The shop stands anywhere in the level, and a trip to it from a fight runs
// through the enemies, which follow the hero. So a hero whose loot pays for
// this cure and one more goes for one already below this share of its health
// between fights (no enemy within AUTOPLAY_ENGAGE_RANGE at the step before),
// and keeps going once on its way. In a fight it waits for the mark above:
// a cure bought half hurt beside the shop bought little health for its price,
// and the loot ran out before the quest's last level.
inline constexpr float AUTOPLAY_HEAL_SPARE_BELOW = 0.5f;

// Whether the hero should go and buy a cure now: hurt enough, the shop
// selling and the loot enough to pay (`loot` what it holds, `price` a cure's),
// the hero `in_a_fight` or not, and `going` there already at the step before.
// `cures_late`: where the loot's few cures are all the hero has for a long
// level (the master asteroids, some 860 enemies in one level, its shop never
// far on the small islands) every cure waits for the low mark, fight or not:
// bought half hurt between fights, two of its three cures bought some 120
// health each where at the mark they buy 160, and the hero fell in the last
// shower but one.
// `shop_distance`: how far the shop stands (or stood when the hero set out
// for it, on its way already). A hero with loot for two cures
// whose shop is farther than AUTOPLAY_HEAL_FAR goes below half health, in a
// fight or not, wherever cures come late too: the way there runs through
// whatever follows it, and in the asteroids a trip begun at the low mark,
// 36 units off through the rollerballs, ended in a fall with loot left for
// three cures.
inline constexpr float AUTOPLAY_HEAL_FAR = 20.0f;
bool Autoplay_Heal_Due(float health, float max_health, bool on_sale, int32_t loot, int32_t price, bool in_a_fight,
                       bool going, bool cures_late = false, float shop_distance = 0.0f);

// In the master quests each level's health is carried into the next, and a
// fall starts the quest again from its first level: a hero that left the
// castle's gatehouse half hurt reached the bailey with less every try (20 of
// 240 at the last). So there, with its level's goal met and only the way out
// left, a hero below half health with loot for a cure buys one before it
// leaves.
bool Autoplay_Cures_Before_Leaving(float health, float max_health, bool on_sale, int32_t loot, int32_t price);

// A trip to the healing shop that comes no AUTOPLAY_HEAL_HEADWAY nearer to it
// than it was for this many steps out of a fight (the hero held at a prop by
// the shop) is given up for the rest of the level: the hero plays on rather
// than stand there for good. Steps fighting on the way do not count: a trip
// held up by the enemies round the hero for 900 steps was given up, and the
// level lost, where going on had won it.
inline constexpr int32_t AUTOPLAY_HEAL_STALL_STEPS = 900;
inline constexpr float AUTOPLAY_HEAL_HEADWAY = 0.5f;

// Whether the trip is given up after `stalled_steps` steps without headway.
bool Autoplay_Heal_Trip_Given_Up(int32_t stalled_steps);

// On the way to a cure the hero passes the enemies round it by: a crowd
// follows it whatever it does. But one or two that follow it alone are
// struck where they meet it, while it still has AUTOPLAY_CURE_FIGHT_ABOVE of
// its health: a skeleton dog on its heels all the forty cells to the shop bit
// it 62 times, where felled at once it would have bitten it a few.
inline constexpr int32_t AUTOPLAY_CURE_FIGHT_MOST = 2;
inline constexpr float AUTOPLAY_CURE_FIGHT_ABOVE = 0.2f;

// Whether the hero on its way to a cure fights the `enemies_near` within
// AUTOPLAY_ENGAGE_RANGE first.
bool Autoplay_Cure_Trip_Fights(int32_t enemies_near, float health, float max_health);

// On the way to a cure the hero walks round the walls and gates it would
// break on the shortest way (a fort's walls, struck one after another while
// the soldiers round it wore a hurt hero down to nothing), where the way
// round is at most this many cells longer.
inline constexpr int32_t AUTOPLAY_CURE_ROUND_CELLS = 30;

// Whether the hero goes round on the way to a cure: `through` cells to it with
// the things to break open, `round` cells with them closed (-1: no way).
bool Autoplay_Cure_Goes_Round(int32_t through, int32_t round);

// Loot lying this near (coins dropped by the fallen, a chest, a pot) is worth
// the few steps aside on the way to the goal; farther loot is left.
inline constexpr float AUTOPLAY_LOOT_DETOUR = 7.0f;

// Whether the hero steps aside for a piece of loot (or a chest to break) at
// this distance, seen from where it stands or not.
bool Autoplay_Loot_Worth_A_Detour(float distance, bool in_sight);

// Whether the hero gathers a piece of loot lying on a world map (or a hub)
// before it walks on: only a quest's reward, which falls there as its stone
// is struck, often far from the stone (the map's centre), and is the pay for
// the quest (a few pieces of 250), wherever it lies. `given_up`: the hero has
// gone for it too long already (out of reach after all).
bool Autoplay_Gathers_On_The_Map(bool quest_reward, bool given_up);

// A caged prisoner. Its cage waits until the hero comes in sight of it; then
// its clock runs (some five seconds) and only swings landing one after another
// break it before it shuts for good. A running clock comes before everything
// else in the level: loot waits, enemies on the way are run past. A waiting
// cage is the level's first goal after loot near by, for
// AUTOPLAY_CAGE_STEPS steps (fights aside) at most: one nobody can reach is
// left, and the level goes on.
inline constexpr int32_t AUTOPLAY_CAGE_STEPS = 3600;
inline constexpr float AUTOPLAY_CAGE_DASH = 3.0f;  // a cage on the clock farther than this is dashed to

enum Autoplay_Cage_Call {
    AUTOPLAY_CAGE_LEAVE,  // broken, shut, or sought too long: no goal
    AUTOPLAY_CAGE_GO,     // the goal after loot near by
    AUTOPLAY_CAGE_RUSH,   // before loot and enemies, swinging without a pause
};

// What the hero makes of a cage in `state` (0 waiting, 1 its clock running,
// 2 broken or shut) after `steps_spent` steps going for it in this level.
Autoplay_Cage_Call Autoplay_Cage_Call_For(int32_t state, int32_t steps_spent);

// A hero that pushes its stick and does not move is stuck against something on
// its way (a prop the ground calls open): after AUTOPLAY_STUCK_STEPS the cell
// ahead is closed to the way. Swinging at a body in reach (a gate, a cage) it
// stands still on purpose: only swings for AUTOPLAY_STRIKE_STEPS without the
// body breaking count as stuck (a gate just broken was closed for good, and
// the cage behind it shut while the hero went round).
inline constexpr int32_t AUTOPLAY_STUCK_STEPS = 40;
inline constexpr int32_t AUTOPLAY_STRIKE_STEPS = 600;

// Whether a hero still for `still_steps` steps, pushing its stick, is stuck.
bool Autoplay_Stuck(int32_t still_steps, bool striking);

// A hero walking to its goal (no fight, no swing) that stays within
// AUTOPLAY_HEADWAY of one point for AUTOPLAY_NO_HEADWAY_STEPS is stuck as
// well: pushed to and fro at a wall's corner between two cells of the way it
// was never still, and stood there for the rest of the level.
inline constexpr float AUTOPLAY_HEADWAY = 1.0f;
inline constexpr int32_t AUTOPLAY_NO_HEADWAY_STEPS = 600;

// Whether a hero walking to its goal with no headway for `steps` steps is stuck.
bool Autoplay_No_Headway(int32_t steps);

// Whether the headway clock starts again at this step: the hero came farther
// than AUTOPLAY_HEADWAY from where it last made headway (`moved`), stands by
// choice (not `moving`), swings at an enemy or a body in reach (only a swing
// counts: beside a shop a hero that stepped off an archer instead of striking
// it, and walked back to it, stood there for the rest of the level), or
// fights a boss. An enemy merely near does not count: an archer two cells off behind a
// wall's corner, seen at one step and hidden at the next, kept the clock at 0
// while the hero jiggled on one spot for the rest of the level.
bool Autoplay_Headway_Restarts(float moved, bool moving, bool enemy_in_reach, bool striking, bool boss_fight);

// Whether the hero forgets the cells it found blocked (see Autoplay_Stuck):
// when the way to the goal is shut with them (`way_with_them` false) and open
// over the ground without them. Found blocked while a crowd pressed the hero,
// they closed every cell round it, and it walked straight at the goal, against
// a wall, for the rest of the level.
bool Autoplay_Forgets_Blocked_Cells(bool way_with_them, bool way_without_them);

// The steps the hero has stood still pushing its stick, `before` at the last
// step: one more while it pushes and does not move (`pushing_still`), none
// again while an enemy stands in a swing's reach. A hero swinging at an enemy
// or pressed among a crowd is held by bodies that walk away: counted as
// stuck, it closed the ground round it cell by cell (the master castle's
// court, among the skeletons the mages call) until no way was left.
int32_t Autoplay_Still_Steps(int32_t before, bool pushing_still, bool enemy_in_reach);

// Whether a body with these damage resistance flags (a bit per Damage_Type)
// breaks under the hero's strongest swing (a Damage_Type; negative when the
// hero's weapon is not known: then any swing the body does not resist will
// do). A body that stands against that swing is a wall like any other, how
// ever long the hero swings at it (a castle wall before the crystal club).
bool Autoplay_Swing_Breaks(uint32_t resistance_flags, int32_t strongest_swing);

// An enemy in a swing's reach that takes no harm from this many steps of
// swings (one shut in behind a fort's wall, met across it) is left for the
// rest of the level: swung at, it would hold the hero there for good.
inline constexpr int32_t AUTOPLAY_SWING_IN_VAIN_STEPS = 600;

// Whether the hero gives up an enemy it has had in reach for `steps_in_reach`
// steps running, its health `health_then` when they began and `health_now`.
bool Autoplay_Swings_In_Vain(int32_t steps_in_reach, float health_then, float health_now);

// A rollerball that has taken its aim (state 1, preparing) rolls straight
// along that line (state 2) with its damage on it, a blow that stuns: how far
// on from where it stands it still rolls with its damage (`timer` the time in
// its state, `speed` and `roll_time` its roll's, the damage gone `damage_off`
// before the roll's end); -1 while it has no aim or its damage is gone.
float Autoplay_Roll_Reach(int32_t state, float timer, float speed, float roll_time, float damage_off);

// A ninja that has teleported beside the hero and turned to it (state 3,
// winding up) dashes straight along that line (state 4), its blow carried on
// its body: how far on from where it stands the dash still runs (`timer` the
// time in its state, `speed` and `run_time` the dash's); -1 in any other
// state or once the run is over. Its row of marks on the ground fades before
// the dash sets off, so the lane is read from the ninja itself.
float Autoplay_Dash_Reach(int32_t state, float timer, float speed, float run_time);

// Where a lobbed shell comes down: from `at` (its height in z) moving at
// `velocity` over the ground and `vertical_speed` upwards, pulled by `gravity`
// (negative), onto ground of height `ground`. False for a shell that never
// comes that low. The robo bombers' shells leave no mark on the ground: a
// player sees them fly and steps out from under them.
bool Autoplay_Lob_Landing(glm::vec3 at, glm::vec2 velocity, float vertical_speed, float gravity, float ground,
                          glm::vec2* landing);

// Whether the hero goes for an enemy this far off (by the edge of its body),
// a rollerball among the robots (`rolls`) or any other. Such a rollerball is
// struck only in a swing's reach: walked at, it rolls off and back, and a hero
// that follows it never gets on to its goal.
bool Autoplay_Goes_For(float distance, bool rolls);

// Whether a rollerball in `state` (0 coming or waiting, 1 taking aim, 2
// rolling, 3 stopped after a roll) is struck only in reach. Among the
// robots, always. In the master asteroids, where the showers rain them by
// the dozen, only while it aims or rolls: one coming, waiting for its roll or
// stopped after it is slow or still long enough to be walked at and felled,
// and the next shower waits for it to fall.
bool Autoplay_Struck_Only_In_Reach(int32_t state, bool among_robots);

// Whether the hero hunts down an enemy in a level won by its last enemy or by
// its script: one struck only in reach (`kept_off`) only when no other is
// left (`others_left` false): it comes to the hero by itself.
bool Autoplay_Hunts(bool kept_off, bool others_left);

// A level not ended in this many steps ends the run (ten minutes of game
// time): a hero that finds no way to its end would try for ever. A level won
// when its script has sent its last enemies (the master asteroids) is given
// AUTOPLAY_SCRIPTED_LEVEL_STEPS (an hour): its showers each wait for the
// islands to thin out (the first lets each group down only once no enemy
// stands), so it lasts as long as its some 860 enemies take to fell: a hero
// that keeps out of the rollerballs' rolls took some 26000 steps over the
// first shower's 85 and some 40000 more over the next 460. (Fighting through
// the rolls it felled twice as fast, but took some 0.04 harm a step, more
// than its health and three cures hold.) Keeping out of the ninjas' dashes
// and the bombers' shells as well, the hero won it in some 143000 steps.
inline constexpr int32_t AUTOPLAY_LEVEL_STEPS = 36000;
inline constexpr int32_t AUTOPLAY_SCRIPTED_LEVEL_STEPS = 216000;

// The steps a level may take before the run ends.
int32_t Autoplay_Level_Step_Limit(bool won_by_script);

// A captain this near is struck before the soldiers round it: they keep
// coming while it stands, and the level's goal is the captain.
inline constexpr float AUTOPLAY_CAPTAIN_FIRST = 8.0f;

// Whether the hero goes through the soldiers to a captain at this distance.
// Where they never thin out (the master quests' mages call skeleton after
// skeleton, and a hero that fought them where it met them spent every cure
// in the castle's outer court), it goes for the captain from any distance,
// and its army meets the soldiers on the way.
bool Autoplay_Captain_First(float distance, bool soldiers_keep_coming);

// A skeleton mage raises a band of skeletons round the hero from this far off,
// and raises it again as soon as it falls: in the third world's crypts the
// hero that fought the band met a new one for as long as it lived. A mage
// this near and in sight is struck before the skeletons round the hero (the
// mage backs off from a hero nearer than 8, and a blow throws it back: the
// hero dashes after it and swings without a pause, as at a cage on the clock).
inline constexpr float AUTOPLAY_SUMMONER_FIRST = 10.0f;

// Whether the hero goes through the crowd to a mage at this distance, seen
// from where it stands or not.
bool Autoplay_Summoner_First(float distance, bool in_sight);

// Where the mages are struck before the bands they raise (Autoplay_Summoner_First):
// - the second world, every quest of which has them: in its fourth quest a
//   hero that fought the bands where it met them felled some 290 skeletons in
//   the last level and spent ten cures there, lost it, and then fell three
//   times in the quest's first level among a mage's bands (the mage three
//   steps off) with no loot left for a cure;
// - the third world's crypts;
// - the master asteroids (thirty mages in their last shower but one);
// - the battlefields' last level, whose ten mages stand in the fort on the
//   way to its captains and raised bands round the hero all the way there
//   (most of the harm that felled it: some 400 of the skeletons' blows).
// The master castle's mages are met on the way to its captains, where the
// captain comes first from any distance (Autoplay_Captain_First); the other
// worlds have no mages.
bool Autoplay_Mages_Before_Their_Bands(World_Config_Id world, bool master_asteroids, bool battlefields_last_level);

// Whether a swing from `hero` at `at` would strike the shop at `shop` (and so
// buy from it), with AUTOPLAY_SWING_SLACK to spare.
bool Autoplay_Swing_Meets_Shop(glm::vec2 hero, glm::vec2 at, glm::vec2 shop);

// Where the hero stands to strike a still body at `target` beside a shop (a
// tree in the way, a cage): of sixteen points AUTOPLAY_STANCE round it, on open
// `ground` (null for any), those whose swing misses the shop and whose
// straight way from `hero` runs over open ground and keeps AUTOPLAY_STANCE_PASS
// off the body (or as far as a hero pressed against it stands); the nearest of
// them. False for none.
bool Autoplay_Stance_Off_Shop(const Cell_Mask* ground, glm::vec2 hero, glm::vec2 target, glm::vec2 shop,
                              glm::vec2* stance);

// How much farther from its centre than a small one a body of this radius is
// struck, engaged and counted near.
float Autoplay_Body_Margin(float enemy_radius);

// The gate (or other body to break) the hero strikes on its way `way` (unit
// length) among `count` at `at`: the nearest one within a swing's reach (and a
// little) that lies ahead rather than aside or behind; -1 for none. The
// nearest, not the first found: a hero pressed between two gates of a row
// could not come nearer to a farther one of them.
int32_t Autoplay_Gate_On_The_Way(const glm::vec2* at, int32_t count, glm::vec2 hero, glm::vec2 way);

// A gate that stands against every swing of the hero's weapon but not against
// the blast of the grenades in its hand (a castle's gate before the crystal
// club) is blown open: the hero throws from a post on its way to the gate,
// between AUTOPLAY_THROW_NEAREST and AUTOPLAY_THROW_FARTHEST from it. A
// grenade thrown from a stand lands about 3.5 ahead and bursts there, 1.1
// round, well clear of the thrower.
inline constexpr float AUTOPLAY_THROW_NEAREST = 3.0f;
inline constexpr float AUTOPLAY_THROW_POST = 3.6f;
inline constexpr float AUTOPLAY_THROW_FARTHEST = 4.4f;
// The way's next cells looked along for such a gate: it is seen before the
// hero comes nearer than the post.
inline constexpr int32_t AUTOPLAY_BLAST_LOOKAHEAD = 8;

// The gate among `count` at `gates` whose cell comes first on the way ahead
// (`way`, the next `cells` cells of the path, nearest first), and in `*at` the
// way's index of its cell; -1 for none (only gates on the way are blown open,
// not the one beside it in the same wall).
int32_t Autoplay_Gate_To_Blast(const glm::vec2* gates, int32_t count, const glm::ivec2* way, int32_t cells, int32_t* at);

// Where the hero throws at the gate at `gate`, whose cell is `way[at]`:
// AUTOPLAY_THROW_POST out from the gate towards the way's last cell before it
// that lies at least that far off, or, with no such cell (the hero nearer
// already, the way turning just before the gate), towards the hero.
glm::vec2 Autoplay_Throw_Post(const glm::ivec2* way, int32_t at, glm::vec2 gate, glm::vec2 hero);

// Whether the hero steps aside for a gun lying in the level (a fleeing
// thief's, a captain's): only where a gate waits for its grenades, with
// fewer in hand than a gun holds, and as near as loot worth a detour.
bool Autoplay_Gun_Worth_A_Detour(float distance, bool in_sight, bool gate_to_blast, int32_t bullets, int32_t full);

// Whether the hero walks straight at an enemy out of reach: the ground it
// would cross on the way (up to a swing's reach of the body's edge, its own
// cell left out) is open all along in `ground`. One across a wall's corner or
// a rock is left for the path to reach: walked at, it only presses the hero
// into the corner.
bool Autoplay_Walks_Straight_To(const Cell_Mask& ground, glm::vec2 hero, glm::vec2 enemy, float enemy_radius);

// Whether the gun is fired now, and the world direction to aim it, while
// bullets are left: at the shot of a post (`has_shot`) between its nearest and
// AUTOPLAY_GUN_POST_RANGE, else at an open boss whose edge is in
// AUTOPLAY_GUN_OPEN_BOSS_RANGE.
bool Autoplay_Gun_Aim(const Autoplay_View& view, glm::vec2* direction);

// Whether the full rage meter is spent now: on the open boss once the hero is
// at it in a fight of windows, else on any enemy near by.
bool Autoplay_Rage_Now(const Autoplay_View& view);

// The control record of one step. The stick is in screen space, as the devices give it.
Player_Control_State Decide_Autoplay(const Autoplay_View& view);

// Whether the hero stands in a warning (with the margin it keeps from one).
bool Autoplay_In_A_Warning(const Autoplay_View& view);

// Where the rolls never cease (the master asteroids: a dozen balls aiming at
// the hero at once, each roll a blow that stuns for the next) the sum of the
// ways out of each lane led as often into the next one: nine rolls in a row
// found the hero stunned among twenty lanes. There, in any warning, and
// wherever the plain way out runs into a wall, the hero looks round
// instead: of AUTOPLAY_ESCAPE_WAYS ways out, over open `ground`, the one whose
// point AUTOPLAY_ESCAPE_DISTANCE off (about a dash's length) lies in the
// fewest lanes and warnings, then whose point half-way does, then nearest the
// plain way out `away`. A way that does no better than `away` leaves it be.
inline constexpr int32_t AUTOPLAY_ESCAPE_WAYS = 16;
inline constexpr float AUTOPLAY_ESCAPE_DISTANCE = 3.0f;

// How many of the view's lanes and warnings a hero at `at` would stand in
// (with the room it keeps from each).
int32_t Autoplay_Dangers_At(const Autoplay_View& view, glm::vec2 at);

// The way out of the lanes and warnings round the hero (unit length), from
// the plain way out `away` (unit length).
glm::vec2 Autoplay_Escape_Way(const Autoplay_View& view, glm::vec2 away);

// Whether the way from `from` along `way` (unit length) runs over open
// `ground` (any ground when null) for `distance`, its points every half unit.
bool Autoplay_Way_Open(const Cell_Mask* ground, glm::vec2 from, glm::vec2 way, float distance);

// A rollerball stands still for the most part of a second while it takes
// its aim, and the asteroids' showers rain them by the dozen: a hero that
// left every lane as soon as it was aimed felled one in four seconds, and
// the showers, each waiting for the islands to thin out, wore it down for
// forty minutes, the shockblobs round it chipping at it all the while. A
// ball aiming at the hero from a swing's reach is struck there instead, the
// swings asked for at every step, and so, where the lanes never cease
// (`dash_out_of_lanes`), is any other enemy in reach, for as long as no lane
// the hero stands in can bring its damage sooner than this (a dash out of
// it takes about as long) and no warning has it.
inline constexpr float AUTOPLAY_LANE_LEAVE_TIME = 0.3f;

// Whether the hero strikes where it stands among the lanes, and at what
// (`*target`): the aiming ball of the view first, else the enemy in reach.
bool Autoplay_Strikes_Among_Lanes(const Autoplay_View& view, glm::vec2* target);

// A world direction turned into the stick direction that moves the hero that way
// (the camera looks at the ground diagonally).
glm::vec2 Autoplay_Stick_For(glm::vec2 world_direction);

// A boss fight as the autopilot sees it: whether the boss still waits for the
// hero, whether a swing can hurt it now, and the generators that stun it.
struct Autoplay_Boss_View {
    bool present = false;
    int32_t state = -1;        // its own state number (for the log)
    bool waiting = false;      // the hero has not stepped into its start area yet
    bool has_trigger = false;  // that area's centre is known
    glm::vec2 trigger{0.0f, 0.0f};
    bool vulnerable = true;    // a swing can hurt it now (no shield, on the ground, not hovering)
    // It can be hurt only for a while now and then (between its runs of jumps,
    // landed from its hover): then it comes before the soldiers it brings.
    bool open_briefly = false;
    // Its soldiers come to the hero between its windows: the hero waits for
    // them (and the next window) rather than hunting them (the crusher's).
    bool wait_between_windows = false;
    // Above 0: it is about to crash down where it hovers; the hero waits this
    // far off, out of the blow, to be at it as soon as it lands.
    float stand_off = 0.0f;
    glm::vec3 at{0.0f, 0.0f, 0.0f};  // its height counts for the generators' reach
    float radius = 0.0f;             // its body
    // Above 0: an idle generator struck while the boss is this close to it (in
    // three dimensions) brings the boss down.
    float stun_reach = 0.0f;
    // The buildings that keep sending its soldiers, and their bodies' radius:
    // while no generator can bring the boss down, the hero breaks the nearest.
    glm::vec2 spawners[AUTOPLAY_BOSS_SPAWNER_CAPACITY];
    // Which of them send archers: a hale hero breaks those first, however far
    // (see Decide_Boss_Goal).
    bool spawner_archers[AUTOPLAY_BOSS_SPAWNER_CAPACITY] = {};
    int32_t spawner_count = 0;
    float spawner_radius = 0.0f;
    // A generator struck now brings it down; false while it rises or changes
    // (the strike would be spent for nothing): the hero only waits at its post.
    bool stun_ready = true;
    // The generators hold up the boss's shield instead: while one stands it is
    // struck, whatever else comes near.
    bool generators_shield = false;
    glm::vec3 generators[AUTOPLAY_BOSS_GENERATOR_CAPACITY];
    int32_t generator_count = 0;
    // It is best shot from afar, its shield and itself (its shell hurts on
    // touch); whether the hero carries a loaded gun, and a gun lying in the
    // arena to pick up.
    bool fought_with_gun = false;
    // The hero has more than half its health: a bullet or two for a gun is
    // worth it, and a spawner in its crowd of soldiers.
    bool hero_hale = true;
    // Above 0: how far from it the hero shoots (beyond its bullets, inside
    // its rings of meteorites), else AUTOPLAY_GUN_POST.
    float gun_post = 0.0f;
    bool hero_armed = false;
    // It follows the hero (boss 6 in its last stage): the post is chosen round
    // it so that the way there keeps off it (AUTOPLAY_CHASER_KEEP_OFF), and
    // away from the level's edge, where the hero would be caught.
    bool chases = false;
    // Open, it is struck even with a loaded gun in hand (boss 6's sphere on the
    // ground: a swing hurts it more than the gun, whose bullets its next shell
    // needs).
    bool strike_when_open = false;
    // The level's open ground: a post is kept on it, in open sight of the boss
    // (not behind the arena's wall, not out of the level); null for any ground.
    const Cell_Mask* ground = nullptr;
    bool has_pickup = false;
    glm::vec2 pickup{0.0f, 0.0f};
};

enum Autoplay_Boss_Goal_Kind {
    AUTOPLAY_BOSS_GOAL_NONE,     // play as everywhere else
    AUTOPLAY_BOSS_GOAL_TRIGGER,  // walk into the boss's start area
    AUTOPLAY_BOSS_GOAL_STRIKE,   // strike the generator at `at` now
    AUTOPLAY_BOSS_GOAL_POST,     // wait at `at` beside a generator for the boss to come near
    AUTOPLAY_BOSS_GOAL_FIGHT,    // strike the boss at `at` while it is open, before its guards
    AUTOPLAY_BOSS_GOAL_PICK_UP,  // walk over the gun lying at `at`
    AUTOPLAY_BOSS_GOAL_SHOOT,    // stand at `at` and shoot at `shot` (the boss or its shield)
};

struct Autoplay_Boss_Goal {
    Autoplay_Boss_Goal_Kind kind = AUTOPLAY_BOSS_GOAL_NONE;
    glm::vec2 at{0.0f, 0.0f};
    float radius = 0.0f;  // the body struck
    // No swing can hurt the boss now: it is neither chased nor struck, and the
    // hero deals with what shields it instead.
    bool leave_boss = false;
    // The hero heads there before fighting the soldiers round it (the boss's
    // time there is short).
    bool first = false;
    bool hurry = false;  // and leaves warnings on the way towards it (see Autoplay_View::goal_hurries)
    bool brave_bullets = false;  // and runs through bullets' lines (see Autoplay_View::goal_braves_bullets)
    glm::vec2 shot{0.0f, 0.0f};  // AUTOPLAY_BOSS_GOAL_SHOOT: what the gun aims at
    float shot_nearest = AUTOPLAY_GUN_CLOSEST;  // and from no nearer than this
};

// Whether the hero breaks a spirit dispenser in a boss's arena now: minions of
// its army are down and the spirit it holds cannot call one back (`cost` a call).
bool Autoplay_Wants_Spirit(int32_t owned, int32_t standing, int32_t spirit, int32_t cost);

// Out of a boss's arena (the master quests' last levels have a dispenser
// too), one this far off at most is worth the way there and back through the
// level's soldiers.
inline constexpr float AUTOPLAY_DISPENSER_DETOUR = 12.0f;

// Whether the hero goes to break a spirit dispenser this far off (by the way
// to it), in a boss's arena or elsewhere.
bool Autoplay_Dispenser_Worth_The_Way(float distance, bool in_boss_arena);

// Whether the hero waits where it stands for the boss's next window (the
// crusher hovering between its landings), fighting only the soldiers that come
// to it, rather than hunting them through the arena.
bool Autoplay_Waits_For_Window(const Autoplay_Boss_View& boss);

// What a player does about the boss of the level.
Autoplay_Boss_Goal Decide_Boss_Goal(const Autoplay_Boss_View& boss, glm::vec2 hero);

// Where the hero waits for the next window of a boss that lands on one of
// its generators (the crusher): amid the `count` standing at `generators`,
// whichever it picks is reached soonest on the whole. `hero` for none.
glm::vec2 Autoplay_Window_Post(const glm::vec3* generators, int32_t count, glm::vec2 hero);

// Whether the warning at `warning` marked the landing of the boss standing on
// it now, open between its jumps: it has landed, and nothing more falls there
// while the warning fades.
bool Autoplay_Landing_Spent(const Autoplay_Boss_View& boss, glm::vec2 warning);

// The way through a level's walkable cells: a distance field from the goal cell,
// built again when the goal moves to another cell or the walls change.
struct Autoplay_Path {
    glm::ivec2 size{0, 0};
    glm::ivec2 goal_cell{-1, -1};
    std::vector<int32_t> distance;  // steps to the goal; -1 where it cannot be reached

    // `walkable`: the level's walkable mask; cells outside `size` are walls.
    void Build(const Cell_Mask& walkable, glm::ivec2 level_size, glm::ivec2 goal);
    // The point to head for from `from`: the centre of the neighbouring cell
    // nearer the goal (no corner cut past a wall), or the goal itself when the
    // hero shares its cell or no cell leads there.
    glm::vec2 Next_Point(glm::vec2 from, glm::vec2 goal) const;
    int32_t Distance_At(glm::ivec2 cell) const;
};

// How the hero leaves the hub for a plan entry.
enum Autoplay_Way {
    AUTOPLAY_WAY_JUMP,    // the level tools' jump (no portal named)
    AUTOPLAY_WAY_BUTTON,  // a portal button (Portal_Button_Config)
    AUTOPLAY_WAY_QUEST,   // the entry's quest stone (a world's quest or a master quest)
    AUTOPLAY_WAY_BOSS,    // the boss portal of the world hub
    AUTOPLAY_WAY_FINAL,   // the final boss portal
    AUTOPLAY_WAY_SHEEP,   // the sheep grazing there, slain until the way to the great sheep opens
};

// One level of the plan: the level to play and, when the level before it is a
// hub, the portal that leads there (else a level jump takes the hero). A hub
// level in the plan is only a stop on the way: reaching it plays it.
struct Autoplay_Plan_Entry {
    int32_t sequence = -1;
    int32_t level_index = 0;
    std::string via_button;  // the name after "via", empty for a level jump
    int32_t via_button_id = -1;  // Portal_Button_Config id for AUTOPLAY_WAY_BUTTON
    int32_t way = AUTOPLAY_WAY_JUMP;
    int32_t line = 0;
    // Errands in the hubs on the way, before the hero leaves for this level:
    // shops to buy from (Shop_Config ids, in order) and whether to spend spirit
    // on bringing the minions back first.
    std::vector<int32_t> shops;
    bool call_minions = false;
    // Whom to talk to on the way (Storyteller_Config id, -1 for nobody): the
    // hero swings at that storyteller until one conversation with it has ended.
    int32_t talk_to = -1;
};

struct Autoplay_Plan {
    std::vector<Autoplay_Plan_Entry> levels;
    std::vector<std::string> menu_lines;  // the input script's page-form lines for the menus
    bool pause_to_title = false;  // after each level played, pause and leave to the title, then continue
    bool repeat = false;          // start the plan again once it is done (the soak)
};

// After a fall, a hero that finds no way on from here to the level it lost
// (boss 5 lies behind the cosmos chamber's final portal and Frogsy's lair,
// but the death room leads back to the chamber) goes back along the plan to
// the nearest stop on the way before that level whose own way stands here.
// `stops[i]`: plan entry i is a stop on the way (a hub); `ways_here[i]`: its
// way stands here. Returns the entry to go on with, `next` itself when none
// is found.
size_t Autoplay_Way_Back(const std::vector<bool>& stops, const std::vector<bool>& ways_here, size_t next);

// Back after a fall, a way may also lead past the stops before the level
// lost (once Frogsy has spoken, the final portal leads straight to boss 5):
// when the level reached is the entry after a run of stops from `next`, the
// plan goes on from it. `stops[i]` as above; `reached[i]`: entry i names the
// level reached. Returns that entry, else `next`.
size_t Autoplay_Way_Past_Stops(const std::vector<bool>& stops, const std::vector<bool>& reached, size_t next);

// Reads the plan's text: "play <sequence>:<index> [via <button>|quest|boss|final|sheep]",
// "shop <shop>", "minions", "talk <storyteller>", "menu <input script line>",
// "pause_to_title", "repeat"; '#' lines and blank lines are skipped. "shop",
// "minions" and "talk" are errands for the levels on the way to the next "play"
// line. `sequence_of` names a sequence by its name or number (-1 for none),
// `button_of` a portal button, `shop_of` a shop and `storyteller_of` a
// storyteller (-1 for none; without `shop_of` or `storyteller_of` none is
// known). Lines not understood are logged and skipped.
Autoplay_Plan Parse_Autoplay_Plan(const std::string& text, int32_t (*sequence_of)(const std::string&),
                                  int32_t (*button_of)(const std::string&),
                                  int32_t (*shop_of)(const std::string&) = nullptr,
                                  int32_t (*storyteller_of)(const std::string&) = nullptr);
