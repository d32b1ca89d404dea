// Gathers the figures from the benchmark suites' JSON output into out/bench.json, a list of
// records {"figure","scene","value","unit","target","better"}, prints them as a table and writes
// the same table as Markdown for the README.
//
//   bf-bench-report --out out/bench.json --markdown out/bench.md [--machine TEXT] SUITE.json...
#include <jansson.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Figure {
    const char* name;
    const char* unit;
    double target;
    bool higherIsBetter;
};

// The figures and their targets, in the order they are reported.
const Figure Figures[] = {
    {"frame_update_us", "us", 330, false},
    {"frame_render_us", "us", 4000, false},
    {"render_overhead_ratio", "ratio", 1.25, false},
    {"scene_create_ms", "ms", 33, false},
    {"update_scaling", "ratio", 1.5, false},
    {"autoplay_speed", "game s per s", 1000, true},
    {"peak_rss_mb", "MB", 96, false},
};

struct Record {
    const Figure* figure;
    std::string scene;   // "" for a figure of the whole engine or game
    double value;
    bool meets() const { return figure->higherIsBetter ? value >= figure->target : value <= figure->target; }
};

struct Skipped {
    std::string benchmark, why;
};

void read(const char* path, std::vector<Record>& records, std::vector<Skipped>& skipped) {
    json_error_t error;
    json_t* document = json_load_file(path, 0, &error);
    if (!document) {
        std::fprintf(stderr, "bf-bench-report: cannot read %s: %s (line %d)\n", path, error.text, error.line);
        return;
    }
    size_t index;
    json_t* benchmark;
    json_array_foreach(json_object_get(document, "benchmarks"), index, benchmark) {
        const char* named = json_string_value(json_object_get(benchmark, "name"));
        std::string name = named ? named : "";
        if (json_is_true(json_object_get(benchmark, "error_occurred"))) {
            const char* why = json_string_value(json_object_get(benchmark, "error_message"));
            skipped.push_back({name, why ? why : "skipped"});
            continue;
        }
        // "figure/Scene/iterations:1/manual_time": the second part names the screen, unless it is
        // one of the suite's own run settings (they hold a colon).
        size_t slash = name.find('/');
        std::string scene = slash == std::string::npos ? "" : name.substr(slash + 1);
        scene = scene.substr(0, scene.find('/'));
        if (scene.find(':') != std::string::npos || name.rfind("whole_game/", 0) == 0) scene = "";
        for (const Figure& figure : Figures) {
            json_t* value = json_object_get(benchmark, figure.name);
            if (json_is_number(value)) records.push_back({&figure, scene, json_number_value(value)});
        }
    }
    json_decref(document);
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, value >= 100 ? "%.0f" : value >= 10 ? "%.1f" : "%.2f", value);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, markdown, machine;
    std::vector<const char*> inputs;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--out" && i + 1 < argc) out = argv[++i];
        else if (option == "--markdown" && i + 1 < argc) markdown = argv[++i];
        else if (option == "--machine" && i + 1 < argc) machine = argv[++i];
        else inputs.push_back(argv[i]);
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: bf-bench-report --out FILE [--markdown FILE] [--machine TEXT] SUITE.json...\n");
        return 2;
    }
    std::vector<Record> found;
    std::vector<Skipped> skipped;
    for (const char* input : inputs) read(input, found, skipped);
    std::vector<Record> records;   // in the order of the figure table
    for (const Figure& figure : Figures)
        for (const Record& record : found)
            if (record.figure == &figure) records.push_back(record);

    json_t* list = json_array();
    for (const Record& r : records) {
        json_t* item = json_object();
        json_object_set_new(item, "figure", json_string(r.figure->name));
        json_object_set_new(item, "scene", r.scene.empty() ? json_null() : json_string(r.scene.c_str()));
        json_object_set_new(item, "value", json_real(r.value));
        json_object_set_new(item, "unit", json_string(r.figure->unit));
        json_object_set_new(item, "target", json_real(r.figure->target));
        json_object_set_new(item, "better", json_string(r.figure->higherIsBetter ? "higher" : "lower"));
        json_array_append_new(list, item);
    }
    if (json_dump_file(list, out.c_str(), JSON_INDENT(2)) != 0) {
        std::fprintf(stderr, "bf-bench-report: cannot write %s\n", out.c_str());
        json_decref(list);
        return 1;
    }
    json_decref(list);

    int misses = 0;
    std::printf("%-22s %-24s %12s %-13s %8s %7s  %s\n", "figure", "scene", "value", "unit", "target", "ratio", "");
    for (const Record& r : records) {
        misses += !r.meets();
        std::printf("%-22s %-24s %12s %-13s %8s %7s  %s\n", r.figure->name, r.scene.empty() ? "-" : r.scene.c_str(),
                    number(r.value).c_str(), r.figure->unit, number(r.figure->target).c_str(),
                    number(r.value / r.figure->target).c_str(), r.meets() ? "ok" : "MISSES");
    }
    for (const Skipped& s : skipped) std::printf("not measured: %s: %s\n", s.benchmark.c_str(), s.why.c_str());
    std::printf("%zu figures, %d missing their target; written to %s\n", records.size(), misses, out.c_str());

    if (!markdown.empty()) {
        FILE* md = std::fopen(markdown.c_str(), "w");
        if (!md) {
            std::fprintf(stderr, "bf-bench-report: cannot write %s\n", markdown.c_str());
            return 1;
        }
        if (!machine.empty()) std::fprintf(md, "Machine: %s\n\n", machine.c_str());
        std::fprintf(md, "| figure | scene | value | target | ratio to target | |\n|---|---|---:|---:|---:|---|\n");
        for (const Record& r : records)
            std::fprintf(md, "| `%s` | %s | %s %s | %s | %s | %s |\n", r.figure->name,
                         r.scene.empty() ? "" : r.scene.c_str(), number(r.value).c_str(), r.figure->unit,
                         number(r.figure->target).c_str(), number(r.value / r.figure->target).c_str(),
                         r.meets() ? "meets" : "misses");
        for (const Skipped& s : skipped) std::fprintf(md, "\nNot measured: `%s`: %s\n", s.benchmark.c_str(), s.why.c_str());
        std::fclose(md);
    }
    return 0;
}
