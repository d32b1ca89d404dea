// Reading a picture's name: its folder, its word, its number, and whose it is.
#include <cctype>
#include <cstdlib>

#include "tools/assetgen/painters.h"

namespace assetgen {

namespace {

// The number after `key` in the name ("style" in ".../style2/..."), or -1.
int numberAfter(const std::string& name, const std::string& key) {
    size_t at = name.find("/" + key);
    if (at == std::string::npos) return -1;
    at += key.size() + 1;
    if (at >= name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) return -1;
    return std::atoi(name.c_str() + at);
}

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

Who whoseIs(const std::string& name) {
    // The customers' scenes hold their own folders; a scene's tailor girl and the story scenes
    // are the heroine's.
    if (has(name, "tailorGirl") || has(name, "intro/") || has(name, "scene1/") || has(name, "scene2/")) return Who::TailorGirl;
    if (has(name, "mother") || has(name, "mom") || has(name, "scene3/")) return Who::Mother;
    if (has(name, "father") || has(name, "dad") || has(name, "scene6/")) return Who::Father;
    if (has(name, "boy") || has(name, "scene5/")) return Who::Boy;
    if (has(name, "girl") || has(name, "scene4/")) return Who::Girl;
    return Who::Nobody;
}

}  // namespace

Rgb clothColour(int index) { return palette::Cloth[((index % 6) + 6) % 6]; }

Subject subjectOf(const std::string& name) {
    Subject s;
    s.name = name;
    size_t slash = name.rfind('/');
    s.folder = slash == std::string::npos ? "" : name.substr(0, slash);
    std::string file = name.substr(slash == std::string::npos ? 0 : slash + 1);
    if (size_t dot = file.rfind('.'); dot != std::string::npos) file.resize(dot);
    size_t digits = file.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(file[digits - 1]))) --digits;
    s.word = file.substr(0, digits);
    if (digits < file.size()) s.number = std::atoi(file.c_str() + digits);
    s.style = numberAfter(name, "style");
    s.colour = numberAfter(name, "colour");
    if (s.colour < 0) s.colour = s.number;
    s.who = whoseIs(name);
    return s;
}

}  // namespace assetgen
