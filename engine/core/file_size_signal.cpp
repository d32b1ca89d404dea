/*
 * Sets the disposition of SIGXFSZ to ignored, for the whole process.
 */
#include "engine/core/file_size_signal.h"

#include <csignal>

namespace engine {

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace engine
