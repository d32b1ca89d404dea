#pragma once
// A write past the process's file-size limit raises SIGXFSZ, which ends the process without a
// word. Ignored, the write fails instead and takes the writer's own error path (the store keeps
// the value in memory and says so). Every start-up calls this: the library's and the runner's.
namespace engine {

void ignoreFileSizeSignal();

}  // namespace engine
