#include "desktop/trace_writer.h"

#include <cerrno>
#include <cstring>

#include "desktop/output_file.h"
#include "engine/trace/trace.h"

namespace desktop {

// The trace hands events to one observer call at a time, so the file needs no lock of its own.
TraceWriter::TraceWriter(engine::Trace& trace) : trace_(trace) {
    subscription_ = trace_.subscribe([this](const engine::Event& event) {
        if (event.ev == "error") {
            std::lock_guard<std::mutex> hold(lock_);
            errors_.push_back(event.text("text"));
        }
        if (!file_) return;
        std::string line = event.json();
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fflush(file_);   // whole lines for a reader following the file, even if the run is killed
    });
}

TraceWriter::~TraceWriter() {
    trace_.unsubscribe(subscription_);
    close();
}

int TraceWriter::errors() const {
    std::lock_guard<std::mutex> hold(lock_);
    return static_cast<int>(errors_.size());
}

std::string TraceWriter::error(int index) const {
    std::lock_guard<std::mutex> hold(lock_);
    return index >= 0 && index < static_cast<int>(errors_.size()) ? errors_[index] : "";
}

bool TraceWriter::open(const std::string& path, std::string& why) {
    close();
    if (path == "-") {
        file_ = stdout;
        return true;
    }
    if (!makeParentFolders(path, why)) return false;
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        why = "cannot write the trace \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    file_ = file;
    ownsFile_ = true;
    return true;
}

void TraceWriter::close() {
    if (!file_) return;
    if (ownsFile_) std::fclose(file_);
    else std::fflush(file_);
    file_ = nullptr;
    ownsFile_ = false;
}

}  // namespace desktop
