// The embedding API over the engine's runtime, with the game's application delegate in it.
//
// A handle is the number of the create that made it, never an address: a stale handle (destroyed,
// or from before another create) can never be taken for the live game, even when the allocator
// hands the new game the old one's memory.
#include "platform/embedding.h"

#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "engine/host/desktop_backend.h"
#include "engine/nodes/scene.h"
#include "platform/asset_reader.h"
#include "shell/parental_gate.h"
#include "platform/bridge_log.h"
#include "platform/ndk_helper.h"
#include "shell/app_delegate.h"
#include "shell/scene_directory.h"

namespace {

struct Game {
    explicit Game(const engine::RuntimeSettings& settings)
        : runtime(settings, std::make_unique<AppDelegate>()) {}
    engine::Runtime runtime;
    std::string screen;
};

// One game at a time: the engine has one current context, and the host's messages reach it.
// Deliveries come on any thread and hold the game while they run; destroy waits for them.
struct Live {
    std::mutex lock;
    std::condition_variable idle;
    uintptr_t handle = 0;     // 0: no game
    uintptr_t made = 0;       // handles given out so far
    Game* game = nullptr;
    int deliveries = 0;       // under way now
    bool closing = false;     // destroy has begun: no new delivery starts
    // The audio thread's own way to the game: atomics only, never the lock above. Destroy clears
    // the handle, then waits out a pull under way (a pull is short: it mixes from memory).
    std::atomic<uintptr_t> audioHandle{0};
    std::atomic<Game*> audioGame{nullptr};
    std::atomic<int> pulling{0};
};

Live& live() {
    static Live* shared = new Live;   // never destroyed: a host thread may deliver during exit
    return *shared;
}

uintptr_t number(bobbinfair_game* handle) { return reinterpret_cast<uintptr_t>(handle); }

static_assert(BOBBINFAIR_MAX_SURFACE_SIDE == engine::Runtime::MaxSurfaceSide);

// The version 2 settings, the first with struct_size: anything smaller cannot be read.
constexpr size_t FirstSettingsSize = offsetof(bobbinfair_settings, quiet) + sizeof(int);

// Misuse is reported through the live game's trace when there is one (so `quiet` holds and the
// trace shows it), else straight to the log.
void misuse(const std::string& line) {
    Live& l = live();
    std::unique_lock<std::mutex> hold(l.lock);
    if (l.game && !l.closing) {
        Game* game = l.game;
        hold.unlock();
        game->runtime.context().trace.error(line);
    } else {
        hold.unlock();
        engine::logLine(line);
    }
}

// A message that reaches no game: the host's delivering threads can bring a flood of them.
void dropped(const std::string& line) {
    Live& l = live();
    std::unique_lock<std::mutex> hold(l.lock);
    const bool quiet = l.game && !l.closing && l.game->runtime.context().trace.silent();
    hold.unlock();
    bridgeLog::error(line, quiet);
}

// The live game behind `handle`, or null with one line naming the call.
Game* gameFor(const char* call, bobbinfair_game* handle) {
    Live& l = live();
    {
        std::lock_guard<std::mutex> hold(l.lock);
        if (handle && number(handle) == l.handle && !l.closing) return l.game;
    }
    misuse(std::string(call) + (handle ? ": the handle is not the live game (destroyed, or never made); ignored"
                                       : ": no game (a null handle); ignored"));
    return nullptr;
}

// Runs `body` with the live game, or returns `fallback`; nothing thrown leaves it.
template <typename Result, typename Body>
Result withGame(const char* call, bobbinfair_game* handle, Result fallback, Body body) {
    try {
        if (Game* game = gameFor(call, handle)) return body(*game);
    } catch (const std::exception& e) {
        misuse(std::string(call) + ": " + e.what() + "; the call did nothing more");
    } catch (...) {
        misuse(std::string(call) + ": an unknown failure; the call did nothing more");
    }
    return fallback;
}

template <typename Body>
void withGame(const char* call, bobbinfair_game* handle, Body body) {
    withGame(call, handle, 0, [&](Game& game) {
        body(game);
        return 0;
    });
}

// A delivery's counted hold on the live game; empty when there is none or destroy has begun.
class Delivery {
public:
    explicit Delivery(bobbinfair_game* handle) {
        Live& l = live();
        std::lock_guard<std::mutex> hold(l.lock);
        if (!handle || number(handle) != l.handle || l.closing) return;
        game_ = l.game;
        ++l.deliveries;
    }
    ~Delivery() {
        if (!game_) return;
        Live& l = live();
        std::lock_guard<std::mutex> hold(l.lock);
        if (--l.deliveries == 0) l.idle.notify_all();
    }
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;
    explicit operator bool() const { return game_ != nullptr; }
    Game& game() const { return *game_; }   // alive while this delivery lasts

private:
    Game* game_ = nullptr;   // held: destroy waits for this delivery
};

// A folder the store can live in for good, or "" (with the line that says why there is none): the
// engine then keeps the store in a temporary folder that goes with the game.
std::string writableFolder(const char* given, std::string& why) {
    const std::string folder = given ? given : "";
    if (folder.empty())
        why = "bobbinfair_create: no writable folder given; the store lives in memory for this run "
              "(a temporary folder), and progress is lost when the game is destroyed";
    else if (folder[0] != '/')
        why = "bobbinfair_create: the writable folder \"" + folder + "\" is relative (it would move with the "
              "working folder); refused: the store lives in memory for this run";
    else
        return folder;
    return "";
}

engine::Insets insetsOf(int left, int top, int right, int bottom) {
    return {float(left), float(top), float(right), float(bottom)};
}

// The fit a host asked for; an unknown one is one line and exact.
engine::Fit fitOf(int fit, const char* call) {
    if (fit == BOBBINFAIR_FIT_LETTERBOX) return engine::Fit::Letterbox;
    if (fit != BOBBINFAIR_FIT_EXACT)
        engine::logLine(std::string(call) + ": fit " + std::to_string(fit) + " is neither exact nor letterbox; exact is used");
    return engine::Fit::Exact;
}

engine::RuntimeSettings runtimeSettings(const bobbinfair_settings& given, std::string& why) {
    engine::RuntimeSettings settings;
    settings.writableDir = writableFolder(given.writable_dir, why);
    for (int i = 0; i < given.asset_dir_count && given.asset_dirs; ++i)
        if (given.asset_dirs[i]) settings.assetRoots.emplace_back(given.asset_dirs[i]);
    const bobbinfair_asset_reader& reader = given.asset_reader;
    if (isUsable(reader))
        settings.assetSource = hostAssetSource(reader);
    else if (reader.open || reader.size || reader.read || reader.close)
        engine::logLine("bobbinfair_create: the asset reader needs all of open, size, read and close; the asset folders are used");
    settings.surfacePixels = engine::Extent(float(given.width), float(given.height));
    settings.silentErrors = given.quiet != 0;
    if (given.audio_rate) settings.audio.rate = given.audio_rate;
    if (given.audio_channels) settings.audio.channels = given.audio_channels;
    if (given.audio_format == BOBBINFAIR_AUDIO_S16) settings.audio.samples = engine::SampleFormat::S16;
    settings.fit = fitOf(given.fit, "bobbinfair_create");
    settings.insets = insetsOf(given.inset_left, given.inset_top, given.inset_right, given.inset_bottom);
    return settings;
}

// Each callback is optional. The lambdas hold their own copy of the host struct, so the caller's
// settings may go once create returns, but what user points to must live as long as the callbacks
// can run.
void installHost(engine::Context& context, const bobbinfair_host& host) {
    if (host.message) {
        context.host.setBackend(std::make_shared<engine::DesktopBackend>(
            [host](const std::string&, const std::string& text) { host.message(host.user, text.c_str()); }));
    }
    if (host.open_url) context.onOpenUrl = [host](const std::string& url) { host.open_url(host.user, url.c_str()); };
}

bobbinfair_game* create(const bobbinfair_settings* given) {
    if (!given) {
        engine::logLine("bobbinfair_create: no settings given; no game made");
        return nullptr;
    }
    if (given->struct_size < FirstSettingsSize) {
        engine::logLine("bobbinfair_create: settings.struct_size is " + std::to_string(given->struct_size) +
                        "; set it to sizeof(bobbinfair_settings); no game made");
        return nullptr;
    }
    // The members the host knows; the ones added after its header keep their defaults (zero).
    bobbinfair_settings settings{};
    std::memcpy(&settings, given, std::min(given->struct_size, sizeof settings));
    if (!engine::Runtime::usableSurface(engine::Extent(float(settings.width), float(settings.height)))) {
        engine::logLine("bobbinfair_create: " + std::to_string(settings.width) + " x " + std::to_string(settings.height) +
                        " pixels is no surface (1 to " + std::to_string(BOBBINFAIR_MAX_SURFACE_SIDE) +
                        " a side); no game made");
        return nullptr;
    }
    if (settings.audio_rate != 0 && (settings.audio_rate < 8000 || settings.audio_rate > 192000)) {
        engine::logLine("bobbinfair_create: an audio rate of " + std::to_string(settings.audio_rate) +
                        " is outside 8000 to 192000; no game made");
        return nullptr;
    }
    if (settings.audio_channels < 0 || settings.audio_channels > 8 ||
        (settings.audio_format != BOBBINFAIR_AUDIO_FLOAT && settings.audio_format != BOBBINFAIR_AUDIO_S16)) {
        engine::logLine("bobbinfair_create: audio of " + std::to_string(settings.audio_channels) + " channels in format " +
                        std::to_string(settings.audio_format) +
                        " is not one it gives (1 to 8 channels, float or 16-bit); no game made");
        return nullptr;
    }
    Live& l = live();
    std::lock_guard<std::mutex> hold(l.lock);
    if (l.game) {
        engine::logLine("bobbinfair_create: a game is already running; destroy it first");
        return nullptr;
    }
    std::string why;
    auto game = std::make_unique<Game>(runtimeSettings(settings, why));
    if (!why.empty()) game->runtime.context().trace.error(why);
    installHost(game->runtime.context(), settings.host);
    ParentalGate::setEnabled(settings.parental_gate != 0);
    l.game = game.release();
    l.handle = ++l.made;
    l.audioGame = l.game;
    l.audioHandle = l.handle;
    return reinterpret_cast<bobbinfair_game*>(l.handle);
}

void destroy(bobbinfair_game* handle) {
    Live& l = live();
    std::unique_lock<std::mutex> hold(l.lock);
    if (!handle || number(handle) != l.handle || l.closing) {
        hold.unlock();
        engine::logLine(handle ? "bobbinfair_destroy: the handle is not the live game (destroyed twice, or "
                                 "from before another create); nothing done"
                               : "bobbinfair_destroy: no game (a null handle); nothing done");
        return;
    }
    l.closing = true;
    l.idle.wait(hold, [&] { return l.deliveries == 0; });
    l.audioHandle = 0;
    while (l.pulling.load() > 0) std::this_thread::yield();
    Game* game = l.game;
    hold.unlock();
    delete game;   // outside the lock: a delivery that comes now finds `closing` and is dropped
    hold.lock();
    l.game = nullptr;
    l.handle = 0;
    l.closing = false;
}

}  // namespace

