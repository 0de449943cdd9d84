// The benchmark programs' private folder and quiet log (bench_process.h).
// Set up by a constructor that runs before any other of the program's, undone
// by an exit handler that runs after every static object is gone. The reader
// of the log pipe works in fixed buffers: it allocates nothing, so the heap
// counts of the benchmarks never see it.
#include "bench/harness/bench_process.h"

#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <ftw.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>

namespace {

enum { LINE_CAPACITY = 4200, SHAPE_CAPACITY = 64, SHAPE_TEXT = 120, MOST_REPEATED = 5 };

// A line with its stamp left out and every run of digits as '#': the lines one
// log call makes fall on one shape.
struct Line_Shape {
    uint64_t hash = 0;
    uint64_t count = 0;
    char text[SHAPE_TEXT] = {};
};

// State shared by the start-up constructor, the log reader thread and the exit handler, held in
// the single static instance below.
struct Bench_Process {
    char folder[4096] = {};
    // real_out and real_err are copies of the original standard output and error, taken before the
    // pipe replaces them; -1 until then.
    int real_out = -1;
    int real_err = -1;
    int pipe_read = -1;
    pthread_t reader{};
    // Set only once the reader thread exists and the standard descriptors are about to point at
    // the pipe; Finish joins the reader only when it is set.
    bool reading = false;
    // Atomic because the reader adds to them while the main thread may read them through
    // Bench_Log_Line_Count and Bench_Log_Byte_Count; relaxed order suffices for plain counts.
    std::atomic<uint64_t> lines{0};
    std::atomic<uint64_t> bytes{0};
    // The reader's own, never touched by anyone else while it runs.
    char line[LINE_CAPACITY] = {};
    int32_t line_length = 0;
    // Counts every byte of the current line, the newline and characters beyond LINE_CAPACITY
    // included, whereas line_length counts only the stored characters.
    uint64_t line_bytes = 0;
    Line_Shape shapes[SHAPE_CAPACITY];
    int32_t shape_count = 0;
    // Lines whose shape first appeared after the shape table was already full.
    uint64_t other_shapes = 0;
};

Bench_Process process;

// Loops over partial writes and retries on EINTR; any other error or a zero-byte write ends it
// silently.
void Write_All(int fd, const char* text, size_t length) {
    while (length > 0) {
        const ssize_t written = write(fd, text, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text += written;
        length -= size_t(written);
    }
}

// The mkdir result is ignored, so the variable is set to the path even if the folder already
// existed or could not be made.
void Make_Folder(const char* parent, const char* name, const char* variable) {
    char path[4200];
    std::snprintf(path, sizeof path, "%s/%s", parent, name);
    mkdir(path, 0700);
    setenv(variable, path, 1);
}

void Make_Private_Folder() {
    const char* base = std::getenv("TMPDIR");
    if (!base || !*base) base = "/tmp";
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern must end with exactly those
    // six characters.
    std::snprintf(process.folder, sizeof process.folder, "%s/hm_bench_XXXXXX", base);
    if (!mkdtemp(process.folder)) {
        std::fprintf(stderr, "Bench_Process: no private folder under %s (%s); the benchmark runs without one\n", base,
                     std::strerror(errno));
        // An empty folder means none: Bench_Temp_File then returns an empty path and
        // Remove_Private_Folder does nothing.
        process.folder[0] = 0;
        return;
    }
    setenv("TMPDIR", process.folder, 1);
    Make_Folder(process.folder, "data", "XDG_DATA_HOME");
    Make_Folder(process.folder, "config", "XDG_CONFIG_HOME");
    Make_Folder(process.folder, "cache", "XDG_CACHE_HOME");
}

// Always returns 0, so the walk continues even when one entry cannot be removed.
int Remove_Entry(const char* path, const struct stat*, int, struct FTW*) {
    remove(path);
    return 0;
}

void Remove_Private_Folder() {
    // FTW_DEPTH visits a directory's contents before the directory itself, so each directory is
    // empty when it is removed; FTW_PHYS removes symbolic links rather than following them.
    if (process.folder[0]) nftw(process.folder, Remove_Entry, 16, FTW_DEPTH | FTW_PHYS);
}

// Example: "1532: loaded 12 of 40" skips the "1532: " stamp and yields the shape "loaded # of #",
// with the hash taken over those characters.
uint64_t Shape_Of(const char* line, int32_t length, char* text) {
    int32_t at = 0;
    // "<ms>: " as the log stamps each line.
    while (at < length && line[at] >= '0' && line[at] <= '9') ++at;
    // Leading digits count as a stamp only when ": " follows them; otherwise at is reset and those
    // digits become '#'.
    if (at > 0 && at + 1 < length && line[at] == ':' && line[at + 1] == ' ') at += 2;
    else at = 0;
    uint64_t hash = 1469598103934665603ull;
    int32_t out = 0;
    bool in_digits = false;
    for (; at < length; ++at) {
        char c = line[at];
        if (c >= '0' && c <= '9') {
            // Each later digit in a run is skipped, so 7 and 1234 produce the same shape and hash.
            if (in_digits) continue;
            in_digits = true;
            c = '#';
        } else {
            in_digits = false;
        }
        hash = (hash ^ uint8_t(c)) * 1099511628211ull;
        // The stored text is cut at SHAPE_TEXT - 1 characters, but the hash still covers the whole
        // line.
        if (out < SHAPE_TEXT - 1) text[out++] = c;
    }
    text[out] = 0;
    return hash;
}

void Count_Line() {
    const uint64_t number = process.lines.fetch_add(1, std::memory_order_relaxed);
    process.bytes.fetch_add(process.line_bytes, std::memory_order_relaxed);
    if (number < BENCH_LOG_LINES_SHOWN) {
        Write_All(process.real_err, "log: ", 5);
        Write_All(process.real_err, process.line, size_t(process.line_length));
        Write_All(process.real_err, "\n", 1);
    }
    char text[SHAPE_TEXT];
    const uint64_t hash = Shape_Of(process.line, process.line_length, text);
    for (int32_t i = 0; i < process.shape_count; ++i) {
        if (process.shapes[i].hash != hash) continue;
        ++process.shapes[i].count;
        return;
    }
    if (process.shape_count == SHAPE_CAPACITY) {
        ++process.other_shapes;
        return;
    }
    Line_Shape& shape = process.shapes[process.shape_count++];
    shape.hash = hash;
    shape.count = 1;
    std::memcpy(shape.text, text, sizeof text);
}

void* Read_Log(void*) {
    // Static, so the 64 kB buffer stays off the thread's stack and the reader never allocates;
    // only this thread uses it.
    static char chunk[65536];
    for (;;) {
        const ssize_t got = read(process.pipe_read, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        // A read of 0 means every write end is closed, which happens once Finish restores
        // descriptors 1 and 2.
        if (got <= 0) break;
        for (ssize_t i = 0; i < got; ++i) {
            ++process.line_bytes;
            if (chunk[i] == '\n') {
                Count_Line();
                process.line_length = 0;
                process.line_bytes = 0;
            } else if (process.line_length < LINE_CAPACITY) {
                process.line[process.line_length++] = chunk[i];
            }
        }
    }
    // A final line with no newline is still counted.
    if (process.line_length > 0) Count_Line();
    return nullptr;
}

void Print_Summary() {
    const uint64_t lines = process.lines.load();
    if (lines == 0) return;
    char text[512];
    int length = std::snprintf(text, sizeof text,
                               "\nLog: %llu lines (%.1f kB) printed by the program; the first %d went to standard "
                               "error. Most repeated:\n",
                               static_cast<unsigned long long>(lines), double(process.bytes.load()) / 1000.0,
                               int(BENCH_LOG_LINES_SHOWN));
    Write_All(process.real_out, text, size_t(length));
    bool shown[SHAPE_CAPACITY] = {};
    // Each pass picks the largest count not yet shown; ties keep the earlier shape because the
    // comparison is strict.
    for (int32_t k = 0; k < MOST_REPEATED; ++k) {
        int32_t best = -1;
        for (int32_t i = 0; i < process.shape_count; ++i)
            if (!shown[i] && (best < 0 || process.shapes[i].count > process.shapes[best].count)) best = i;
        if (best < 0) break;
        shown[best] = true;
        length = std::snprintf(text, sizeof text, "  %10llu  %s\n",
                               static_cast<unsigned long long>(process.shapes[best].count), process.shapes[best].text);
        Write_All(process.real_out, text, size_t(length));
    }
    if (process.other_shapes > 0) {
        length = std::snprintf(text, sizeof text, "  %10llu  (lines of further shapes)\n",
                               static_cast<unsigned long long>(process.other_shapes));
        Write_All(process.real_out, text, size_t(length));
    }
}

// The standard streams onto the real outputs; never destroyed (they must
// outlive every static object that might print at exit).
void Point_Streams_At_Real_Outputs() {
    // Makes sure the standard streams are constructed before their buffers are replaced, since
    // this runs before other static constructors.
    static std::ios_base::Init streams_ready;
    auto* out = new __gnu_cxx::stdio_filebuf<char>(process.real_out, std::ios::out);
    // A buffer size of 0 leaves the error stream unbuffered, while the output stream stays
    // buffered.
    auto* err = new __gnu_cxx::stdio_filebuf<char>(process.real_err, std::ios::out, 0);
    std::cout.rdbuf(out);
    std::cerr.rdbuf(err);
    std::clog.rdbuf(err);
}

void Capture_Outputs() {
    int ends[2];
    // F_DUPFD_CLOEXEC with a minimum of 3 keeps the copies off descriptors 0 to 2 and out of child
    // processes.
    process.real_out = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    process.real_err = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (process.real_out < 0 || process.real_err < 0 || pipe2(ends, O_CLOEXEC) != 0) {
        std::fprintf(stderr, "Bench_Process: the log cannot be captured (%s); it prints as it comes\n",
                     std::strerror(errno));
        return;
    }
    process.pipe_read = ends[0];
    if (pthread_create(&process.reader, nullptr, Read_Log, nullptr) != 0) {
        close(ends[0]);
        close(ends[1]);
        return;
    }
    process.reading = true;
    // Pending stdio text is flushed first so it reaches the real outputs rather than the pipe.
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(ends[1], STDOUT_FILENO);
    dup2(ends[1], STDERR_FILENO);
    // After this close only descriptors 1 and 2 hold the write end, so restoring them in Finish is
    // what lets the reader see end of file.
    close(ends[1]);
    Point_Streams_At_Real_Outputs();
}

void Finish() {
    std::cout.flush();
    std::cerr.flush();
    if (process.reading) {
        std::fflush(stdout);
        std::fflush(stderr);
        // The pipe's last writers go; the reader sees its end, unless a child
        // process still holds it: then it is left behind after a while.
        dup2(process.real_out, STDOUT_FILENO);
        dup2(process.real_err, STDERR_FILENO);
        timespec limit;
        clock_gettime(CLOCK_REALTIME, &limit);
        // pthread_timedjoin_np takes an absolute CLOCK_REALTIME deadline, here five seconds from
        // now.
        limit.tv_sec += 5;
        // The summary is printed only after a successful join; otherwise the reader may still be
        // changing the shape table.
        if (pthread_timedjoin_np(process.reader, nullptr, &limit) == 0) Print_Summary();
        process.reading = false;
    }
    Remove_Private_Folder();
}

// Priority 101 is the earliest available to program code, so capture begins before any other
// constructor prints. Because the handler is registered before later static objects finish
// construction, it runs after their destructors.
__attribute__((constructor(101))) void Start_Bench_Process() {
    Make_Private_Folder();
    Capture_Outputs();
    std::atexit(Finish);
}

}  // namespace

const char* Bench_Temp_Folder() { return process.folder; }

std::string Bench_Temp_File(const char* name) {
    return process.folder[0] ? std::string(process.folder) + "/" + name : std::string();
}

void Bench_Printf(const char* format, ...) {
    char text[4096];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (length <= 0) return;
    // vsnprintf returns the untruncated length, so the write is capped at the 4095 characters that
    // actually fit in the buffer.
    std::cout.write(text, std::min<std::streamsize>(length, sizeof text - 1));
    std::cout.flush();
}

uint64_t Bench_Log_Line_Count() { return process.lines.load(std::memory_order_relaxed); }
uint64_t Bench_Log_Byte_Count() { return process.bytes.load(std::memory_order_relaxed); }
