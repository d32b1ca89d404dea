/*
 * Writes one error line to the platform's log; the standard-error path flushes at once, so a later
 * crash cannot swallow it.
 */
#include "engine/core/log.h"

#include <cstdio>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {

void logLine(const std::string& line) {
#ifdef __ANDROID__
    __android_log_write(ANDROID_LOG_ERROR, "bobbinfair", line.c_str());
#else
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
#endif
}

}  // namespace engine
