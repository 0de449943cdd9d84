#include "app/main_loop.h"

#include "app/app_test_support.h"

#include <vector>

namespace {

struct Segment {
    double frame_time;
    int frames;
};

// Frame-time sequences, the target rate each ends on and how many times the
// target changed on the way.
TEST(Target_Rate, FollowsTheSmoothedFrameTimeAfterHalfASecondOfMismatch) {
    struct Case {
        const char* name;
        Segment segments[3];
        int segment_count;
        int target;
        int changes;
    };
    const Case cases[] = {
        {"steady 60 Hz", {{1.0 / 60.0, 600}}, 1, 60, 0},
        {"30 Hz for 0.48 s is not enough", {{0.03, 16}}, 1, 60, 0},
        {"30 Hz for 0.51 s changes once", {{0.03, 17}}, 1, 36, 1},
        {"a frame agreeing with the new target ends the mismatch", {{0.03, 19}}, 1, 36, 1},
        {"settles on 33 Hz", {{0.03, 300}}, 1, 33, 3},
        {"settles on 30 Hz", {{1.0 / 30.0, 300}}, 1, 30, 2},
        {"25 Hz for 0.48 s", {{0.04, 12}}, 1, 60, 0},
        {"25 Hz for 0.52 s", {{0.04, 13}}, 1, 29, 1},
        {"settles on 144 Hz", {{1.0 / 144.0, 600}}, 1, 144, 1},
        {"never above 300", {{0.001, 300}}, 1, 300, 1},
        {"never below 20", {{1.0, 300}}, 1, 20, 4},
        {"one stall of two seconds", {{1.0 / 60.0, 60}, {2.0, 1}, {1.0 / 60.0, 10}}, 3, 60, 0},
    };
    for (const Case& c : cases) {
        Log_Capture log;
        Target_Rate_State state;
        int changes = 0;
        float step = 0.0f;
        for (int s = 0; s < c.segment_count; ++s) {
            for (int f = 0; f < c.segments[s].frames; ++f) {
                const int before = state.target_rate;
                step = Target_Rate_Update(state, c.segments[s].frame_time);
                if (state.target_rate != before) ++changes;
            }
        }
        EXPECT_EQ(state.target_rate, c.target) << c.name;
        EXPECT_EQ(changes, c.changes) << c.name;
        EXPECT_EQ(log.Count("Changed target refresh rate from"), c.changes) << c.name;
        EXPECT_FLOAT_EQ(step, 1.0f / float(c.target)) << c.name;
    }
}

// A machine whose frame time keeps wandering: after each change the new target
// must disagree for another half second, so it moves (and logs) at most twice a
// second instead of on every frame.
TEST(Target_Rate, AWanderingFrameTimeMovesTheTargetAtMostEveryHalfSecond) {
    Log_Capture log;
    Target_Rate_State state;
    double clock = 0.0, last_change = -1.0;
    int changes = 0;
    for (int f = 0; f < 1200; ++f) {
        const double frame_time = 1.0 / 60.0 + (1.0 / 30.0 - 1.0 / 60.0) * (f % 600) / 600.0;  // 60 Hz down to 30, twice
        clock += frame_time;
        const int before = state.target_rate;
        Target_Rate_Update(state, frame_time);
        if (state.target_rate == before) continue;
        ++changes;
        if (last_change >= 0.0) {
            EXPECT_GT(clock - last_change, 0.5) << "frame " << f;
        }
        last_change = clock;
    }
    EXPECT_GT(changes, 4);
    EXPECT_LE(changes, int(clock / 0.5));
    EXPECT_EQ(log.Count("Changed target refresh rate from"), changes);
}

TEST(Target_Rate, ChangeIsLoggedWithOldAndNewRate) {
    Log_Capture log;
    Target_Rate_State state;
    for (int f = 0; f < 17; ++f) Target_Rate_Update(state, 0.03);
    EXPECT_EQ(log.Count("Changed target refresh rate from 60 to 36"), 1);
}

TEST(Target_Rate, AStallMovesTheSmoothedTimeByAtMostAClampedStep) {
    Target_Rate_State state;
    Target_Rate_Update(state, 2.0);
    EXPECT_NEAR(state.smoothed_frame_time, 1.0f / 60.0f + (0.05f - 1.0f / 60.0f) * 0.1f, 1e-7f);
    EXPECT_FLOAT_EQ(state.mismatch_time, 0.05f);
    EXPECT_EQ(state.target_rate, 60);
}

TEST(Target_Rate, AnAgreeingFrameClearsTheMismatch) {
    Target_Rate_State state;
    state.mismatch_time = 0.45f;
    Target_Rate_Update(state, 1.0 / 60.0);
    EXPECT_EQ(state.mismatch_time, 0.0f);
    for (int f = 0; f < 3; ++f) Target_Rate_Update(state, 0.03);
    EXPECT_EQ(state.target_rate, 60);
}

}  // namespace

