#pragma once
// Files the runner writes (shots, dumps, traces): parent folders are made as needed.
#include <string>

namespace desktop {

// Makes every missing folder above `path`; false with the reason when one cannot be made.
bool makeParentFolders(const std::string& path, std::string& why);
bool writeTextFile(const std::string& path, const std::string& text, std::string& why);

}  // namespace desktop
