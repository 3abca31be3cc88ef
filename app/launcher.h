// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

class CommandLine;
struct CommandLineRequest;
struct ProgramPaths;

// What the executable runs itself: the commands for scripts and the answers
// (help, version, usage errors), on the core library alone. The window and
// --export live in the window module, which it loads only for them: a
// script's call then does not pay for mapping the GUI libraries.
class Launcher {
public:
    // The module beside the executable (in the build tree and a portable
    // copy), else in its installed place.
    static constexpr const char* WindowModule = "libcyclarin-window.so";
    // The module's entry, with main()'s arguments; it gives the exit status.
    static constexpr const char* WindowEntry = "cyclarin_window_main";
    using WindowEntryFunction = int (*)(int, char**);

    static int run(int argc, char** argv);

    // The request's exit status when it needs no toolkit window and no
    // painting; nothing for the window and --export.
    static std::optional<int> runWithoutToolkit(const CommandLine& commandLine,
                                                const CommandLineRequest& request, char* argv0);

    static QString executablePath(const char* argv0);
    static void setPaths(const ProgramPaths& paths);
    // For the tests only (CYCLARIN_TEST_WORKERS_FIRST): see Program::run.
    static bool workersFirst();
};