engine::Runtime* liveRuntime(const char* call, bobbinfair_game* handle) {
    Game* game = gameFor(call, handle);
    return game ? &game->runtime : nullptr;
}

engine::Runtime& runtimeOf(bobbinfair_game* handle) {
    Game* game = gameFor("runtimeOf", handle);
    if (!game) std::abort();   // a development host's own fault: it holds a handle it did not make
    return game->runtime;
}

bobbinfair_game* runningGame() {
    Live& l = live();
    std::lock_guard<std::mutex> hold(l.lock);
    return reinterpret_cast<bobbinfair_game*>(l.handle);
}

// Cancel leaves the switch for the last return, which also catches a value outside the enum.
bobbinfair_touch_phase apiPhase(engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Down: return BOBBINFAIR_TOUCH_DOWN;
        case engine::TouchPhase::Move: return BOBBINFAIR_TOUCH_MOVE;
        case engine::TouchPhase::Up: return BOBBINFAIR_TOUCH_UP;
        case engine::TouchPhase::Cancel: break;
    }
    return BOBBINFAIR_TOUCH_CANCEL;
}

bobbinfair_key_code apiKey(engine::Key key) {
    return key == engine::Key::Backspace ? BOBBINFAIR_KEY_BACKSPACE : BOBBINFAIR_KEY_BACK;
}

