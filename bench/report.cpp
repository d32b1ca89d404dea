// Gathers the figures from the benchmark suites' JSON output into out/bench.json, a list of
// records {"figure","scene","pack","cores","size","value","unit","target","better"}, prints them as
// a table and writes the same figures as Markdown tables for docs/performance.md.
//
//   bf-bench-report --out out/bench.json --markdown out/bench.md [--machine TEXT]
//                   [--pack NAME] [--cores N] [--size WxH] SUITE.json... [--pack NAME] ... SUITE.json...
//
// --pack, --cores and --size say how the suites after them were run, until the next one ("-" for a
// figure that does not depend on the pack; 640x960 unless given). At 640 x 960, figures taken on
// two cores are held to the raised targets, figures on all cores to the first ones, where a figure
// has one; at 1080 x 2400 two-core figures are held to the phone's targets; other sizes are shown.
#include <jansson.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Figure {
    const char* name;
    const char* unit;
    double target;        // two cores; the full-colour pack where the pack matters (0: none)
    double placeholder;   // two cores, the placeholder pack, where it differs (else 0)
    double first;         // all cores, where the first target differs (else 0)
    bool higherIsBetter;
    double phone = 0;     // two cores at 1080 x 2400 (0: the two-core target, if the figure has one)
};

const char* const Design = "640x960";
const char* const Phone = "1080x2400";

// The figures and their targets, in the order they are reported.
const Figure Figures[] = {
    {"frame_update_us", "us", 330, 0, 0, false},
    {"frame_render_us", "us", 1500, 0, 4000, false, 1000},
    {"render_vs_pixman", "ratio", 1.0, 0, 0, false, 0.5},
    {"render_vs_memcpy", "ratio", 0, 0, 0, false, 3.0},
    {"idle_frame_us", "us", 0, 0, 0, false, 50},
    {"partial_frame_us", "us", 0, 0, 0, false, 300},
    {"game_frame_p99_ms", "ms", 0, 0, 0, false, 3},
    {"game_frame_max_ms", "ms", 0, 0, 0, false, 16},
    {"game_cpu_s", "s", 0, 0, 0, false},
    {"scene_create_ms", "ms", 16, 0, 33, false},
    {"scene_pictures_ms", "ms", 0, 0, 0, false},
    {"decode_vs_fastest", "ratio", 1.1, 0, 0, false},
    {"update_scaling", "ratio", 1.3, 0, 1.5, false},
    {"autoplay_speed", "game s per s", 2000, 0, 1000, true},
    {"peak_rss_mb", "MB", 64, 48, 96, false},
    {"cold_start_ms", "ms", 40, 0, 0, false},
    {"audio_mix_us", "us", 100, 0, 0, false},
    {"audio_mix_scalar_us", "us", 0, 0, 0, false},
    {"audio_decode_ms", "ms", 0, 0, 0, false},
    {"audio_decode_direct_ms", "ms", 0, 0, 0, false},
    {"audio_decode_vs_direct", "ratio", 1.1, 0, 0, false},
};

struct Record {
    const Figure* figure;
    std::string scene;   // "" for a figure of the whole engine or game
    std::string pack;    // "" when the figure does not depend on it
    int cores;
    std::string size;
    double value;
    double target() const {
        if (size == Phone) return cores != 2 ? 0 : figure->phone > 0 ? figure->phone : figure->target;
        if (size != Design) return 0;
        if (cores != 2 && figure->first > 0) return figure->first;
        if (pack == "placeholder" && figure->placeholder > 0) return figure->placeholder;
        return figure->target;
    }
    bool meets() const {
        if (target() == 0) return true;   // a figure without a target is only shown
        return figure->higherIsBetter ? value >= target() : value <= target();
    }
};

struct Skipped {
    std::string benchmark, why;
};

struct Input {
    std::string path, pack;
    int cores;
    std::string size;
};

void read(const Input& input, std::vector<Record>& records, std::vector<Skipped>& skipped) {
    const char* path = input.path.c_str();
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
            std::string how = (input.pack.empty() ? "" : input.pack + " pack, ") + std::to_string(input.cores) + " cores, " + input.size;
            skipped.push_back({name + " (" + how + ")", why ? why : "skipped"});
            continue;
        }
        // "figure/Scene/iterations:1/manual_time": the second part names the screen, unless it is
        // one of the suite's own run settings (they hold a colon).
        size_t slash = name.find('/');
        std::string scene = slash == std::string::npos ? "" : name.substr(slash + 1);
        scene = scene.substr(0, scene.find('/'));
        if (scene.find(':') != std::string::npos || name.rfind("whole_game/", 0) == 0 || name.rfind("decode/", 0) == 0)
            scene = "";
        for (const Figure& figure : Figures) {
            json_t* value = json_object_get(benchmark, figure.name);
            if (json_is_number(value)) records.push_back({&figure, scene, input.pack, input.cores, input.size, json_number_value(value)});
        }
    }
    json_decref(document);
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, value >= 100 ? "%.0f" : value >= 10 ? "%.1f" : "%.2f", value);
    return text;
}

// A Markdown table: one row per figure and screen; for each way it was run (a size and a core
// count) the target it is held to, then the figure on each pack. A figure that misses its target
// is in bold; a table with no figure for a way leaves it out.
struct Way {
    const char* size;
    int cores;   // 2, or 0 for all of the machine's
};

