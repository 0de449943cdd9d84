// What a menu frame costs, without drawing: Update and Animate of the main menu
// against an empty menu page over the same layout and font (goal: at most 3x),
// and of the licence page showing the longest page of the shipped licence texts
// (goal: at most 4x). Heap allocations per frame once the page has settled are
// counted too (goal for the main menu: 0). Run from the build folder, which
// holds the layout and the licence texts.
#include "menu_test_support.h"

#include <cstdio>
#include "game/ui/license_page.h"
#include "game/ui/main_menu_page.h"
#include "game/ui/menu_page.h"
#include "game/ui/menu_services.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

namespace {
std::atomic<long long> g_allocations{0};
}

__attribute__((noinline)) void* operator new(size_t size) {
    ++g_allocations;
    if (void* p = malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { free(p); }
__attribute__((noinline)) void operator delete(void* p, size_t) noexcept { free(p); }

namespace {

constexpr float DT = 1.0f / 60.0f;

struct Menu_Bench_Services {
    menu_test::Menu_Test_Assets assets;
    Keyboard_State keyboard;
    Menu_Services services;
    bool ok = false;

    Menu_Bench_Services() {
        ok = assets.layout_loaded;
        assets.Fill(services);
        services.keyboard = &keyboard;
        services.style.selector_anim_speed = 3.0f;
    }
};

Menu_Bench_Services& Services() {
    static Menu_Bench_Services services;
    return services;
}

void Run_Page(benchmark::State& state, Menu_Page& page, void (*after_build)(Menu_Page&) = nullptr) {
    if (!Services().ok) {
        state.SkipWithError("no layout: run from the build folder");
        return;
    }
    page.Build();
    if (after_build) after_build(page);
    page.Activate();
    for (int i = 0; i < 120; ++i) {  // the "in" animations have run, the texts are in
        page.Update(DT);
        page.Animate(DT, false);
    }
    const long long before = g_allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        page.Update(DT);
        page.Animate(DT, false);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(g_allocations.load() - before) / double(frames ? frames : 1);
    page.Release();
}

void BM_Empty_Menu_Page(benchmark::State& state) {
    Menu_Page page(&Services().services);
    Run_Page(state, page);
}

void BM_Main_Menu(benchmark::State& state) {
    Main_Menu_Screen page(&Services().services);
    Run_Page(state, page);
}

void BM_Longest_License_Page(benchmark::State& state) {
    License_Screen page(&Services().services, "open_source_licenses.txt");
    // The longest page, chosen as the selector would.
    Run_Page(state, page, [](Menu_Page& built) {
        License_Screen& licence = static_cast<License_Screen&>(built);
        size_t longest = 0;
        for (size_t i = 0; i < licence.pages.size(); ++i)
            if (licence.pages[i].size() > licence.pages[longest].size()) longest = i;
        licence.current_page = int32_t(longest);
        licence.Clear_Page_Text();
    });
}

BENCHMARK(BM_Empty_Menu_Page);
BENCHMARK(BM_Main_Menu);
BENCHMARK(BM_Longest_License_Page);

}  // namespace
