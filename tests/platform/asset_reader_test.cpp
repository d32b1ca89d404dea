// The host's asset reader: the whole pack served from memory through bobbinfair_asset_reader plays
// exactly as it does from its folders, and a reader that fails, gives a wrong size or ends early
// is one error line and the stand-in, as a broken file is, and the game goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/nodes/scene.h"
#include "platform/bobbinfair.h"
#include "platform/embedding.h"
#include "shell/scene_directory.h"
#include "tests/drive/event_log.h"
#include "tests/engine/service_fixtures.h"

namespace {

namespace fs = std::filesystem;

// What a reader does wrong with one file of the pack.
enum class Fault { None, FailsReading, NoSize, SizeTooLarge, SizeTooSmall, EndsEarly };

// The pack in memory, each file under its path inside the pack; the checked-in folder before the
// generated one, as the folders are searched.
struct MemoryPack {
    std::map<std::string, std::string> files;
    std::string faulty;           // the file the fault is on
    Fault fault = Fault::None;
    int opened = 0, closed = 0;

    MemoryPack() {
        for (const char* root : {BF_ASSET_DIR, BF_GENERATED_ASSET_DIR})
            for (const auto& entry : fs::recursive_directory_iterator(root)) {
                if (!entry.is_regular_file()) continue;
                std::ifstream in(entry.path(), std::ios::binary);
                std::ostringstream bytes;
                bytes << in.rdbuf();
                files.emplace(fs::relative(entry.path(), root).generic_string(), bytes.str());
            }
    }

    struct Open {
        const std::string* bytes;
        size_t at = 0;
        Fault fault;
    };

