#pragma once
// The command line a test starts one of the build's own programs with: the program and its
// arguments, preceded in a cross build by the target's emulator (BF_EMULATOR_WORDS, its words as
// C strings), since this machine cannot run another architecture's programs by itself.
#include <string>
#include <vector>

#ifndef BF_EMULATOR_WORDS
#define BF_EMULATOR_WORDS
#endif

namespace testing_support {

class ProgramCommand {
public:
    ProgramCommand(const std::string& program, const std::vector<std::string>& args) : words_{BF_EMULATOR_WORDS} {
        words_.push_back(program);
        words_.insert(words_.end(), args.begin(), args.end());
        for (std::string& word : words_) argv_.push_back(word.data());
        argv_.push_back(nullptr);
    }
    ProgramCommand(const ProgramCommand&) = delete;   // argv points into the words
    ProgramCommand& operator=(const ProgramCommand&) = delete;

    const char* path() const { return argv_.front(); }
    char** argv() { return argv_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> argv_;
};

}  // namespace testing_support
