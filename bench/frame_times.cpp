/*
 * Sums the samples and finds their median, leaving the stored order alone.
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
    // Everything before mid is no larger but unsorted, hence the search: 4, 1, 3, 2 gives (2 + 3)
    // / 2 = 2.5.
    double lower = *std::max_element(sorted.begin(), sorted.begin() + mid);
    return (lower + upper) / 2;
}

}  // namespace bench
