#pragma once
// Reading a layout document: the file through the asset search, parsed with Jansson, and typed
// member readers that stop at the first problem so a broken file gives exactly one error line.
#include <jansson.h>

#include <string>

#include "engine/files/files.h"
#include "engine/trace/trace.h"

namespace engine::layouts {

// Bounds of a layout's numbers: far beyond any real layout (the design area is 640 x 960 points),
// far below where float arithmetic or pixel counts of a drawing would overflow.
constexpr double MaxCoordinate = 1e6;   // position, size: points
constexpr double MaxScale = 1e4;
constexpr double MaxRotation = 1e6;     // degrees

// The parsed document, or null when the file is missing or not JSON (the error is already
// reported, naming the file). The caller holds a reference (json_decref) and reads it only: the
// same document may be handed to the next reader of the same text.
json_t* readDocument(Files& files, Trace& trace, const std::string& file);

// One error line for a layout file: `layout "file": problem`.
void reportProblem(Trace& trace, const std::string& file, const std::string& problem);

// Member readers keep the first problem; once one is found every later read fails too, so the
// caller can read a whole object and check `ok()` once.
class Reader {
public:
    bool ok() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }
    void fail(const std::string& where, const std::string& what);

    // Each leaves `out` as it was when the member is absent. `where` names the object in messages.
    bool number(json_t* object, const char* key, double& out, const std::string& where);
    bool integer(json_t* object, const char* key, long long& out, const std::string& where);
    bool flag(json_t* object, const char* key, bool& out, const std::string& where);
    bool text(json_t* object, const char* key, std::string& out, const std::string& where);
    bool pair(json_t* object, const char* key, double out[2], const std::string& where);

    // Values, not members: `what` names the value in messages.
    bool pairValue(json_t* value, double out[2], const std::string& what);
    bool pairOrNumberValue(json_t* value, double out[2], const std::string& what);  // s -> (s, s)

    // Checks of values already read, each failing with `what` named.
    bool within(const double* values, int count, double limit, const std::string& what);   // finite, |v| <= limit
    bool assetName(const std::string& name, const std::string& what);   // relative, no ".."

    // Every member of `object` must be one of `allowed` (null-terminated): a misspelt name in a
    // hand-written file is an error rather than a silently ignored property.
    bool onlyMembers(json_t* object, const char* const* allowed, const std::string& where);

private:
    std::string problem_;
};

}  // namespace engine::layouts
