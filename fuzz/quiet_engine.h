#pragma once
// An engine for a fuzzer: its errors kept off the terminal and recorded, no store, and a
// temporary folder that is both its asset root and its writable folder, where each input is
// written as the file under test.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "tests/drive/event_log.h"

namespace fuzzing {

struct QuietEngine {
    std::string root;
    std::unique_ptr<engine::Context> context;
    std::unique_ptr<drive::EventLog> events;

    explicit QuietEngine(const std::string& target) {
        std::string pattern = "/tmp/bobbinfair-fuzz-" + target + "-XXXXXX";
        root = ::mkdtemp(pattern.data());
        engine::Options o;
        o.silentErrors = true;
        o.assetRoots = {root};
        o.writableDir = root;
        context = std::make_unique<engine::Context>(o);
        context->store.close();
        events = std::make_unique<drive::EventLog>(context->trace);
    }

    void write(const std::string& file, const uint8_t* data, size_t size) const {
        std::ofstream out(root + "/" + file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
};

}  // namespace fuzzing
