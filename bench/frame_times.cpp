/*
 * Sums and ranks the collected frame times, partly sorting copies so that samples_ keeps the order
 * of adding.
 */
#include "bench/frame_times.h"

#include <algorithm>
#include <numeric>

namespace bench {

double FrameTimes::total() const { return std::accumulate(samples_.begin(), samples_.end(), 0.0); }

double FrameTimes::median() const {
    if (samples_.empty()) return 0;
    std::vector<double> sorted = samples_;
    size_t mid = sorted.size() / 2;
    std::nth_element(sorted.begin(), sorted.begin() + mid, sorted.end());
    double upper = sorted[mid];
    if (sorted.size() % 2) return upper;
    // nth_element left nothing above upper before mid, so the largest there is the lower middle:
    // 4, 1, 3, 2 gives (2 + 3) / 2.
    double lower = *std::max_element(sorted.begin(), sorted.begin() + mid);
    return (lower + upper) / 2;
}

double FrameTimes::percentile(double share) const {
    if (samples_.empty()) return 0;
    std::vector<double> sorted = samples_;
    // Rounds to the nearest rank: share 0.99 of 200 samples gives 197.51, hence index 197.
    const size_t at = std::min(sorted.size() - 1, size_t(share * double(sorted.size() - 1) + 0.5));
    std::nth_element(sorted.begin(), sorted.begin() + ptrdiff_t(at), sorted.end());
    return sorted[at];
}

double FrameTimes::max() const { return samples_.empty() ? 0 : *std::max_element(samples_.begin(), samples_.end()); }

}  // namespace bench
