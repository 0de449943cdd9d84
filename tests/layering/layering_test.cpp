// The source folders stack in the order the top-level CMakeLists.txt builds
// them: a folder may include its own headers and those of the folders built
// before it, never one built after it. The order is read from CMakeLists.txt
// itself, so the check and the build cannot disagree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct Include_Site {
    std::string file;      // repository path of the including file
    int line = 0;
    std::string included;  // repository path of the included file
};

std::string Read_Text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The source folders, in the order the top-level CMakeLists.txt adds them;
// folders outside the program (datagen, tests, bench) are left out.
std::vector<std::string> Build_Order(const fs::path& root) {
    std::vector<std::string> order;
    const std::string text = Read_Text(root / "CMakeLists.txt");
    const std::regex add(R"(^\s*add_subdirectory\(\s*([A-Za-z0-9_/]+)\s*\))");
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, add)) continue;
        const std::string folder = m[1];
        if (folder == "engine" || folder.rfind("engine/", 0) == 0 || folder.rfind("game/", 0) == 0 ||
            folder == "tools" || folder == "app")
            order.push_back(folder);
    }
    return order;
}

// The source folder a repository path lies in, or empty for none of them.
std::string Folder_Of(const std::string& path, const std::vector<std::string>& order) {
    std::string best;
    for (const std::string& folder : order)
        if (path.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
    return best;
}

bool Is_Source(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".inl";
}

// Every include of the project's own files by the sources of the listed folders,
// as repository paths ("engine/core/log.h"). Includes relative to the including
// file are resolved against its folder.
std::vector<Include_Site> Project_Includes(const fs::path& root, const std::vector<std::string>& order) {
    std::vector<Include_Site> sites;
    const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    for (const std::string& folder : order) {
        const fs::path dir = root / folder;
        if (!fs::is_directory(dir)) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file() || !Is_Source(entry.path())) continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            std::istringstream lines(Read_Text(entry.path()));
            int number = 0;
            for (std::string line; std::getline(lines, line);) {
                ++number;
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                std::string target = m[1];
                const fs::path beside = entry.path().parent_path() / target;
                if (fs::exists(beside))
                    target = fs::relative(fs::weakly_canonical(beside), fs::weakly_canonical(root)).generic_string();
                if (!Folder_Of(target, order).empty()) sites.push_back({file, number, target});
            }
        }
    }
    return sites;
}

// Each include that reaches a folder built after the including one, as
// "file:line includes path".
std::vector<std::string> Upward_Includes(const fs::path& root) {
    const std::vector<std::string> order = Build_Order(root);
    std::vector<std::string> found;
    for (const Include_Site& site : Project_Includes(root, order)) {
        const auto from = std::find(order.begin(), order.end(), Folder_Of(site.file, order));
        const auto to = std::find(order.begin(), order.end(), Folder_Of(site.included, order));
        if (to > from)
            found.push_back(site.file + ":" + std::to_string(site.line) + " includes " + site.included);
    }
    return found;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "  " + line + "\n";
    return text;
}

const fs::path SOURCE_ROOT = HM_SOURCE_DIR_PATH;

TEST(Layering, Build_Order_Puts_Engine_Then_Game_Then_Tools_Then_App) {
    const std::vector<std::string> order = Build_Order(SOURCE_ROOT);
    ASSERT_FALSE(order.empty());
    auto last_of = [&](const std::string& prefix) {
        int last = -1;
        for (int i = 0; i < int(order.size()); ++i)
            if (order[size_t(i)].rfind(prefix, 0) == 0) last = i;
        return last;
    };
    auto first_of = [&](const std::string& prefix) {
        for (int i = 0; i < int(order.size()); ++i)
            if (order[size_t(i)].rfind(prefix, 0) == 0) return i;
        return -1;
    };
    EXPECT_LT(last_of("engine/"), first_of("game/"));
    EXPECT_LT(last_of("game/"), first_of("tools"));
    EXPECT_LT(first_of("tools"), first_of("app"));
    EXPECT_EQ(order.back(), "app");
    // Every source folder on disk is built.
    for (const char* top : {"engine", "game"}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(SOURCE_ROOT / top)) {
            if (!entry.is_directory()) continue;
            const std::string folder = fs::relative(entry.path(), SOURCE_ROOT).generic_string();
            EXPECT_NE(std::find(order.begin(), order.end(), folder), order.end()) << folder << " is not built";
        }
    }
}