    bobbinfair_asset_reader reader() {
        bobbinfair_asset_reader r{};
        r.user = this;
        r.open = [](void* user, const char* name) -> void* {
            auto* pack = static_cast<MemoryPack*>(user);
            auto found = pack->files.find(name);
            if (found == pack->files.end()) return nullptr;
            ++pack->opened;
            return new Open{&found->second, 0, name == pack->faulty ? pack->fault : Fault::None};
        };
        r.size = [](void*, void* file) -> int64_t {
            const Open& f = *static_cast<Open*>(file);
            const auto size = int64_t(f.bytes->size());
            switch (f.fault) {
                case Fault::NoSize: return -1;
                case Fault::SizeTooLarge: return size + 100;
                case Fault::SizeTooSmall: return size / 2;
                default: return size;
            }
        };
        r.read = [](void*, void* file, void* out, size_t count) -> int64_t {
            Open& f = *static_cast<Open*>(file);
            if (f.fault == Fault::FailsReading && f.at > 0) return -1;
            // Small pieces, as a package's reader may give them.
            const size_t end = f.fault == Fault::EndsEarly ? f.bytes->size() / 2 : f.bytes->size();
            const size_t n = std::min({count, end - std::min(end, f.at), size_t(4096)});
            std::memcpy(out, f.bytes->data() + f.at, n);
            f.at += n;
            return int64_t(n);
        };
        r.close = [](void* user, void* file) {
            ++static_cast<MemoryPack*>(user)->closed;
            delete static_cast<Open*>(file);
        };
        return r;
    }
};

struct Played {
    std::vector<std::string> trace;   // every line but the timing of the store's disk
    std::vector<std::string> errors;
    std::vector<uint8_t> pixels;
};

// A customer's screen for a few seconds, through the embedding API alone but for the scene to start in.
Played play(const bobbinfair_asset_reader* reader) {
    testing_support::TempFolder data;
    const std::string writable = data.path();
    const char* roots[] = {BF_ASSET_DIR, BF_GENERATED_ASSET_DIR};
    bobbinfair_settings settings{};
    settings.struct_size = sizeof settings;
    settings.writable_dir = writable.c_str();
    settings.width = 240;
    settings.height = 360;
    settings.quiet = 1;
    if (reader) {
        settings.asset_reader = *reader;
    } else {
        settings.asset_dirs = roots;
        settings.asset_dir_count = 2;
    }
    bobbinfair_game* game = bobbinfair_create(&settings);
    Played played;
    if (!game) return played;
    {
        engine::Context& context = runtimeOf(game).context();
        drive::EventLog log(context.trace);
        bobbinfair_seed(game, 7);
        bobbinfair_start(game);
        context.stage.runFirst(newScene("GamePlayScene3"));
        size_t stride = 0;
        auto* pixels = static_cast<uint8_t*>(bobbinfair_pixels(game, &stride));
        for (int frame = 0; frame < 90; ++frame) bobbinfair_frame(game, stepFrameNanos(frame), pixels, stride);
        played.pixels.assign(pixels, pixels + stride * 360);
        for (const engine::Event& e : log.events())
            if (e.ev != "store-saved" && e.ev != "store") played.trace.push_back(e.json());
        played.errors = log.texts("error");
    }
    bobbinfair_destroy(game);
    return played;
}

TEST(AssetReader, ThePackServedFromMemoryPlaysAsFromItsFolders) {
    const Played folders = play(nullptr);
    ASSERT_FALSE(folders.trace.empty());
    EXPECT_TRUE(folders.errors.empty()) << folders.errors.front();

    MemoryPack pack;
    const bobbinfair_asset_reader reader = pack.reader();
    const Played served = play(&reader);
    EXPECT_TRUE(served.errors.empty()) << served.errors.front();
    EXPECT_EQ(served.trace, folders.trace);
    EXPECT_TRUE(served.pixels == folders.pixels) << "the same picture on the screen";
    EXPECT_GT(pack.opened, 20) << "layouts, pictures and sounds all came through the reader";
    EXPECT_EQ(pack.closed, pack.opened) << "every file opened is closed";
}

TEST(AssetReader, AReaderThatFailsOrMisstatesAFileIsOneLineAndTheStandIn) {
    const char* const Picture = "scene3/bg.png";
    struct Case {
        Fault fault;
        const char* why;
    };
    const Case cases[] = {
        {Fault::FailsReading, "the host's asset reader failed"},
        {Fault::NoSize, "gives no size"},
        {Fault::SizeTooLarge, "ends after"},
        {Fault::SizeTooSmall, "longer than its size"},
        {Fault::EndsEarly, "ends after"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MemoryPack pack;
        ASSERT_TRUE(pack.files.count(Picture)) << "the screen's background";
        pack.faulty = Picture;
        pack.fault = c.fault;
        const bobbinfair_asset_reader reader = pack.reader();
        const Played played = play(&reader);
        ASSERT_EQ(played.errors.size(), 1u);
        EXPECT_NE(played.errors[0].find(Picture), std::string::npos) << played.errors[0];
        EXPECT_NE(played.errors[0].find(c.why), std::string::npos) << played.errors[0];
        EXPECT_NE(played.errors[0].find("stand-in"), std::string::npos) << played.errors[0];
        EXPECT_GT(played.trace.size(), 10u) << "the game goes on";
        EXPECT_EQ(pack.closed, pack.opened);
    }
}

}  // namespace

namespace {

// A reader with a call left out cannot serve the pack: one line, and the folders serve it.
TEST(AssetReader, AReaderMissingACallIsOneLineAndTheFoldersAreUsed) {
    MemoryPack pack;
    bobbinfair_asset_reader reader = pack.reader();
    reader.close = nullptr;
    const char* roots[] = {BF_ASSET_DIR, BF_GENERATED_ASSET_DIR};
    bobbinfair_settings settings{};
    settings.struct_size = sizeof settings;
    settings.asset_dirs = roots;
    settings.asset_dir_count = 2;
    settings.width = 64;
    settings.height = 96;
    settings.asset_reader = reader;
    ::testing::internal::CaptureStderr();
    bobbinfair_game* game = bobbinfair_create(&settings);
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(game, nullptr);
    EXPECT_NE(said.find("needs all of open, size, read and close"), std::string::npos) << said;
    bobbinfair_start(game);
    for (int frame = 0; frame < 30; ++frame) bobbinfair_frame(game, stepFrameNanos(frame), nullptr, 0);
    EXPECT_STREQ(bobbinfair_screen(game), "Splash") << "the folders' pack plays";
    EXPECT_EQ(pack.opened, 0);
    bobbinfair_destroy(game);
}

}  // namespace