void writeTable(FILE* md, const std::vector<Record>& records, const std::vector<Way>& wanted,
                const std::vector<const char*>& packs) {
    auto matches = [](const Record& r, const Way& w) { return r.size == w.size && (r.cores == 2) == (w.cores == 2); };
    std::vector<Way> ways;
    for (const Way& w : wanted)
        if (std::any_of(records.begin(), records.end(), [&](const Record& r) { return matches(r, w); })) ways.push_back(w);
    if (ways.empty()) return;
    std::string head = "| figure | scene |", rule = "|---|---|";
    for (const Way& w : ways) {
        const std::string how = std::string(w.size) + ", " + (w.cores == 2 ? "2 cores" : "all cores");
        head += " target, " + how + " |";
        rule += "---:|";
        for (const char* pack : packs) head += std::string(" ") + pack + " |", rule += "---:|";
    }
    std::fprintf(md, "%s\n%s\n", head.c_str(), rule.c_str());
    std::vector<std::pair<const Figure*, std::string>> rows;
    for (const Record& r : records)
        if (std::find(rows.begin(), rows.end(), std::make_pair(r.figure, r.scene)) == rows.end())
            rows.emplace_back(r.figure, r.scene);
    for (const auto& [figure, scene] : rows) {
        std::string line = std::string("| `") + figure->name + "` " + figure->unit + " | " + scene + " |";
        bool any = false;
        for (const Way& w : ways) {
            std::string target = "-", cells;
            for (const char* pack : packs) {
                std::string value;
                for (const Record& r : records) {
                    if (r.figure != figure || r.scene != scene || !matches(r, w)) continue;
                    if (r.pack != pack && !r.pack.empty()) continue;
                    value = r.pack.empty() ? number(r.value) + " (any pack)" : number(r.value);
                    if (!r.meets()) value = "**" + value + "**";
                    if (r.target() > 0) target = number(r.target());
                    any = true;
                }
                cells += " " + value + " |";
            }
            line += " " + target + " |" + cells;
        }
        if (any) std::fprintf(md, "%s\n", line.c_str());
    }
    std::fprintf(md, "\nIn bold: a figure that misses its target.\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, markdown, machine, pack, size = Design;
    int cores = 0;
    std::vector<Input> inputs;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--out" && i + 1 < argc) out = argv[++i];
        else if (option == "--markdown" && i + 1 < argc) markdown = argv[++i];
        else if (option == "--machine" && i + 1 < argc) machine = argv[++i];
        else if (option == "--pack" && i + 1 < argc) pack = argv[++i], pack = pack == "-" ? "" : pack;
        else if (option == "--cores" && i + 1 < argc) cores = std::atoi(argv[++i]);
        else if (option == "--size" && i + 1 < argc) size = argv[++i];
        else inputs.push_back({argv[i], pack, cores, size});
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: bf-bench-report --out FILE [--markdown FILE] [--machine TEXT] SUITE.json...\n");
        return 2;
    }
    std::vector<Record> found;
    std::vector<Skipped> skipped;
    for (const Input& input : inputs) read(input, found, skipped);
    // In the order of the figure table, then two cores before all, the full pack before the
    // placeholder, each in the order its size was measured.
    std::vector<Record> records;
    for (const Figure& figure : Figures)
        for (int twoCores : {1, 0})
            for (const char* wanted : {"full", "placeholder", ""})
                for (const Record& record : found)
                    if (record.figure == &figure && (record.cores == 2) == bool(twoCores) && record.pack == wanted)
                        records.push_back(record);

    json_t* list = json_array();
    for (const Record& r : records) {
        json_t* item = json_object();
        json_object_set_new(item, "figure", json_string(r.figure->name));
        json_object_set_new(item, "scene", r.scene.empty() ? json_null() : json_string(r.scene.c_str()));
        json_object_set_new(item, "pack", r.pack.empty() ? json_null() : json_string(r.pack.c_str()));
        json_object_set_new(item, "cores", json_integer(r.cores));
        json_object_set_new(item, "size", json_string(r.size.c_str()));
        json_object_set_new(item, "value", json_real(r.value));
        json_object_set_new(item, "unit", json_string(r.figure->unit));
        json_object_set_new(item, "target", r.target() > 0 ? json_real(r.target()) : json_null());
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
    std::printf("%-22s %-24s %-12s %5s %-10s %12s %-13s %8s %7s  %s\n", "figure", "scene", "pack", "cores", "size", "value",
                "unit", "target", "ratio", "");
    for (const Record& r : records) {
        misses += !r.meets();
        std::printf("%-22s %-24s %-12s %5d %-10s %12s %-13s %8s %7s  %s\n", r.figure->name, r.scene.empty() ? "-" : r.scene.c_str(),
                    r.pack.empty() ? "-" : r.pack.c_str(), r.cores, r.size.c_str(), number(r.value).c_str(), r.figure->unit,
                    r.target() > 0 ? number(r.target()).c_str() : "-", r.target() > 0 ? number(r.value / r.target()).c_str() : "-",
                    r.meets() ? "ok" : "MISSES");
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
        // Two cores at the design's size and the phone's, then the other sizes and all cores.
        writeTable(md, records, {{Design, 2}, {Phone, 2}}, {"full", "placeholder"});
        std::fprintf(md, "\n");
        writeTable(md, records, {{"720x1280", 2}, {"1440x3200", 2}, {Design, 0}, {Phone, 0}}, {"full", "placeholder"});
        for (const Skipped& s : skipped) std::fprintf(md, "\nNot measured: `%s`: %s\n", s.benchmark.c_str(), s.why.c_str());
        std::fclose(md);
    }
    return 0;
}