TEST(Layering, No_Source_Folder_Includes_One_Built_After_It) {
    const std::vector<std::string> upward = Upward_Includes(SOURCE_ROOT);
    EXPECT_TRUE(upward.empty()) << "includes that run up the build order:\n" << Joined(upward);
}

// Stated on its own as well: these hold whatever the order of the folders.
TEST(Layering, Engine_Game_And_Simulation_Keep_To_Their_Side) {
    struct Rule {
        const char* from;
        std::vector<const char*> never;
    };
    const Rule rules[] = {
        {"engine/", {"game/", "tools/", "app/"}},
        {"game/", {"tools/", "app/"}},
        {"game/sim/", {"game/levelgen/", "game/render/", "game/gameplay/", "game/bosses/", "game/ui/"}},
    };
    const std::vector<std::string> order = Build_Order(SOURCE_ROOT);
    int checked = 0;
    for (const Include_Site& site : Project_Includes(SOURCE_ROOT, order)) {
        for (const Rule& rule : rules) {
            if (site.file.rfind(rule.from, 0) != 0) continue;
            ++checked;
            for (const char* banned : rule.never)
                EXPECT_NE(site.included.rfind(banned, 0), 0u) << site.file << ":" << site.line << " includes "
                                                              << site.included;
        }
    }
    EXPECT_GT(checked, 100);  // the scan saw the tree
}

// The check itself, on a small tree: an include running up the order is found,
// also when written relative to the including file; includes down the order,
// within a folder and of outside libraries pass.
TEST(Layering, Check_Finds_Includes_That_Run_Up_The_Order) {
    Temp_Folder tree;
    tree.Write("CMakeLists.txt",
               "add_subdirectory(engine/core)\nadd_subdirectory(engine/text)\nadd_subdirectory(game/sim)\n"
               "add_subdirectory(tools)\nadd_subdirectory(app)\nadd_subdirectory(datagen)\n");
    tree.Write("engine/core/log.h", "#pragma once\n#include <cstdio>\n#include \"engine/core/hash.h\"\n");
    tree.Write("engine/core/hash.h", "#pragma once\n");
    tree.Write("engine/text/font.h", "#pragma once\n#include \"engine/core/log.h\"\n#include \"glm/vec2.hpp\"\n");
    tree.Write("engine/text/font.cpp", "#include \"engine/text/font.h\"\n\n#include \"game/sim/world.h\"\n");
    tree.Write("engine/core/clock.cpp", "#include \"../text/font.h\"\n");
    tree.Write("game/sim/world.h", "#pragma once\n#include \"engine/text/font.h\"\n");
    tree.Write("tools/editor.cpp", "#  include <app/main.h>\n#include \"game/sim/world.h\"\n");
    tree.Write("app/main.h", "#pragma once\n#include \"tools/editor.h\"\n");
    tree.Write("datagen/pack.cpp", "#include \"app/main.h\"\n");  // not a program folder

    std::vector<std::string> found = Upward_Includes(tree.Path());
    std::sort(found.begin(), found.end());
    const std::vector<std::string> expected = {
        "engine/core/clock.cpp:1 includes engine/text/font.h",
        "engine/text/font.cpp:3 includes game/sim/world.h",
        "tools/editor.cpp:1 includes app/main.h",
    };
    EXPECT_EQ(found, expected) << Joined(found);
}

}  // namespace
