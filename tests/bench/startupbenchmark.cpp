// SPDX-License-Identifier: GPL-3.0-or-later
// Times whole runs of the program against a bare Qt window on the same
// display: start to the first painted chart, start to exit when closed at
// once (SIGTERM, which the program answers like its close button), and the
// CPU that a resting program uses. Runs alternate between the program, the
// bare window and the bare window that also draws a line of text, so that
// all three see the same machine. Prints one line per figure:
//   <figure>|<program>|<floor>|<unit>|<target>
// which scripts/bench.sh turns into its table.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Run {
    double firstPaintMs = 0; // start to the end of the first paint
    double exitMs = 0;       // start to the end of the process
    double cpuMs = 0;        // CPU of the whole run, all threads
    double idlePercent = -1; // CPU of a resting process, % of one core
};

long long nowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

// CPU time of all the process's threads so far, from the scheduler.
long long cpuNanoseconds(pid_t pid) {
    long long total = 0;
    std::error_code error;
    for (const auto& task :
         fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "schedstat");
        long long running = 0;
        if (in >> running)
            total += running;
    }
    return total;
}

// Starts the command, waits for its first-paint line, optionally lets it
// rest, then asks it to end and waits for that.
std::optional<Run> runOnce(const std::vector<std::string>& command, double idleSeconds) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return std::nullopt;
    const long long start = nowNanoseconds();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        std::vector<char*> argv;
        for (const std::string& part : command)
            argv.push_back(const_cast<char*>(part.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        std::_Exit(127);
    }
    ::close(pipeEnds[1]);

    std::string output;
    long long painted = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (painted == 0 && Clock::now() < deadline) {
        pollfd fd{pipeEnds[0], POLLIN, 0};
        if (::poll(&fd, 1, 100) <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        output.append(buffer, static_cast<size_t>(got));
        const auto at = output.find("first-paint ");
        if (at != std::string::npos && output.find('\n', at) != std::string::npos)
            painted = std::atoll(output.c_str() + at + 12);
    }

    Run run;
    if (painted != 0 && idleSeconds > 0) {
        // Let start-up work settle before resting is measured.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const long long cpuBefore = cpuNanoseconds(pid);
        const long long before = nowNanoseconds();
        std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
        const long long cpuAfter = cpuNanoseconds(pid);
        run.idlePercent = 100.0 * static_cast<double>(cpuAfter - cpuBefore) /
                          static_cast<double>(nowNanoseconds() - before);
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const long long ended = nowNanoseconds();
    ::close(pipeEnds[0]);
    if (painted == 0) {
        std::fprintf(stderr, "benchmark_startup: %s painted nothing:\n%s\n", command[0].c_str(),
                     output.c_str());
        return std::nullopt;
    }
    run.firstPaintMs = static_cast<double>(painted - start) / 1e6;
    run.exitMs = static_cast<double>(ended - start) / 1e6;
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    return run;
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// A portable program directory: the executable, its window module (where
// the program has one) and its language modules,
// nine displayed persons, a register and no logo box.
fs::path programDirectory(const fs::path& program) {
    char pattern[] = "/tmp/cyclarin-bench-XXXXXX";
    const fs::path directory = ::mkdtemp(pattern);
    for (const auto& entry : fs::directory_iterator(program.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name == program.filename().string() || name.ends_with(".DLL") ||
            name == "libcyclarin-window.so")
            fs::copy_file(entry.path(), directory / name);
    }
    std::string profile = "[Cyclarin]\nLegendVisible=1\n";
    for (int k = 1; k <= 9; ++k) {
        const std::string slot = std::to_string(k);
        profile += "LDay" + slot + "=" + slot + "\nLMonth" + slot + "=3\nLYear" + slot + "=" +
                   std::to_string(1950 + 5 * k) + "\nName" + slot + "=Person " + slot + "\n";
    }
    writeFile(directory / "CYC.INI", profile);
    std::string persons;
    for (int i = 1; i <= 200; ++i)
        persons += "Person " + std::to_string(i) + ";" + std::to_string(1 + i % 28) + ";" +
                   std::to_string(1 + i % 12) + ";" + std::to_string(1930 + i % 70) + ";\n";
    writeFile(directory / "CYC.DAT", persons);
    writeFile(directory / "userprofile.ini", "[PM_ControlPanel]\nLogoDisplayTime=0\n");
    fs::create_directory(directory / "runtime");
    ::chmod((directory / "runtime").c_str(), 0700);
    return directory;
}

void print(const char* figure, double program, double floor, const char* unit, const char* target) {
    std::printf("%s|%.3f|%.3f|%s|%s\n", figure, program, floor, unit, target);
}

} // namespace

int main(int argc, char** argv) {
    std::string program, floor;
    int runs = 15;
    double idleSeconds = 10;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--program")
            program = argv[i + 1];
        else if (option == "--floor")
            floor = argv[i + 1];
        else if (option == "--runs")
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--idle-seconds")
            idleSeconds = std::atof(argv[i + 1]);
    }
    if (program.empty() || floor.empty() || !std::getenv("DISPLAY")) {
        std::fprintf(stderr, "usage: DISPLAY=... benchmark_startup --program <cyclarin> "
                             "--floor <benchmark_barewindow> [--runs n] [--idle-seconds s]\n");
        return 2;
    }

    const fs::path directory = programDirectory(fs::absolute(program));
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("XDG_RUNTIME_DIR", (directory / "runtime").c_str(), 1);
    ::setenv("CYCLARIN_USER_PROFILE", (directory / "userprofile.ini").c_str(), 1);
    ::setenv("CYCLARIN_REPORT_FIRST_PAINT", "1", 1);
    const std::vector<std::string> programCommand{(directory / "cyclarin").string()};
    const std::vector<std::string> floorCommand{fs::absolute(floor).string()};
    const std::vector<std::string> textFloorCommand{fs::absolute(floor).string(), "--text"};

    // One run each to fill the file cache.
    runOnce(programCommand, 0);
    runOnce(floorCommand, 0);
    runOnce(textFloorCommand, 0);
    std::vector<double> programPaint, programExit, programCpu, floorPaint, floorExit, floorCpu,
        textFloorPaint;
    for (int i = 0; i < runs; ++i) {
        if (const auto run = runOnce(programCommand, 0)) {
            programPaint.push_back(run->firstPaintMs);
            programExit.push_back(run->exitMs);
            programCpu.push_back(run->cpuMs);
        }
        if (const auto run = runOnce(floorCommand, 0)) {
            floorPaint.push_back(run->firstPaintMs);
            floorExit.push_back(run->exitMs);
            floorCpu.push_back(run->cpuMs);
        }
        if (const auto run = runOnce(textFloorCommand, 0))
            textFloorPaint.push_back(run->firstPaintMs);
    }
    // The chart's first paint draws text, and any window's first text pays for the toolkit's
    // fonts: the bare window that draws a line of text is the floor of the target.
    print("start to first painted chart vs a bare window with a line of text", median(programPaint),
          median(textFloorPaint), "ms", "ratio <= 1.3");
    print("start to first painted chart vs a bare window without text", median(programPaint),
          median(floorPaint), "ms", "");
    print("start to exit, closed at once (median)", median(programExit), median(floorExit), "ms",
          "ratio <= 1.5");
    print("CPU of a run from start to exit (median)", median(programCpu), median(floorCpu), "ms",
          "");
    if (idleSeconds > 0) {
        const auto programIdle = runOnce(programCommand, idleSeconds);
        const auto floorIdle = runOnce(floorCommand, idleSeconds);
        if (programIdle && floorIdle)
            print("idle, pointer resting", programIdle->idlePercent, floorIdle->idlePercent,
                  "% of a core", "<= 0.3 %");
    }
    fs::remove_all(directory);
    return 0;
}
