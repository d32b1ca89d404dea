// The voice: the speech synthesiser's program run with the words as its argument (never through a
// shell), its WAV read from a pipe. One fixed voice, speed and pitch, so the same words give the
// same samples.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "tools/assetgen/sound.h"
#include "tools/assetgen/synth.h"

extern char** environ;

namespace assetgen {

namespace {

const char* const Program = "espeak-ng";
// A girl's voice, a little slower and higher than the default, cheerful for a young player.
const char* const Voice = "en-us+f4";
const char* const Speed = "140";   // words a minute
const char* const Pitch = "62";    // 0..99

constexpr double Quiet = 0.01;       // below this a sample counts as silence when trimming
constexpr double Margin = 0.03;      // seconds of silence kept at each end
constexpr double Peak = 0.8;

bool run(const std::vector<const char*>& argv, std::vector<uint8_t>& out, std::string& error) {
    int pipeEnds[2];
    // Close-on-exec, so a program started by another thread never holds our pipe open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, const_cast<char* const*>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        error = std::string("cannot run ") + argv[0] + " (" + std::strerror(spawned) + "); scripts/install-deps installs it";
        return false;
    }
    uint8_t chunk[65536];
    for (ssize_t got; (got = read(pipeEnds[0], chunk, sizeof chunk)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        out.insert(out.end(), chunk, chunk + got);
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = std::string(argv[0]) + " failed";
        return false;
    }
    return true;
}

uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

}  // namespace

bool speak(const std::string& words, Pcm& out, std::string& error) {
    std::vector<uint8_t> wav;
    // -z: no pause after the last sentence; "--" so words can never be read as options.
    if (!run({Program, "-v", Voice, "-s", Speed, "-p", Pitch, "-z", "--stdout", "--", words.c_str(), nullptr}, wav, error))
        return false;
    // Written to a pipe, the header cannot give the length: the samples run to the end.
    constexpr size_t Header = 44;
    if (wav.size() <= Header || std::memcmp(wav.data(), "RIFF", 4) != 0 || wav[22] != 1 || wav[34] != 16) {
        error = std::string(Program) + " wrote no mono 16-bit WAV for \"" + words + "\"";
        return false;
    }
    out.rate = static_cast<int>(le32(&wav[24]));
    out.channels = 1;
    out.samples.clear();
    for (size_t i = Header; i + 1 < wav.size(); i += 2)
        out.samples.push_back(static_cast<int16_t>(wav[i] | wav[i + 1] << 8) / 32768.0f);
    auto loud = [](float s) { return std::fabs(s) > Quiet; };
    auto first = std::find_if(out.samples.begin(), out.samples.end(), loud);
    auto last = std::find_if(out.samples.rbegin(), out.samples.rend(), loud).base();
    if (first >= last) {
        error = std::string(Program) + " said nothing for \"" + words + "\"";
        return false;
    }
    const auto margin = static_cast<std::ptrdiff_t>(Margin * out.rate);
    first -= std::min(margin, first - out.samples.begin());
    last += std::min(margin, out.samples.end() - last);
    out.samples = std::vector<float>(first, last);
    float largest = 0;
    for (float s : out.samples) largest = std::max(largest, std::fabs(s));
    for (float& s : out.samples) s = static_cast<float>(s * Peak / largest);
    synth::fadeEnds(out.samples, Margin, Margin, out.rate);
    return true;
}

}  // namespace assetgen
