/* Embedding the game: the one way in for every host (an Android app through the JNI class
 * com.larkwoodplay.bobbinfair.GameLibrary, the desktop runner, the benchmarks).
 *
 * The host owns the thread and the loop. Every call but bobbinfair_deliver is made on one thread,
 * the host's engine thread; bobbinfair_deliver may come on any thread. One game at a time.
 *
 *   bobbinfair_settings settings = {sizeof settings};   then the members the host sets
 *   bobbinfair_game* game = bobbinfair_create(&settings);
 *   bobbinfair_start(game);                   once the host is ready for the banner request
 *   each vsync:  if (bobbinfair_frame(game, frame_time_ns, pixels, stride) & BOBBINFAIR_FRAME_DRAWN) post
 *                the buffer
 *   on input:    bobbinfair_touch(...), bobbinfair_key(...)
 *   onPause / onResume:  bobbinfair_pause(game) / bobbinfair_resume(game)
 *   onStop:      bobbinfair_flush(game, 500);   onTrimMemory:  bobbinfair_trim_memory(game, level)
 *   on the audio thread: bobbinfair_audio(game, samples, frames);   see "Sound" below
 *   at the end:  bobbinfair_destroy(game);
 *
 * Pixels are 8-bit R, G, B, A in that byte order, rows top to bottom, `stride` bytes from one row
 * to the next (at least 4 x width), the surface's size. Touch points are surface pixels with the
 * origin at the top left, as a touch screen reports them.
 *
 * A call with a null handle, or with one that is not the live game (destroyed, or from before
 * another create), does nothing but write one error line and returns 0, null or "". No C++
 * exception ever leaves a call: what one would have been is an error line.
 */
#ifndef BOBBINFAIR_H
#define BOBBINFAIR_H

#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__)
#define BOBBINFAIR_API __attribute__((visibility("default")))
#else
#define BOBBINFAIR_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The version of this header. Each version only adds members at the end of the settings, so a
 * host built against an older header keeps working with a newer library: the settings' struct_size
 * tells the library which members the host knows, and the others take their defaults (zero). */
#define BOBBINFAIR_VERSION 5
/* The game's clock steps a fixed 1/30 s, whatever rate the host calls bobbinfair_frame at. */
#define BOBBINFAIR_STEPS_PER_SECOND 30

typedef struct bobbinfair_game bobbinfair_game;

/* What the host does for the game. Every member may be null. */
typedef struct bobbinfair_host {
    /* One outgoing envelope of the message bridge ({"calling_method_name": ...}), pure ASCII, on
     * the thread that sent it: the engine thread, or the thread of a bobbinfair_deliver whose
     * message is answered at once. Not used when a JVM host is installed (see GameLibrary). */
    void (*message)(void* user, const char* json);
    /* Open a web page (the privacy policy) in the platform's browser. */
    void (*open_url)(void* user, const char* url);
    void* user;
} bobbinfair_host;

/* Asset files the host serves by name, in place of the asset folders: an Android app reads them
 * from its package through AAssetManager. A name is a path inside the pack, "/"-separated with no
 * ".." ("scenes/mainPage.csb"); the library looks a file up under several names, as it searches
 * folders. `open` gives a handle, or null when the pack has no such file; `size` the file's length
 * in bytes (negative when it cannot say); `read` copies up to `count` of the bytes that follow into
 * `out` and returns how many (0 at the end, negative on a failure); `close` ends the handle. A
 * file is read front to back, its first bytes before the rest, so a picture's header is checked
 * before the library reads it whole. A reader that fails, whose sizes are wrong or whose file
 * ends early gives one error line and the game shows the stand-in, as for a broken file. Called
 * on the engine thread, and on a thread in bobbinfair_deliver while it delivers. */
typedef struct bobbinfair_asset_reader {
    void* (*open)(void* user, const char* name);
    int64_t (*size)(void* user, void* file);
    int64_t (*read)(void* user, void* file, void* out, size_t count);
    void (*close)(void* user, void* file);
    void* user;
} bobbinfair_asset_reader;

