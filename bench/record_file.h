#pragma once
// A benchmark program's one record, written in the JSON shape of the Google Benchmark suites
// ({"benchmarks": [record]}), so the report reads every figure the same way.
#include <jansson.h>

#include <string>

namespace bench {

// Takes the record over; false when the file cannot be written.
bool writeRecord(json_t* record, const std::string& path);

}  // namespace bench
