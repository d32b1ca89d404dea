/*
 * Turns a layout file into a parsed Jansson document and reads typed values out of it, with at
 * most one problem kept per reader. readDocument runs the stages in order: file read, look at the
 * last document, parse, and then keeping the result for the next caller, reporting any failure
 * itself. Reader only records a problem, and its caller passes that on through reportProblem. The
 * kept document is shared by all callers behind its mutex, and each holder owns one reference.
 */
#include "engine/layouts/layout_document.h"

#include <cmath>
#include <cstring>
#include <mutex>


namespace engine::layouts {

void reportProblem(Trace& trace, const std::string& file, const std::string& problem) {
    trace.error("layout \"" + file + "\": " + problem);
}

namespace {

// A screen reads its layout and then, at once, the timeline of the same file: the second read
// takes the document the first one parsed when the file's text is byte for byte the same. Only
// a document of a real layout's size is kept (the largest is under 60 kB): a huge file is
// parsed for its one reader and let go.
constexpr size_t MaxKeptText = 256 * 1024;

// Text and document change together under the lock: while no document is kept, the text is empty.
// The struct owns one reference of its own, apart from those handed to callers.
struct LastDocument {
    std::mutex lock;
    Bytes text;
    json_t* document = nullptr;
    ~LastDocument() { json_decref(document); }
};
LastDocument last;

}  // namespace

json_t* readDocument(Files& files, Trace& trace, const std::string& file) {
    Bytes text;
    std::string why;
    switch (files.read(file, text, why, MaxDocumentBytes)) {
        case Files::Read::Done: break;
        case Files::Read::Missing: reportProblem(trace, file, "file not found in the asset pack"); return nullptr;
        case Files::Read::Failed: reportProblem(trace, file, why); return nullptr;
    }
    {
        // The match is on content, not file name, so an edited file is parsed again and two files
        // with equal text share one document. The new reference is taken while locked; otherwise
        // another thread could replace and free the document between the comparison and the
        // increment.
        std::lock_guard<std::mutex> hold(last.lock);
        if (last.document && last.text == text) return json_incref(last.document);
    }
    json_error_t error;
    // With duplicates rejected, a member written twice in one object is a parse error instead of
    // the later value silently winning.
    json_t* document = json_loadb(reinterpret_cast<const char*>(text.data()), text.size(), JSON_REJECT_DUPLICATES, &error);
    if (!document) {
        reportProblem(trace, file, "not valid JSON (line " + std::to_string(error.line) + ", column " +
                                std::to_string(error.column) + "): " + error.text);
        return nullptr;
    }
    if (!json_is_object(document)) {
        reportProblem(trace, file, "the document is not a JSON object");
        json_decref(document);
        return nullptr;
    }
    std::lock_guard<std::mutex> hold(last.lock);
    // Dropping the cache's reference does not disturb readers that still hold the old document.
    json_decref(last.document);
    // The extra reference is the cache's; the one from parsing goes to the caller. A text of
    // 300,000 bytes exceeds the 262,144 limit, so nothing is kept and the former entry is gone
    // too. The size must be read before the next line moves the text away.
    last.document = text.size() <= MaxKeptText ? json_incref(document) : nullptr;
    last.text = last.document ? std::move(text) : Bytes();
    return document;
}

void Reader::fail(const std::string& where, const std::string& what) {
    if (problem_.empty()) problem_ = where.empty() ? what : where + ": " + what;
}

bool Reader::number(json_t* object, const char* key, double& out, const std::string& where) {
    if (!ok()) return false;
    json_t* v = json_object_get(object, key);
    // Absent is fine, but a member written as JSON null is present and fails the type check below.
    if (!v) return true;
    if (!json_is_number(v)) {
        fail(where, std::string("\"") + key + "\" must be a number");
        return false;
    }
    out = json_number_value(v);
    return true;
}

bool Reader::integer(json_t* object, const char* key, long long& out, const std::string& where) {
    // Starting from the current value lets an absent member pass through the double and come back
    // unchanged.
    double value = static_cast<double>(out);
    if (!number(object, key, value, where)) return false;
    // 2.0 is accepted and 2.5 is not. Up to 1e15 a double holds every whole number exactly, so the
    // cast below loses nothing.
    if (value != std::floor(value) || std::fabs(value) > 1e15) {
        fail(where, std::string("\"") + key + "\" must be a whole number");
        return false;
    }
    out = static_cast<long long>(value);
    return true;
}

bool Reader::flag(json_t* object, const char* key, bool& out, const std::string& where) {
    if (!ok()) return false;
    json_t* v = json_object_get(object, key);
    if (!v) return true;
    if (!json_is_boolean(v)) {
        fail(where, std::string("\"") + key + "\" must be true or false");
        return false;
    }
    out = json_is_true(v);
    return true;
}

bool Reader::text(json_t* object, const char* key, std::string& out, const std::string& where) {
    if (!ok()) return false;
    json_t* v = json_object_get(object, key);
    if (!v) return true;
    if (!json_is_string(v)) {
        fail(where, std::string("\"") + key + "\" must be a string");
        return false;
    }
    out.assign(json_string_value(v), json_string_length(v));
    return true;
}

bool Reader::pair(json_t* object, const char* key, double out[2], const std::string& where) {
    if (!ok()) return false;
    json_t* v = json_object_get(object, key);
    if (!v) return true;
    // The prefix is built here, for example root: "size", so pairValue fails with an empty where.
    return pairValue(v, out, (where.empty() ? "" : where + ": ") + "\"" + key + "\"");
}

bool Reader::pairValue(json_t* value, double out[2], const std::string& what) {
    if (!ok()) return false;
    if (!json_is_array(value) || json_array_size(value) != 2 ||
        !json_is_number(json_array_get(value, 0)) || !json_is_number(json_array_get(value, 1))) {
        fail("", what + " must be a pair of numbers [x, y]");
        return false;
    }
    out[0] = json_number_value(json_array_get(value, 0));
    out[1] = json_number_value(json_array_get(value, 1));
    return true;
}

bool Reader::pairOrNumberValue(json_t* value, double out[2], const std::string& what) {
    if (!ok()) return false;
    if (json_is_number(value)) {
        out[0] = out[1] = json_number_value(value);
        return true;
    }
    if (!json_is_array(value)) {
        fail("", what + " must be a number or a pair of numbers [x, y]");
        return false;
    }
    return pairValue(value, out, what);
}

bool Reader::within(const double* values, int count, double limit, const std::string& what) {
    if (!ok()) return false;
    // The finite check is needed as well as the limit, because a NaN compares false with any limit
    // and would pass.
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(values[i]) || std::fabs(values[i]) > limit) {
            fail("", what + " is out of range (at most " + std::to_string(long(limit)) + " either way)");
            return false;
        }
    return true;
}

bool Reader::assetName(const std::string& name, const std::string& what) {
    if (!ok()) return false;
    if (!isAssetName(name)) {
        // Assets are looked up inside the asset folders only, never elsewhere on the device.
        fail("", what + " \"" + name + "\" must name a file inside the asset folders (no absolute path, no \"..\")");
        return false;
    }
    return true;
}

bool Reader::onlyMembers(json_t* object, const char* const* allowed, const std::string& where) {
    if (!ok()) return false;
    const char* key;
    json_t* value;
    json_object_foreach(object, key, value) {
        bool known = false;
        // Names are compared exactly, case included, up to the null that ends the list.
        for (const char* const* a = allowed; *a && !known; ++a) known = std::strcmp(*a, key) == 0;
        if (!known) {
            fail(where, std::string("unknown member \"") + key + "\"");
            return false;
        }
    }
    return true;
}

}  // namespace engine::layouts