typedef struct bobbinfair_settings {
    size_t struct_size;             /* sizeof(bobbinfair_settings) as the host was built: set it
                                       first. Smaller than version 2's settings is refused. */
    const char* writable_dir;       /* the store and the photo, an absolute path; made when
                                       missing. Null, empty, relative or a folder that cannot be
                                       used gives one error line, and the store lives in memory
                                       for the run. */
    const char* const* asset_dirs;  /* asset roots, searched in order */
    int asset_dir_count;
    int width, height;              /* the surface, in pixels */
    bobbinfair_host host;
    int quiet;                      /* nonzero: error lines are kept off the log */
    bobbinfair_asset_reader asset_reader;   /* when its open, size, read and close are all set,
                                               every asset is read through it and asset_dirs
                                               are not used */
    int parental_gate;              /* version 3. Nonzero: a grown-up holds a button for 3 s
                                       before the privacy page opens and before an exit dialog's
                                       "yes" quits. Zero (the default): neither asks. */
    /* Version 4: the sound bobbinfair_audio gives (0, or a host of an earlier version: the default in
     * brackets). */
    int audio_rate;                 /* samples a second, 8000 to 192000 [48000] */
    int audio_channels;             /* interleaved, 1 to 8; the first two are left and right [2] */
    int audio_format;               /* a bobbinfair_audio_format [BOBBINFAIR_AUDIO_FLOAT] */
    int fit;                        /* version 5. BOBBINFAIR_FIT_EXACT (0, the default) or
                                       BOBBINFAIR_FIT_LETTERBOX */
    /* version 5. The safe area: surface pixels at each edge that the system covers (status bar,
       camera cut-out, gesture bar). Honoured under letterbox. */
    int inset_left, inset_top, inset_right, inset_bottom;
} bobbinfair_settings;

typedef enum bobbinfair_audio_format {
    BOBBINFAIR_AUDIO_FLOAT = 0,     /* 32-bit floats in [-1, 1] */
    BOBBINFAIR_AUDIO_S16 = 1        /* 16-bit signed integers, native byte order */
} bobbinfair_audio_format;

/* How the game's 2:3 design meets a surface of another shape. */
enum {
    BOBBINFAIR_FIT_EXACT = 0,       /* stretched to the whole surface, each axis on its own */
    BOBBINFAIR_FIT_LETTERBOX = 1    /* scaled evenly, as large as fits inside the safe area and
                                       centred in it; the bands around it take the colour of the
                                       picture's edge beside them */
};

typedef enum bobbinfair_touch_phase {
    BOBBINFAIR_TOUCH_DOWN,
    BOBBINFAIR_TOUCH_MOVE,
    BOBBINFAIR_TOUCH_UP,
    BOBBINFAIR_TOUCH_CANCEL
} bobbinfair_touch_phase;

typedef enum bobbinfair_key_code {
    BOBBINFAIR_KEY_BACK,            /* the system Back key (Escape on a keyboard) */
    BOBBINFAIR_KEY_BACKSPACE
} bobbinfair_key_code;

/* The largest surface side, in pixels, that create and bobbinfair_surface_changed take. */
#define BOBBINFAIR_MAX_SURFACE_SIDE 16384

/* Makes the game; nothing runs yet. Null, with one error line, when a game already exists or the
 * settings are unusable (no surface size, or a side past BOBBINFAIR_MAX_SURFACE_SIDE). */
BOBBINFAIR_API bobbinfair_game* bobbinfair_create(const bobbinfair_settings* settings);
/* Seeds everything the game draws at random (which voice speaks, where particles fly): the same
 * seed and the same input play the same way. Before bobbinfair_start; a game never seeded draws a
 * seed of its own. Reported to the trace as "seed". */
BOBBINFAIR_API void bobbinfair_seed(bobbinfair_game* game, uint64_t seed);
/* The start-up: the first screen, the banner request to the host. Once, before the first frame,
 * when the host is ready for messages; frames before it show an empty stage. */
BOBBINFAIR_API void bobbinfair_start(bobbinfair_game* game);
/* The start-up, then the named screen ("GamePlayScene3") in place of the first one from the next
 * frame on: a development host opening one screen directly. 0, with one error line and nothing
 * started, when no screen has that name. */
BOBBINFAIR_API int bobbinfair_start_at(bobbinfair_game* game, const char* screen);
/* A new surface size; one outside 1 to BOBBINFAIR_MAX_SURFACE_SIDE a side is one error line and the
 * last size stays. */
BOBBINFAIR_API void bobbinfair_surface_changed(bobbinfair_game* game, int width, int height);

/* What bobbinfair_frame did, as bits of its result. 0 means the game has ended (the player chose to
 * quit): the host then closes the app with bobbinfair_exit_status(). */
enum {
    BOBBINFAIR_FRAME_RUNNING = 1,   /* the game goes on */
    BOBBINFAIR_FRAME_STEPPED = 2,   /* the game's clock advanced by one step or more */
    BOBBINFAIR_FRAME_DRAWN = 4      /* the picture changed and is drawn into `pixels`: post them.
                                       Without it `pixels` were left as they were. */
};
/* The most steps one call runs: after a stall (a slow frame, the debugger) the game catches up by
 * at most this many steps (133 ms of game); the rest of the stall is dropped, not replayed. */
#define BOBBINFAIR_MAX_STEPS_PER_FRAME 4

/* One display frame. `frame_time_ns` is the host's frame time on a monotonic clock in nanoseconds
 * (Choreographer's frame time, or CLOCK_MONOTONIC): the game runs as many fixed 1/30 s steps as
 * that time calls for (0 to BOBBINFAIR_MAX_STEPS_PER_FRAME; the first call, and the first after
 * resume, runs one), so it plays at the same speed at any refresh rate. Then draws into `pixels`
 * (null: draws nothing). Returns BOBBINFAIR_FRAME_ bits, 0 once the game has ended. */
