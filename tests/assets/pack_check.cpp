/*
 * Walks a pack's source folder and returns a list of problems, empty when none was found. Layouts
 * and particle files are loaded through the real engine, and what it reports is gathered from an
 * event log. A second look at the same files as JSON finds what the engine lets pass. The manifest
 * files are then read line by line, each line claiming that a file, node or animation exists. The
 * three passes share one context, one running scene and one list of problems.
 */
#include "tests/assets/pack_check.h"

#include <jansson.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/engine.h"
#include "engine/layouts/layout.h"
#include "engine/nodes/emitter.h"
#include "engine/nodes/scene.h"
#include "shell/search_folders.h"
#include "tests/engine/service_fixtures.h"

namespace fs = std::filesystem;

namespace pack_check {


namespace {

// The extension includes its dot. A folder that does not exist gives an empty list, so a pack
// without it passes that step. Errors go to `error` rather than being thrown.
std::vector<fs::path> filesIn(const fs::path& dir, const std::string& extension) {
    std::vector<fs::path> found;
    std::error_code error;
    if (!fs::is_directory(dir, error)) return found;
    for (auto it = fs::recursive_directory_iterator(dir, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        if (it->is_regular_file(error) && it->path().extension() == extension) found.push_back(it->path());
    // Directory order is unspecified; sorting keeps the problems in the same order from run to
    // run.
    std::sort(found.begin(), found.end());
    return found;
}

// The JSON form a member must have: Number takes an integer or a real, Text a string, and Colour
// an array of three channels.
struct ParticleMember {
    const char* name;
    enum { Number, Colour, Text } type;
};

// The particle file's members (assets/README.md); anything else is a typo the emitter would ignore.
constexpr ParticleMember ParticleMembers[] = {
    {"duration", ParticleMember::Number}, {"rate", ParticleMember::Number},  {"life", ParticleMember::Number},
    {"speed", ParticleMember::Number},    {"angle", ParticleMember::Number}, {"spread", ParticleMember::Number},
    {"size", ParticleMember::Number},     {"gravityY", ParticleMember::Number},
    {"color", ParticleMember::Colour},    {"picture", ParticleMember::Text}, {"comment", ParticleMember::Text},
};

// One check of one pack. The running scene stays the same throughout, and each layout is hung on
// it and taken off again, so no tree is left for the next file.
class Checker {
public:
    explicit Checker(const Pack& pack) : pack_(pack) {
        // The order matters: the context needs the temporary folder's path, and the log needs the
        // context's trace. The log is in place before the scene runs.
        context_ = contextFor(pack, writable_.path());
        log_ = std::make_unique<testing_support::EventLog>(context_->trace);
        scene_ = engine::Scene::make();
        context_->stage.runFirst(scene_);
    }
    ~Checker() {
        // The log was built on the context's trace, so it goes first. The temporary folder is
        // declared before both and outlives them.
        log_.reset();
        context_.reset();
    }

    // Meant to be called once per Checker, as `problems_` is never cleared. Layout names are taken
    // relative to "scenes", so scenes/a/b.csb is loaded as a/b.csb, while particle names keep
    // their "particles/" folder.
    std::vector<std::string> run() {
        fs::path source(pack_.source);
        for (const auto& file : filesIn(source / "scenes", ".csb"))
            checkLayoutFile(file.lexically_relative(source / "scenes").generic_string());
        for (const auto& file : filesIn(source / "particles", ".plist"))
            checkParticleFile(file.lexically_relative(source).generic_string(), "");
        for (const auto& file : filesIn(source / "manifest", ".txt"))
            checkManifest(file, file.lexically_relative(source).generic_string());
        return problems_;
    }

private:
    // Errors the engine reports while `work` runs.
    std::vector<std::string> errorsOf(const std::function<void()>& work) {
        // Drops whatever earlier work logged. For the same reason `work` must not call errorsOf
        // itself: the inner call would wipe the outer one's errors.
        log_->clear();
        work();
        return log_->errors();
    }

    void problem(const std::string& where, const std::string& what) { problems_.push_back(where + ": " + what); }

    bool exists(const std::string& name) { return context_->files.open(name).file != nullptr; }

    // A fresh tree of the layout with its timeline bound to it, on the running scene for one frame.
    std::vector<std::string> loadAndBind(const std::string& file) {
        return errorsOf([&] {
            engine::Node* root = engine::loadLayout(file);
            scene_->add(root);
            root->run(engine::loadTimeline(file));
            // The frame runs inside errorsOf, so errors raised while the timeline is bound and
            // stepped are caught as well as those from loading.
            context_->stage.frame();
            root->removeFromParent();
        });
    }

    void checkLayoutFile(const std::string& name) {
        std::string where = "scenes/" + name;
        for (const std::string& error : loadAndBind(name)) problem(where, error);
        // Sprites report a missing picture when they are built; picture tracks only when they play.
        json_t* document = readJson(context_->files, name);
        // A document that cannot be read or parsed adds nothing here; what the engine said about
        // loading it is already listed.
        if (!document) return;
        std::vector<std::string> pictures;
        size_t i, k;
        json_t *track, *key;
        // A layout without "tracks" is fine: jansson treats the null array as empty and the loop
        // does not run.
        json_array_foreach(json_object_get(document, "tracks"), i, track) {
            const char* property = json_string_value(json_object_get(track, "property"));
            if (!property || std::strcmp(property, "picture") != 0) continue;
            json_array_foreach(json_object_get(track, "keys"), k, key)
                if (const char* picture = json_string_value(json_object_get(key, "value")))
                    pictures.push_back(picture);
        }
        // The names were copied into strings, so they outlive the document.
        json_decref(document);
        std::sort(pictures.begin(), pictures.end());
        // Only neighbours are merged, hence the sort: keys a, b, a become a, a, b and then a, b,
        // and a missing picture is reported once per layout.
        pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
        for (const std::string& picture : pictures)
            if (!exists(picture)) problem(where, "picture \"" + picture + "\" is in no asset root");
    }

    // The emitter's own reading, then the members' types, which the emitter forgives.
    std::vector<std::string> particleProblems(const std::string& file) {
        std::vector<std::string> found = errorsOf([&] { engine::Emitter::make(file); });
        // When the emitter itself complains, its errors stand alone and the members are not
        // examined.
        if (!found.empty()) return found;
        json_t* document = readJson(context_->files, file);
        const char* key;
        json_t* value;
        json_object_foreach(document, key, value) {
            const ParticleMember* member = nullptr;
            for (const auto& m : ParticleMembers)
                if (std::strcmp(m.name, key) == 0) member = &m;
            bool ok = member != nullptr;
            if (ok && member->type == ParticleMember::Number) ok = json_is_number(value);
            if (ok && member->type == ParticleMember::Text) ok = json_is_string(value);
            if (ok && member->type == ParticleMember::Colour) {
                // [255, 128, 0] passes; [255, 128] fails on its length and [255, 128, 256] on its
                // last channel.
                ok = json_is_array(value) && json_array_size(value) == 3;
                for (size_t c = 0; ok && c < 3; ++c) {
                    json_t* channel = json_array_get(value, c);
                    ok = json_is_number(channel) && json_number_value(channel) >= 0 && json_number_value(channel) <= 255;
                }
            }
            // `ok` is false for an unknown member too, so this test comes first.
            if (!member)
                found.push_back("unknown member \"" + std::string(key) + "\"");
            else if (!ok)
                found.push_back("\"" + std::string(key) + "\" has the wrong type");
        }
        const char* picture = json_string_value(json_object_get(document, "picture"));
        if (picture && *picture && !exists(picture))
            found.push_back("picture \"" + std::string(picture) + "\" is in no asset root");
        // `picture` points into the document, so the release waits until the message is built.
        json_decref(document);
        return found;
    }

    void checkParticleFile(const std::string& file, const std::string& where) {
        for (const std::string& p : particleProblems(file)) problem(where.empty() ? file : where, p);
    }

    void checkManifest(const fs::path& path, const std::string& shown) {
        std::ifstream in(path);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            // A '#' starts a comment anywhere in the line, so names in a manifest can hold neither
            // '#' nor spaces.
            std::string text = line.substr(0, line.find('#'));
            std::istringstream words(text);
            std::vector<std::string> w;
            for (std::string word; words >> word;) w.push_back(word);
            // Blank and comment lines are skipped but still counted, and checkLine can rely on
            // `w[0]`.
            if (w.empty()) continue;
            std::string where = shown + ":" + std::to_string(number);
            std::string said;
            for (const std::string& word : w) said += (said.empty() ? "" : " ") + word;
            std::string bad = checkLine(w);
            if (!bad.empty()) problem(where, said + ": " + bad);
        }
    }

    // The whole word must be a number from 1 to 4096: "12px" stops before its end and fails, as do
    // "0" and "4097". An overflowing number is clamped by strtol and fails the range.
    static bool positive(const std::string& text) {
        char* end = nullptr;
        long v = std::strtol(text.c_str(), &end, 10);
        return end != text.c_str() && !*end && v >= 1 && v <= 4096;
    }

    // An empty list gives "", which checkLine's callers read as success.
    static std::string joined(const std::vector<std::string>& lines) {
        std::string out;
        for (const std::string& l : lines) out += (out.empty() ? "" : "; ") + l;
        return out;
    }

    // "" when the line holds; otherwise what is wrong with it.
    std::string checkLine(const std::vector<std::string>& w) {
        const std::string& kind = w[0];
        if (kind == "picture" && (w.size() == 2 || w.size() == 4)) {
            // Only the form of the size is tested; it is not compared with the picture. Three
            // words, as in "picture a.png 64", fall through to the expected form below.
            if (w.size() == 4 && !(positive(w[2]) && positive(w[3]))) return "the size must be two whole numbers 1..4096";
            return exists(w[1]) ? "" : "the picture is in no asset root";
        }
        if (kind == "sound" && w.size() == 2) return exists(w[1]) ? "" : "the sound is in no asset root";
        if (kind == "particle" && w.size() == 2) {
            if (!exists(w[1])) return "the particle file is in no asset root";
            return joined(particleProblems(w[1]));
        }
        if (kind == "layout" && w.size() == 2) {
            if (!exists(w[1])) return "the layout is in no asset root";
            return joined(loadAndBind(w[1]));
        }
        if (kind == "node" && w.size() == 3) {
            if (!exists(w[1])) return "the layout is in no asset root";
            std::string missing;
            // The errors are dropped: this line answers only for the path. For a/b/c with no b
            // under a, the walk stops and the message names "a/b".
            errorsOf([&] {
                engine::Node* node = engine::loadLayout(w[1]);
                std::istringstream parts(w[2]);
                std::string walked;
                for (std::string part; node && std::getline(parts, part, '/');) {
                    if (part.empty()) continue;
                    walked += (walked.empty() ? "" : "/") + part;
                    node = node->findChild(part);
                    if (!node) missing = walked;
                }
            });
            return missing.empty() ? "" : "the layout has no node \"" + missing + "\"";
        }
        if (kind == "anim" && w.size() == 3) {
            if (!exists(w[1])) return "the layout is in no asset root";
            bool has = false;
            errorsOf([&] { has = engine::loadTimeline(w[1])->has(w[2]); });
            return has ? "" : "the layout's timeline has no animation \"" + w[2] + "\"";
        }
        static const char* const Forms[] = {"picture FILE [W H]", "sound FILE", "particle FILE",
                                            "layout FILE", "node LAYOUT PATH", "anim LAYOUT NAME"};
        // Reached by a known kind with the wrong number of words. The form's first word is
        // compared, so every form needs a space: a lone "sound" gets the answer expected "sound
        // FILE".
        for (const char* form : Forms)
            if (kind == std::string(form, std::strchr(form, ' '))) return std::string("expected \"") + form + "\"";
        return "unknown kind of line (picture, sound, particle, layout, node or anim)";
    }

    Pack pack_;
    testing_support::TempFolder writable_;
    std::unique_ptr<engine::Context> context_;
    std::unique_ptr<testing_support::EventLog> log_;
    engine::Scene* scene_ = nullptr;
    std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> check(const Pack& pack) { return Checker(pack).run(); }

// Null both when the read fails and when the text is not valid JSON. Otherwise the caller owns the
// reference and must json_decref it.
json_t* readJson(const engine::Files& files, const std::string& name) {
    engine::Bytes bytes;
    std::string why;
    if (files.read(name, bytes, why) != engine::Files::Read::Done) return nullptr;
    return json_loadb(reinterpret_cast<const char*>(bytes.data()), bytes.size(), 0, nullptr);
}

std::unique_ptr<engine::Context> contextFor(const Pack& pack, const std::string& writableDir) {
    engine::Options options;
    // Both roots are searched, so a source file may name a picture that exists only among the
    // generated assets.
    options.assetRoots = {pack.source, pack.generated};
    options.writableDir = writableDir;
    options.silentErrors = true;
    auto context = std::make_unique<engine::Context>(options);
    addSearchFolders(context->files);
    return context;
}

}  // namespace pack_check