namespace {

// A loop on a made-up clock: each frame works for its time, then sleeps what the
// pacer says, overrunning each sleep by `overrun`; the target rate is fed the
// start-to-start times, as the main loop's timer measures them.
struct Paced_Run {
    std::vector<double> frame_times;
    Target_Rate_State rate;
    int changes = 0;
    int waits = 0;
};

Paced_Run Run_Paced(double period, const std::vector<double>& work, double overrun) {
    Paced_Run run;
    Frame_Pacer pacer;
    pacer.period = period;
    double now = 0.0;
    for (double w : work) {
        const double start = now;
        now += w;
        const double wait = Frame_Pacer_Wait(pacer, now);
        EXPECT_GE(wait, 0.0);
        EXPECT_LE(wait, period);
        if (wait > 0.0) {
            now += wait + overrun;
            ++run.waits;
        }
        run.frame_times.push_back(now - start);
        const int before = run.rate.target_rate;
        Target_Rate_Update(run.rate, now - start);
        if (run.rate.target_rate != before) ++run.changes;
    }
    return run;
}

double Mean(const std::vector<double>& v, size_t from) {
    double sum = 0.0;
    for (size_t i = from; i < v.size(); ++i) sum += v[i];
    return sum / double(v.size() - from);
}

TEST(Frame_Pacer, Frames_Last_One_Period_And_The_Target_Settles_On_The_Paced_Rate) {
    struct Case {
        const char* name;
        double rate;  // 0: not paced
        double work, overrun;
        double mean_frame_time;
        int target;
        int changes;
    };
    const Case cases[] = {
        {"quick frames at 60", 60.0, 0.002, 0.0, 1.0 / 60.0, 60, 0},
        {"quick frames, every sleep 1.5 ms late", 60.0, 0.002, 0.0015, 1.0 / 60.0, 60, 0},
        {"frames slower than the period are not held back", 60.0, 0.025, 0.0, 0.025, 40, 2},
        {"held to 8 a second: the game steps at its slowest", 8.0, 0.005, 0.0, 0.125, 20, 4},
        {"not paced: as fast as drawn", 0.0, 0.002, 0.0, 0.002, 300, 1},
    };
    for (const Case& c : cases) {
        Log_Capture log;
        const Paced_Run run = Run_Paced(c.rate > 0.0 ? 1.0 / c.rate : 0.0, std::vector<double>(600, c.work), c.overrun);
        // After the first frame, which starts the count. An overrun is made up
        // by the next sleep, so only the mean holds to the period.
        EXPECT_NEAR(Mean(run.frame_times, 1), c.mean_frame_time, 1e-5) << c.name;
        EXPECT_EQ(run.rate.target_rate, c.target) << c.name;
        EXPECT_EQ(run.changes, c.changes) << c.name;
        EXPECT_EQ(run.waits > 0, c.work < c.mean_frame_time) << c.name;
    }
}

TEST(Frame_Pacer, A_Late_Frame_Is_Not_Made_Up_For_By_Hurrying_The_Next) {
    std::vector<double> work(20, 0.002);
    work[10] = 0.1;  // a stall
    const Paced_Run run = Run_Paced(1.0 / 60.0, work, 0.0);
    EXPECT_NEAR(run.frame_times[10], 0.1, 1e-9);  // no sleep after it
    for (size_t f = 11; f < work.size(); ++f) EXPECT_NEAR(run.frame_times[f], 1.0 / 60.0, 1e-9) << "frame " << f;
    EXPECT_EQ(run.frame_times[0], 0.002);  // the first frame only starts the count
}

}  // namespace