BOBBINFAIR_API int bobbinfair_frame(bobbinfair_game* game, int64_t frame_time_ns, void* pixels, size_t stride);
/* Draws the current frame again without advancing the clock (a surface remade while paused). */
BOBBINFAIR_API void bobbinfair_draw(bobbinfair_game* game, void* pixels, size_t stride);
/* The library's own pixel buffer at the surface's size, for hosts that have none: pass it to
 * bobbinfair_frame. Valid until the next surface change or destroy. A frame drawn into it again
 * redraws only the parts that changed, so the host only reads it (a host's own pixels are drawn
 * whole whenever the picture changed). Null, with one error line,
 * when there is no memory for it. A stride whose rows pass the end of memory is refused by every
 * call that draws. */
BOBBINFAIR_API void* bobbinfair_pixels(bobbinfair_game* game, size_t* stride);

BOBBINFAIR_API void bobbinfair_touch(bobbinfair_game* game, bobbinfair_touch_phase phase, int id, float x,
                                     float y);
BOBBINFAIR_API void bobbinfair_key(bobbinfair_game* game, bobbinfair_key_code key);
BOBBINFAIR_API void bobbinfair_pause(bobbinfair_game* game);    /* the app goes to the background */
BOBBINFAIR_API void bobbinfair_resume(bobbinfair_game* game);   /* and comes back */

/* The fit or the safe area changed (the insets arrived, the screen turned): a BOBBINFAIR_FIT_ and the
 * four insets, as in the settings. Takes effect with the next frame, which is drawn whole. */
BOBBINFAIR_API void bobbinfair_safe_area(bobbinfair_game* game, int fit, int left, int top, int right, int bottom);

/* onStop: waits at most `timeout_ms` for the store's held writes to reach the file. 1 when every
 * write so far is in the file; 0 when some are still held in memory only (the disk is full, or
 * another process holds its lock): they are saved once the file takes writes again, if the
 * process lives that long. */
BOBBINFAIR_API int bobbinfair_flush(bobbinfair_game* game, int timeout_ms);
/* onTrimMemory: gives back what no screen shows: pictures not on screen (opened ahead, or left by
 * an earlier screen), the sounds read so far and the drawing's record of the last frame (the next
 * frame is drawn whole); each is made again when next needed. `level` is
 * the platform's (Android's TRIM_MEMORY_ values), kept in the trace; every level gives back the
 * same. */
BOBBINFAIR_API void bobbinfair_trim_memory(bobbinfair_game* game, int level);

/* One incoming envelope from the host, handled completely on the calling thread (any thread). A
 * delivery under way holds the game: bobbinfair_destroy waits for it to finish, and one that comes
 * once destroy has begun is dropped with one error line. */
BOBBINFAIR_API void bobbinfair_deliver(bobbinfair_game* game, const char* json);

/* Sound. The library mixes the game's music and effects itself; the host pulls the mix from its
 * real-time audio thread (an AAudio or Oboe data callback, AudioTrack's writer thread, SDL's audio
 * callback):
 *
 *   bobbinfair_audio(game, samples, frames)  writes `frames` frames of the settings' format into
 *   `samples` (frames x channels samples, interleaved) and returns `frames`; 0 when `samples` is
 *   null or `frames` is not positive.
 *
 * Its thread rules: it may be called from any one thread at a time, alongside the engine thread's
 * calls, between bobbinfair_create and bobbinfair_destroy (stop the audio stream before destroy).
 * It takes no lock, allocates nothing, reads no file and writes no log line, so it never waits on
 * the engine thread: what it mixes was decoded on the engine thread, during the calls that play it
 * and during bobbinfair_frame (which keeps the music decoded about a second ahead). While the game
 * is paused (bobbinfair_pause) it gives silence, and after bobbinfair_resume it goes on where it
 * was. A host that never calls it simply plays no sound. */
BOBBINFAIR_API int bobbinfair_audio(bobbinfair_game* game, void* samples, int frames);

/* The screen on display ("MainMenu"), "" before the first frame; for the host's logs. Valid
 * until the next call. */
BOBBINFAIR_API const char* bobbinfair_screen(bobbinfair_game* game);
/* The exit status once the game has ended, else -1. */
BOBBINFAIR_API int bobbinfair_exit_status(bobbinfair_game* game);

/* Ends the game and frees it; a message being delivered on another thread is finished first. */
BOBBINFAIR_API void bobbinfair_destroy(bobbinfair_game* game);
/* The BOBBINFAIR_VERSION the library was built with. */
BOBBINFAIR_API int bobbinfair_version(void);

#ifdef __cplusplus
}
#endif

#endif
