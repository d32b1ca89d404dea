// The peak memory of the desktop runner under the worst bombs: each played from the launch through
// the main menu into the intro, headless, with a picture of the menu and of the intro drawn, from
// an asset pack given with --assets that holds the bomb under a game file's name. The bombs once
// took gigabytes; each now costs about what the game costs without one. The runner is a child
// process of its own and its peak resident memory comes from wait4. A child's peak counts what it
// held before its exec too, which after a fork is this test's own memory: the test holds little
// when it starts one (the long host line goes to its file a piece at a time).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/hardening/game_fixture.h"
#include "tests/support/program_command.h"
#include "tests/support/hostile_png.h"
#include "tests/support/sound_files.h"
#include "tests/support/temp_folder.h"

namespace {

using hardening::AssetPack;

// A sanitizer's shadow memory and quarantine, or an emulator's translated code (a cross build
// starts the runner through one), is in the figure too: it then says nothing of the game's own,
// and the bound is not held to it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

constexpr long BoundKb = 200 * 1024;
constexpr size_t LongLineBytes = size_t(64) << 20;   // a host line the runner must refuse unread

struct Bomb {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;   // game name -> bytes, in the --assets pack
    std::string errorHas;                                     // on one of the runner's error lines ("" none needed)
    std::string atMenu;                                       // script lines played at the main menu
    size_t hostLineBytes = 0;                                 // then a host step this long
};

// A file of the pack with one byte of its compressed pixels changed: its chunk's CRC no longer holds.
std::string withChangedByte(const std::string& name) {
    std::string bytes = AssetPack::read(name);
    const size_t idat = bytes.find("IDAT");
    if (idat != std::string::npos && idat + 8 < bytes.size()) bytes[idat + 8] = char(bytes[idat + 8] ^ 0x55);
    return bytes;
}

std::string titleSprite(const std::string& extra) {
    return AssetPack::edited("scenes/mainPage.csb", R"("picture": "mainPage/title.png", )",
                             R"("picture": "mainPage/title.png", )" + extra);
}

std::vector<Bomb> bombs() {
    using namespace testing_support;
    return {
        {"no bomb: the game as it ships", {}, "", ""},
        {"a picture of a kilobyte claiming 23200 x 23200 pixels", {{"mainPage/title.png", claimingPng(23200, 23200)}}, "over the budget", ""},
        {"a picture claiming 16384 x 16384 pixels", {{"mainPage/title.png", claimingPng(16384, 16384)}}, "over the budget", ""},
        {"an SVG named as a picture", {{"mainPage/title.png", svgFile()}}, "not a PNG file", ""},
        {"a GIF named as a picture", {{"mainPage/title.png", gifFile()}}, "not a PNG file", ""},
        {"a BMP named as a picture", {{"mainPage/title.png", bmpFile()}}, "not a PNG file", ""},
        {"a palette picture with a changed byte", {{"capture.png", withChangedByte("capture.png")}}, "capture.png", ""},
        {"the menu's music a MIDI file under its .mp3 name", {{"sounds/bg.mp3", midiFile()}}, "sounds/bg.mp3", ""},
        {"the welcome sound a WAV of 0 channels",
         {{"sounds/welcome.mp3", wavFile({.channels = 0, .marked = true, .frameBytes = 2})}}, "0 channels", ""},
        {"a timeline scale of 3 million",
         {{"scenes/title.csb", AssetPack::edited("scenes/title.csb", R"("value": 1.15)", R"("value": [1, 3e6])")}}, "title.csb", ""},
        {"the title drawn at the largest scale a layout takes, 10000",
         {{"scenes/mainPage.csb", titleSprite(R"("scale": [10000, 10000], )")}}, "", ""},
        {"the title drawn at a scale of 100", {{"scenes/mainPage.csb", titleSprite(R"("scale": 100, )")}}, "", ""},
        {"a banner report of -10000000 points, then a picture",
         {}, "", R"(host {"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"-10000000"}})"
                 "\nwait 1\n"},
        {"a host line of 64 MB", {}, "longer than", "", LongLineBytes},
    };
}

