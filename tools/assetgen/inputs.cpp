// What to generate: every picture and sound the manifests name, every picture a layout or a
// particle file names. A size given in a manifest beats one a layout gives, which beats the default.
#include <jansson.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tools/assetgen/assetgen.h"

namespace fs = std::filesystem;

namespace assetgen {

namespace {

// Scans a source folder for picture and sound names and turns them into one job list. collectJobs
// runs the manifest, layout and particle readers in turn, and each hands the names it finds to one
// shared Collector, which refuses unusable names and settles competing sizes. The enumerators here
// run from weakest to strongest because the Collector compares them with >, so a new one has to be
// inserted at its rank. Problems become warnings in the caller's vector and the scan goes on.
enum class Source { Default, Layout, Manifest, Fixed };

// As it stands by default this means "named, but no size known", so readers that learn only a name
// pass {}.
struct Wanted {
    int width = 128, height = 128;
    Source source = Source::Default;
};

// Warnings go straight into the caller's vector, which must outlive this object. The map and the
// set hold a name once and in name order, and the jobs come out in that order.
struct Collector {
    std::map<std::string, Wanted> pictures;
    std::set<std::string> sounds;
    std::vector<std::string>& warnings;

    // Names become paths under the output folder, so they must stay inside it.
    bool safeName(const std::string& name, const std::string& where) {
        bool ok = !name.empty() && name[0] != '/' && name.find('\\') == std::string::npos;
        // Whole path components are compared, so "a/../b.png" is refused while "a..b.png" passes.
        for (const auto& part : fs::path(name))
            if (part == "..") ok = false;
        if (!ok) warnings.push_back(where + ": ignoring the unusable file name \"" + name + "\"");
        return ok;
    }

    // Only a strictly higher source replaces an entry: a layout's 100 x 50 replaces a default 128
    // x 128, but not a manifest's 64 x 64. On a tie the first size stays, and only two differing
    // manifest sizes are worth a warning.
    void picture(const std::string& name, Wanted wanted, const std::string& where) {
        if (!safeName(name, where)) return;
        auto found = pictures.find(name);
        if (found == pictures.end()) {
            pictures[name] = wanted;
        } else if (wanted.source > found->second.source) {
            found->second = wanted;
        } else if (wanted.source == Source::Manifest && found->second.source == Source::Manifest &&
                   (wanted.width != found->second.width || wanted.height != found->second.height)) {
            warnings.push_back(where + ": \"" + name + "\" was already given another size; keeping the first");
        }
    }

