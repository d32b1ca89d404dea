// The embedding API over the engine's runtime, with the game's application delegate in it.
#include "platform/embedding.h"

#include <atomic>

#include "engine/core/log.h"
#include "engine/host/desktop_backend.h"
#include "engine/nodes/scene.h"
#include "platform/ndk_helper.h"
#include "shell/app_delegate.h"

// The object behind the API's handle. The runtime takes the application delegate at construction,
// and screen keeps the text whose address bobbinfair_screen hands out.
struct bobbinfair_game {
    explicit bobbinfair_game(const engine::RuntimeSettings& settings)
        : runtime(settings, std::make_unique<AppDelegate>()) {}
    engine::Runtime runtime;
    std::string screen;
};

namespace {

// One game at a time: the engine has one current context, and the host's messages reach it.
std::atomic<bobbinfair_game*> live{nullptr};

// Null folders are skipped: with no writable_dir the engine's own default stays, and three asset
// entries with a null in the middle give two roots, in their given order.
engine::RuntimeSettings runtimeSettings(const bobbinfair_settings& given) {
    engine::RuntimeSettings settings;
    if (given.writable_dir) settings.writableDir = given.writable_dir;
    for (int i = 0; i < given.asset_dir_count && given.asset_dirs; ++i)
        if (given.asset_dirs[i]) settings.assetRoots.emplace_back(given.asset_dirs[i]);
    settings.surfacePixels = engine::Extent(float(given.width), float(given.height));
    settings.silentErrors = given.quiet != 0;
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

engine::Point point(float x, float y) { return engine::Point(x, y); }

}  // namespace

engine::Runtime& runtimeOf(bobbinfair_game* game) { return game->runtime; }
bobbinfair_game* runningGame() { return live.load(); }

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

// Only direct children are looked at, in child order, and those that are not layers are passed
// over: a sprite followed by two layers gives the first layer's class name.
std::string screenOf(engine::Node* scene) {
    if (!scene) return "";
    for (engine::Node* child : scene->children())
        if (auto* layer = dynamic_cast<engine::Layer*>(child)) return layer->className();
    return "";
}

extern "C" {

bobbinfair_game* bobbinfair_create(const bobbinfair_settings* settings) {
    if (!settings || settings->width < 1 || settings->height < 1) {
        engine::logLine("bobbinfair_create: no surface size given; no game made");
        return nullptr;
    }
    if (live.load()) {
        engine::logLine("bobbinfair_create: a game is already running; destroy it first");
        return nullptr;
    }
    auto* game = new bobbinfair_game(runtimeSettings(*settings));
    installHost(game->runtime.context(), settings->host);
    // Published last, so runningGame never returns a game whose host callbacks are not yet in
    // place.
    live = game;
    return game;
}

void bobbinfair_seed(bobbinfair_game* game, uint64_t seed) {
    engine::Context& context = game->runtime.context();
    context.random.seed(seed);
    // The generator gets the full unsigned value, but the trace field is signed: a seed of 2^64 -
    // 1 is reported as -1.
    context.trace.report("seed", {engine::Field::integ("seed", static_cast<long long>(seed))});
}

void bobbinfair_start(bobbinfair_game* game) { game->runtime.start(); }

void bobbinfair_surface_changed(bobbinfair_game* game, int width, int height) {
    game->runtime.surfaceChanged(engine::Extent(float(width), float(height)));
}

// Null pixels are passed on to the runtime here, whereas bobbinfair_draw does nothing without a
// target.
int bobbinfair_frame(bobbinfair_game* game, void* pixels, size_t stride) {
    return game->runtime.frame(static_cast<uint8_t*>(pixels), stride) ? 1 : 0;
}

void bobbinfair_draw(bobbinfair_game* game, void* pixels, size_t stride) {
    if (pixels) game->runtime.draw(static_cast<uint8_t*>(pixels), stride);
}

void* bobbinfair_pixels(bobbinfair_game* game, size_t* stride) {
    // Takes the row length when the caller passes no stride, since the runtime is given a valid
    // pointer either way.
    size_t ignored = 0;
    return game->runtime.ownPixels(stride ? stride : &ignored);
}

void bobbinfair_touch(bobbinfair_game* game, bobbinfair_touch_phase phase, int id, float x, float y) {
    // Indexed by the API's phase value, so the order here must follow the API enum from Down to
    // Cancel. The range check below has to come before the lookup: a phase of 7 is logged and
    // dropped.
    static const engine::TouchPhase Phases[] = {engine::TouchPhase::Down, engine::TouchPhase::Move,
                                                engine::TouchPhase::Up, engine::TouchPhase::Cancel};
    if (phase < BOBBINFAIR_TOUCH_DOWN || phase > BOBBINFAIR_TOUCH_CANCEL) {
        game->runtime.context().trace.error("touch: unknown phase " + std::to_string(int(phase)) + "; ignored");
        return;
    }
    game->runtime.touch(Phases[phase], id, point(x, y));
}

void bobbinfair_key(bobbinfair_game* game, bobbinfair_key_code key) {
    if (key != BOBBINFAIR_KEY_BACK && key != BOBBINFAIR_KEY_BACKSPACE) {
        game->runtime.context().trace.error("key: unknown key " + std::to_string(int(key)) + "; ignored");
        return;
    }
    // Unknown keys have already returned, so whatever is not Back here is Backspace.
    game->runtime.key(key == BOBBINFAIR_KEY_BACK ? engine::Key::Back : engine::Key::Backspace);
}

void bobbinfair_pause(bobbinfair_game* game) { game->runtime.pause(); }
void bobbinfair_resume(bobbinfair_game* game) { game->runtime.resume(); }

void bobbinfair_deliver(bobbinfair_game* game, const char* json) {
    // The handle is only compared, not followed, so a null one or one that is no longer the live
    // game ends here. The message goes on without a handle, which is why this check precedes it.
    if (!game || game != live.load()) {
        engine::logLine("bridge: a host message came with no game running; dropped");
        return;
    }
    deliverHostMessage(json ? json : "");
}

const char* bobbinfair_screen(bobbinfair_game* game) {
    // Stored in the handle so that the returned pointer outlasts this call. It holds until the
    // next call for the same game or until destroy.
    game->screen = screenOf(game->runtime.context().stage.running());
    return game->screen.c_str();
}

int bobbinfair_exit_status(bobbinfair_game* game) {
    // The runtime's status is read only once it has ended; until then the answer is -1.
    return game->runtime.ended() ? game->runtime.exitStatus() : -1;
}

void bobbinfair_destroy(bobbinfair_game* game) {
    if (!game) return;
    // The exchange writes to its first argument on failure, hence the copy. It clears live only
    // when live names this game, and before the delete, so runningGame stops returning it first.
    bobbinfair_game* expected = game;
    live.compare_exchange_strong(expected, nullptr);
    delete game;
}

}  // extern "C"
