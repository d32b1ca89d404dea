#pragma once
// A write past the process's file-size limit raises SIGXFSZ, which ends the process without a
// word. Ignored, the write fails instead and takes the writer's own error path (the store keeps
// the value in memory and says so). The library runs inside a host's process, so it ignores the
// signal only where nobody has set it (a JVM has a handler of its own); a program of ours (the
// runner) ignores it outright.
namespace engine {

void ignoreFileSizeSignal();
void ignoreFileSizeSignalWhereDefault();

}  // namespace engine
