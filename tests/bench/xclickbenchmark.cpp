// SPDX-License-Identifier: GPL-3.0-or-later
// Times a click on a day and a Right arrow move of the running program
// through the X server, driven by xdotool, against the click floor: the
// CPU (user and system, all threads) that the program uses for 200 clicks
// that alternate between two day columns, less what the same pointer moves
// cost without clicks; and for 200 Right arrow keys, less the same time
// at rest. The clicks and keys wait no longer than the moves and the rest
// do (xdotool waits 100 ms after a click unless told otherwise): what the
// program does by the clock, such as the fly-over hints' pointer polling,
// must cancel out. Runs alternate between the program and the floor, so that both
// see the same machine; each figure is the median over the runs. Prints
// one line per figure, as benchmark_startup does:
//   <figure>|<measured>|<floor>|<unit>|<target>
#include "bench/wholerun.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

using namespace wholerun;

namespace {

// Where the program's window goes: x and y of its lower left corner on the
// desktop (y up), width and height. The chart fills the window's width
// below the toolbar.
constexpr int WindowX = 40, WindowY = 400, WindowWidth = 640, WindowHeight = 480;
constexpr int ToolbarHeight = 46;
constexpr int ColumnA = 3, ColumnB = 4;
constexpr const char* Pause = "0.015"; // between two events, in seconds

std::string hexOfInts(const std::vector<int>& values) {
    std::string hex;
    char byte[3];
    for (const int value : values)
        for (int shift = 0; shift < 32; shift += 8) {
            std::snprintf(byte, sizeof byte, "%02x",
                          (static_cast<unsigned>(value) >> shift) & 0xff);
            hex += byte;
        }
    return hex;
}

// Nine persons over the default 31 days, the window placed, no legend and
// no logo box.
std::string profileText() {
    std::string profile = "[Cyclarin]\nLegendVisible=0\nMainPos=@Block(" +
                          hexOfInts({0, WindowHeight, WindowWidth, WindowY, WindowX, 0, 0, 0, 0}) +
                          ")\n";
    for (int k = 1; k <= 9; ++k) {
        const std::string slot = std::to_string(k);
        profile += "LDay" + slot + "=" + slot + "\nLMonth" + slot + "=3\nLYear" + slot + "=" +
                   std::to_string(1950 + 5 * k) + "\nName" + slot + "=Person " + slot + "\n";
    }
    return profile;
}

std::string run(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        ::pclose(pipe);
    }
    return out;
}

struct Geometry {
    int width = 0, height = 0;
};

Geometry geometryOf(const std::string& window) {
    Geometry geometry;
    const std::string out = run("xdotool getwindowgeometry " + window);
    const auto at = out.find("Geometry: ");
    if (at != std::string::npos)
        std::sscanf(out.c_str() + at + 10, "%dx%d", &geometry.width, &geometry.height);
    return geometry;
}

// What one process cost per event, in milliseconds.
struct Costs {
    double click = -1;
    double key = -1;
};

// Runs the xdotool commands, then lets the program finish what they
// caused; the CPU the program used meanwhile, in nanoseconds.
long long cpuOf(pid_t pid, const std::string& commands) {
    const long long before = cpuNanoseconds(pid);
    run("xdotool " + commands);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return cpuNanoseconds(pid) - before;
}

