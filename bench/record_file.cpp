/*
 * Wraps one record in a document and dumps it to a file.
 */
#include "bench/record_file.h"

namespace bench {

bool writeRecord(json_t* record, const std::string& path) {
    json_t* list = json_array();
    json_array_append_new(list, record);
    json_t* document = json_object();
    json_object_set_new(document, "benchmarks", list);
    const int written = json_dump_file(document, path.c_str(), JSON_INDENT(2));
    // Frees the record too, since the _new calls handed over ownership.
    json_decref(document);
    return written == 0;
}

}  // namespace bench