extern "C" {

bobbinfair_game* bobbinfair_create(const bobbinfair_settings* settings) {
    try {
        return create(settings);
    } catch (const std::exception& e) {
        engine::logLine(std::string("bobbinfair_create: ") + e.what() + "; no game made");
    } catch (...) {
        engine::logLine("bobbinfair_create: an unknown failure; no game made");
    }
    return nullptr;
}

void bobbinfair_seed(bobbinfair_game* handle, uint64_t seed) {
    withGame("bobbinfair_seed", handle, [&](Game& game) {
        engine::Context& context = game.runtime.context();
        context.random.seed(seed);
        context.trace.report("seed", {engine::Field::integ("seed", static_cast<long long>(seed))});
    });
}

void bobbinfair_start(bobbinfair_game* handle) {
    withGame("bobbinfair_start", handle, [](Game& game) { game.runtime.start(); });
}

int bobbinfair_start_at(bobbinfair_game* handle, const char* screen) {
    return withGame("bobbinfair_start_at", handle, 0, [&](Game& game) {
        const std::vector<std::string> names = sceneNames();
        if (!screen || std::find(names.begin(), names.end(), screen) == names.end()) {
            game.runtime.context().trace.error(std::string("start: no screen named \"") + (screen ? screen : "") +
                                               "\"; nothing started");
            return 0;
        }
        game.runtime.start();
        game.runtime.context().stage.runFirst(newScene(screen));
        return 1;
    });
}

void bobbinfair_surface_changed(bobbinfair_game* handle, int width, int height) {
    withGame("bobbinfair_surface_changed", handle, [&](Game& game) {
        game.runtime.surfaceChanged(engine::Extent(float(width), float(height)));
    });
}

int bobbinfair_frame(bobbinfair_game* handle, int64_t frame_time_ns, void* pixels, size_t stride) {
    return withGame("bobbinfair_frame", handle, 0, [&](Game& game) {
        const engine::FrameReport report = game.runtime.frame(frame_time_ns, static_cast<uint8_t*>(pixels), stride);
        if (!report.goesOn) return 0;
        return BOBBINFAIR_FRAME_RUNNING | (report.steps > 0 ? BOBBINFAIR_FRAME_STEPPED : 0) |
               (report.drawn ? BOBBINFAIR_FRAME_DRAWN : 0);
    });
}

void bobbinfair_draw(bobbinfair_game* handle, void* pixels, size_t stride) {
    withGame("bobbinfair_draw", handle, [&](Game& game) {
        if (pixels) game.runtime.draw(static_cast<uint8_t*>(pixels), stride);
    });
}

void* bobbinfair_pixels(bobbinfair_game* handle, size_t* stride) {
    return withGame("bobbinfair_pixels", handle, static_cast<void*>(nullptr), [&](Game& game) -> void* {
        size_t ignored = 0;
        return game.runtime.ownPixels(stride ? stride : &ignored);
    });
}

void bobbinfair_touch(bobbinfair_game* handle, bobbinfair_touch_phase phase, int id, float x, float y) {
    static const engine::TouchPhase Phases[] = {engine::TouchPhase::Down, engine::TouchPhase::Move,
                                                engine::TouchPhase::Up, engine::TouchPhase::Cancel};
    withGame("bobbinfair_touch", handle, [&](Game& game) {
        if (phase < BOBBINFAIR_TOUCH_DOWN || phase > BOBBINFAIR_TOUCH_CANCEL) {
            game.runtime.context().trace.error("touch: unknown phase " + std::to_string(int(phase)) + "; ignored");
            return;
        }
        game.runtime.touch(Phases[phase], id, engine::Point(x, y));
    });
}

void bobbinfair_key(bobbinfair_game* handle, bobbinfair_key_code key) {
    withGame("bobbinfair_key", handle, [&](Game& game) {
        if (key != BOBBINFAIR_KEY_BACK && key != BOBBINFAIR_KEY_BACKSPACE) {
            game.runtime.context().trace.error("key: unknown key " + std::to_string(int(key)) + "; ignored");
            return;
        }
        game.runtime.key(key == BOBBINFAIR_KEY_BACK ? engine::Key::Back : engine::Key::Backspace);
    });
}

void bobbinfair_pause(bobbinfair_game* handle) {
    withGame("bobbinfair_pause", handle, [](Game& game) { game.runtime.pause(); });
}

void bobbinfair_resume(bobbinfair_game* handle) {
    withGame("bobbinfair_resume", handle, [](Game& game) { game.runtime.resume(); });
}

void bobbinfair_safe_area(bobbinfair_game* handle, int fit, int left, int top, int right, int bottom) {
    withGame("bobbinfair_safe_area", handle, [&](Game& game) {
        game.runtime.safeAreaChanged(fitOf(fit, "bobbinfair_safe_area"), insetsOf(left, top, right, bottom));
    });
}

int bobbinfair_flush(bobbinfair_game* handle, int timeout_ms) {
    return withGame("bobbinfair_flush", handle, 0, [&](Game& game) { return game.runtime.flush(timeout_ms / 1000.0) ? 1 : 0; });
}

void bobbinfair_trim_memory(bobbinfair_game* handle, int level) {
    withGame("bobbinfair_trim_memory", handle, [&](Game& game) { game.runtime.trimMemory(level); });
}

void bobbinfair_deliver(bobbinfair_game* handle, const char* json) {
    try {
        Delivery delivery(handle);
        if (!delivery) {
            dropped("bridge: a host message came with no game running; dropped");
            return;
        }
        deliverHostMessage(delivery.game().runtime.context(), json ? json : "");
    } catch (const std::exception& e) {
        misuse(std::string("bridge: ") + e.what() + "; the message is lost");
    } catch (...) {
        misuse("bridge: an unknown failure; the message is lost");
    }
}

const char* bobbinfair_screen(bobbinfair_game* handle) {
    return withGame("bobbinfair_screen", handle, "", [](Game& game) {
        game.screen = engine::screenName(game.runtime.context().stage.running());
        return game.screen.c_str();
    });
}

int bobbinfair_exit_status(bobbinfair_game* handle) {
    return withGame("bobbinfair_exit_status", handle, -1, [](Game& game) {
        return game.runtime.ended() ? game.runtime.exitStatus() : -1;
    });
}

void bobbinfair_destroy(bobbinfair_game* handle) {
    try {
        destroy(handle);
    } catch (...) {
        engine::logLine("bobbinfair_destroy: an unknown failure while ending the game");
    }
}

int bobbinfair_audio(bobbinfair_game* handle, void* samples, int frames) {
    // The host's audio thread: no lock, no allocation, no line written, even for a bad call.
    if (!handle || !samples || frames <= 0) return 0;
    Live& l = live();
    l.pulling.fetch_add(1);
    int made = 0;
    if (l.audioHandle.load() == number(handle)) {
        l.audioGame.load()->runtime.context().audio.mixer().pull(samples, size_t(frames));
        made = frames;
    }
    l.pulling.fetch_sub(1);
    return made;
}

int bobbinfair_version(void) { return BOBBINFAIR_VERSION; }

}  // extern "C"