std::optional<Costs> measure(const std::vector<std::string>& command, bool isFloor, int events) {
    Started started(command);
    if (started.waitForFirstPaint() == 0) {
        std::fprintf(stderr, "benchmark_xclick: %s painted nothing:\n%s\n", command[0].c_str(),
                     started.output().c_str());
        ::kill(started.pid(), SIGKILL);
        ::waitpid(started.pid(), nullptr, 0);
        return std::nullopt;
    }
    const std::string window =
        run("xdotool search --sync --onlyvisible --pid " + std::to_string(started.pid()) +
            " --name '^Cyclarin' | head -n 1");
    const std::string id = window.substr(0, window.find('\n'));
    const Geometry geometry = geometryOf(id);
    const int top = isFloor ? 0 : ToolbarHeight;
    const int dayWidth = geometry.width / 31 + 1;
    const int y = top + (WindowHeight - ToolbarHeight) / 2;
    const auto to = [&](int column) {
        return "mousemove --window " + id + " " + std::to_string(column * dayWidth + dayWidth / 2) +
               " " + std::to_string(y) + " ";
    };
    std::string moves, clicks, rest, keys;
    for (int i = 0; i < events; ++i) {
        const int column = i % 2 ? ColumnB : ColumnA;
        moves += to(column) + "sleep " + Pause + " ";
        clicks += to(column) + "click --delay 0 1 sleep " + Pause + " ";
        rest += std::string("sleep ") + Pause + " ";
        keys += std::string("key --delay 0 Right sleep ") + Pause + " ";
    }
    // Start-up work ends, then a few clicks fill what a first click fills.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    run("xdotool " + clicks.substr(0, clicks.size() / 20));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    Costs costs;
    const long long moved = cpuOf(started.pid(), moves);
    const long long clicked = cpuOf(started.pid(), clicks);
    costs.click = static_cast<double>(clicked - moved) / events / 1e6;
    if (!isFloor) {
        run("xdotool windowfocus --sync " + id);
        const long long rested = cpuOf(started.pid(), rest);
        const long long keyed = cpuOf(started.pid(), keys);
        costs.key = static_cast<double>(keyed - rested) / events / 1e6;
    }
    ::kill(started.pid(), SIGTERM);
    ::waitpid(started.pid(), nullptr, 0);
    return costs;
}

} // namespace

int main(int argc, char** argv) {
    std::string program, floor;
    int runs = 5, events = 200;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--program")
            program = argv[i + 1];
        else if (option == "--floor")
            floor = argv[i + 1];
        else if (option == "--runs")
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--events")
            events = std::max(2, std::atoi(argv[i + 1]));
    }
    if (program.empty() || floor.empty() || !std::getenv("DISPLAY")) {
        std::fprintf(stderr, "usage: DISPLAY=... benchmark_xclick --program <cyclarin> "
                             "--floor <benchmark_clickfloor> [--runs n] [--events n]\n");
        return 2;
    }
    if (run("command -v xdotool").empty()) {
        std::fprintf(stderr, "benchmark_xclick: xdotool is not installed\n");
        return 0;
    }

    char pattern[] = "/tmp/cyclarin-xclick-XXXXXX";
    const fs::path directory = ::mkdtemp(pattern);
    const fs::path source = fs::absolute(program);
    for (const auto& entry : fs::directory_iterator(source.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name == source.filename().string() || name.ends_with(".DLL") ||
            name == "libcyclarin-window.so")
            fs::copy_file(entry.path(), directory / name);
    }
    writeFile(directory / "userprofile.ini", "[PM_ControlPanel]\nLogoDisplayTime=0\n");
    fs::create_directory(directory / "runtime");
    ::chmod((directory / "runtime").c_str(), 0700);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("XDG_RUNTIME_DIR", (directory / "runtime").c_str(), 1);
    ::setenv("CYCLARIN_USER_PROFILE", (directory / "userprofile.ini").c_str(), 1);
    ::setenv("CYCLARIN_REPORT_FIRST_PAINT", "1", 1);
    const std::vector<std::string> programCommand{(directory / "cyclarin").string()};
    const std::vector<std::string> floorCommand{
        fs::absolute(floor).string(), "--profile", (directory / "floor.ini").string(), "--columns",
        std::to_string(ColumnA) + "," + std::to_string(ColumnB)};

    std::vector<double> programClick, programKey, floorClick;
    for (int i = 0; i < runs; ++i) {
        // Each run starts from the same profile: the program saves its own at the end.
        writeFile(directory / "CYC.INI", profileText());
        writeFile(directory / "floor.ini", profileText());
        if (const auto costs = measure(programCommand, false, events)) {
            programClick.push_back(costs->click);
            programKey.push_back(costs->key);
        }
        if (const auto costs = measure(floorCommand, true, events))
            floorClick.push_back(costs->click);
    }
    std::printf("CPU of a click on a day through X vs the clip-aware click floor|%.3f|%.3f|ms|"
                "ratio <= 1.3\n",
                median(programClick), median(floorClick));
    std::printf("CPU of a click on a day through X vs a Right arrow move|%.3f|%.3f|ms|"
                "ratio <= 0.35\n",
                median(programClick), median(programKey));
    fs::remove_all(directory);
    return 0;
}