struct RunnerRun {
    long peakKb = 0;
    int status = 0;
    bool emulated = false;
    std::string errors;   // the runner's standard error
};

// This process's resident memory now, in KB (a child's peak is at least this: see above).
long ownResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

RunnerRun runner(const std::string& script, const std::string& assets, const std::string& data) {
    RunnerRun run;
    testing_support::ProgramCommand command(
        BF_DESKTOP_RUNNER, {"--headless", "--keep-going", "--script", script, "--assets", assets, "--data-dir", data});
    run.emulated = std::string(command.path()) != BF_DESKTOP_RUNNER;
    int err[2];
    if (::pipe(err) != 0) return run;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(err[1], 2);
        ::close(err[0]);
        ::execv(command.path(), command.argv());
        ::_exit(127);
    }
    ::close(err[1]);
    char chunk[4096];
    for (ssize_t n; (n = ::read(err[0], chunk, sizeof chunk)) > 0;) run.errors.append(chunk, size_t(n));
    ::close(err[0]);
    rusage usage{};
    if (child > 0 && ::wait4(child, &run.status, 0, &usage) == child) run.peakKb = usage.ru_maxrss;
    return run;
}

TEST(PeakMemory, TheWorstBombsCostAboutWhatTheGameCosts) {
    long worstKb = 0, baselineKb = 0;
    bool measured = true;
    std::string worst;
    const std::vector<Bomb> all = bombs();
    for (const Bomb& bomb : all) {
        SCOPED_TRACE(bomb.what);
        testing_support::TempFolder folder;
        for (const auto& [name, bytes] : bomb.files) folder.write("pack/" + name, bytes);
        std::filesystem::create_directories(folder.file("pack"));
        {
            std::ofstream script(folder.file("play.txt"));
            script << "wait 0.5\nwait 1.8\nexpect-scene MainMenu\nwait 4.1\n" << bomb.atMenu;
            if (bomb.hostLineBytes) {
                const std::string piece(1 << 20, 'x');
                script << "host \"";
                for (size_t written = 0; written < bomb.hostLineBytes; written += piece.size()) script << piece;
                script << "\"\n";
            }
            script << "shot " << folder.file("menu.png") << "\ntap @mainPage/playBtn\nwait 2.5\n"
                   << "expect-scene GamePlaySceneIntro\nshot " << folder.file("intro.png") << "\n";
        }

        const RunnerRun run = runner(folder.file("play.txt"), folder.file("pack"), folder.file("data"));
        ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status) << ": " << run.errors;
        if (!bomb.errorHas.empty()) {
            EXPECT_NE(run.errors.find(bomb.errorHas), std::string::npos) << run.errors;
        }
        if (!bomb.hostLineBytes) {
            EXPECT_TRUE(folder.exists("intro.png")) << "the game does not go on into the intro: " << run.errors;
            if (bomb.errorHas.empty()) {
                EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.errors;
            }
        } else {
            EXPECT_NE(WEXITSTATUS(run.status), 0) << "the runner refuses the line: " << run.errors;
        }
        // Run with the rest of its suite in one process, the test itself may hold more than the
        // runner: the figure is then the test's own.
        const long ownKb = ownResidentKb();
        measured = !Sanitized && !run.emulated && run.peakKb > ownKb;
        if (measured) {
            EXPECT_LT(run.peakKb, BoundKb) << "peak resident memory, KB";
        }
        if (bomb.files.empty() && bomb.atMenu.empty() && !bomb.hostLineBytes) baselineKb = run.peakKb;
        if (run.peakKb > worstKb) worstKb = run.peakKb, worst = bomb.what;
        std::printf("[ figures  ] %-62s peak %6.1f MB\n", bomb.what, double(run.peakKb) / 1024);
    }
    std::printf("[ figures  ] %zu runs: the worst peak %.1f MB (%s), the game without a bomb %.1f MB%s\n", all.size(),
                double(worstKb) / 1024, worst.c_str(), double(baselineKb) / 1024,
                measured ? "" : "; not the runner's alone: a sanitizer's, an emulator's or this test's own memory included");
}

}  // namespace
