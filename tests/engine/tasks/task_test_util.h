#pragma once
// Helpers of the task tests: a task made of a function, and a log sink that keeps
// the lines a test wants to look at.
#include "engine/core/log.h"
#include "engine/tasks/task_manager_impl.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class Function_Task : public Game_Task {
public:
    Function_Task(const char* name, std::function<void(Function_Task&)> body_, bool main_thread_only = false,
                  int32_t stack_size = 0)
        : Game_Task(name, main_thread_only, stack_size), body(std::move(body_)) {}
    void Execute() override { body(*this); }
    std::function<void(Function_Task&)> body;
};

inline std::shared_ptr<Function_Task> Make_Task(const char* name, std::function<void(Function_Task&)> body,
                                                bool main_thread_only = false, int32_t stack_size = 0) {
    return std::make_shared<Function_Task>(name, std::move(body), main_thread_only, stack_size);
}

inline std::shared_ptr<Task_Manager> Make_Manager(int32_t workers) {
    Task_Manager_Config config;
    config.task_thread_count = workers;
    return Task_Manager_Impl::Create(config);
}

// Registered once, for the whole test program; keeps every line until Take.
class Captured_Log : public Log_Sink {
public:
    static Captured_Log& Get() {
        static Captured_Log* sink = [] {
            Captured_Log* made = new Captured_Log();
            Log_Add_Sink(made);
            return made;
        }();
        return *sink;
    }
    void Write(const char* line) override {
        std::lock_guard<std::mutex> lock(mutex);
        lines.emplace_back(line);
    }
    std::vector<std::string> Take() {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<std::string> taken;
        taken.swap(lines);
        return taken;
    }

private:
    std::mutex mutex;
    std::vector<std::string> lines;
};

// The message part of a log line ("123: message\n" -> "message").
inline std::string Log_Text(const std::string& line) {
    const size_t colon = line.find(": ");
    std::string text = colon == std::string::npos ? line : line.substr(colon + 2);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}