    void sound(const std::string& name, const std::string& where) {
        if (safeName(name, where)) sounds.insert(name);
    }
};

std::vector<fs::path> filesEndingIn(const fs::path& dir, const std::string& extension) {
    std::vector<fs::path> found;
    std::error_code error;
    if (!fs::is_directory(dir, error)) return found;
    // The error_code overloads keep an unreadable folder from throwing; the walk stops there and
    // what was found so far is returned.
    for (auto it = fs::recursive_directory_iterator(dir, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        if (it->is_regular_file(error) && it->path().extension() == extension) found.push_back(it->path());
    // Directory order is unspecified, and the first size wins a tie, so sorting keeps the result
    // the same on every machine.
    std::sort(found.begin(), found.end());
    return found;
}

// Accepts 1 to 4096 with nothing after the digits: "64" passes, while "64px", "0" and "5000" fail.
// On failure value is left untouched.
bool positiveSize(const std::string& text, int& value) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end || v < 1 || v > 4096) return false;
    value = static_cast<int>(v);
    return true;
}

void readManifest(const fs::path& file, const std::string& shown, Collector& out) {
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string where = shown + ":" + std::to_string(number);
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        if (w[0] == "picture" && (w.size() == 2 || w.size() == 4)) {
            // A picture line without a size stays at Default, so a layout can still size it.
            Wanted wanted{128, 128, Source::Default};
            if (w.size() == 4) {
                if (positiveSize(w[2], wanted.width) && positiveSize(w[3], wanted.height)) {
                    wanted.source = Source::Manifest;
                } else {
                    out.warnings.push_back(where + ": bad size \"" + w[2] + " " + w[3] + "\"; using 128 x 128");
                    // The width may already have been stored when the height fails, as in "64 x",
                    // so both are reset together.
                    wanted = {};
                }
            }
            out.picture(w[1], wanted, where);
        } else if (w[0] == "sound" && w.size() == 2) {
            out.sound(w[1], where);
        } else if (w[0] != "picture" && w[0] != "sound" && w[0] != "particle" && w[0] != "layout" &&
                   w[0] != "node" && w[0] != "anim") {
            out.warnings.push_back(where + ": unknown line \"" + w[0] + "\"");
        } else if (w[0] == "picture" || w[0] == "sound") {
            out.warnings.push_back(where + ": expected \"" + w[0] + (w[0] == "picture" ? " FILE [W H]\"" : " FILE\""));
        }
    }
}

void walkNode(json_t* node, const std::string& where, Collector& out) {
    if (!json_is_object(node)) return;
    const char* picture = json_string_value(json_object_get(node, "picture"));
    if (picture && *picture) {
        Wanted wanted;
        json_t* size = json_object_get(node, "size");
        if (json_is_array(size) && json_array_size(size) == 2 && json_is_number(json_array_get(size, 0)) &&
            json_is_number(json_array_get(size, 1))) {
            // Adding 0.5 before the cast rounds to the nearest pixel: 63.5 becomes 64, and 0.4
            // becomes 0, which the range check turns down in favour of the default size.
            int w = static_cast<int>(json_number_value(json_array_get(size, 0)) + 0.5);
            int h = static_cast<int>(json_number_value(json_array_get(size, 1)) + 0.5);
            if (w >= 1 && h >= 1 && w <= 4096 && h <= 4096) wanted = {w, h, Source::Layout};
        }
        out.picture(picture, wanted, where);
    }
    size_t i;
    json_t* child;
    // A missing or non-array "children" counts as empty in Jansson, which ends the recursion at
    // the leaves.
    json_array_foreach(json_object_get(node, "children"), i, child) walkNode(child, where, out);
}

// The caller owns the returned root and must json_decref it; null means the warning has already
// been added.
json_t* loadJson(const fs::path& file, const std::string& shown, Collector& out) {
    json_error_t error;
    json_t* root = json_load_file(file.c_str(), 0, &error);
    if (!root)
        out.warnings.push_back(shown + ":" + std::to_string(error.line) + ": not readable JSON (" + error.text + ")");
    return root;
}

void readLayout(const fs::path& file, const std::string& shown, Collector& out) {
    json_t* root = loadJson(file, shown, out);
    if (!root) return;
    walkNode(json_object_get(root, "root"), shown, out);
    size_t i, k;
    json_t *track, *key;
    json_array_foreach(json_object_get(root, "tracks"), i, track) {
        // Tracks that animate the picture property name further pictures in their keys, which the
        // node tree need not mention. They carry no size.
        const char* property = json_string_value(json_object_get(track, "property"));
        if (!property || std::string(property) != "picture") continue;
        json_array_foreach(json_object_get(track, "keys"), k, key) {
            const char* picture = json_string_value(json_object_get(key, "value"));
            if (picture && *picture) out.picture(picture, {}, shown);
        }
    }
    // Everything fetched above is borrowed from root, so this one release comes last, after the
    // names have been copied into the Collector.
    json_decref(root);
}

void readParticles(const fs::path& file, const std::string& shown, Collector& out) {
    json_t* root = loadJson(file, shown, out);
    if (!root) return;
    const char* picture = json_string_value(json_object_get(root, "picture"));
    if (picture && *picture) out.picture(picture, {}, shown);
    json_decref(root);
}

}  // namespace

// Because rank decides between sources, the reading order matters only for ties. The built-in dot
// is added last as Fixed, so it ends up 16 x 16 whatever the files said.
Jobs collectJobs(const std::string& sourceDir, std::vector<std::string>& warnings) {
    Collector out{{}, {}, warnings};
    fs::path source(sourceDir);
    auto shown = [&](const fs::path& p) { return p.lexically_relative(source).generic_string(); };
    for (const auto& file : filesEndingIn(source / "manifest", ".txt")) readManifest(file, shown(file), out);
    for (const auto& file : filesEndingIn(source, ".csb")) readLayout(file, shown(file), out);
    for (const auto& file : filesEndingIn(source, ".plist")) readParticles(file, shown(file), out);
    // The emitters' default particle.
    out.picture("particles/dot.png", {16, 16, Source::Fixed}, "built in");

    Jobs jobs;
    for (const auto& [name, wanted] : out.pictures) jobs.pictures.push_back({name, wanted.width, wanted.height});
    jobs.sounds.assign(out.sounds.begin(), out.sounds.end());
    return jobs;
}

}  // namespace assetgen
