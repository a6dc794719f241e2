#pragma once

#include <string>
#include <vector>

#include "platform/process/process_runner.h"

namespace kelvane::test {

// Answers every run with `next` and records the command lines it was given.
class FakeProcessRunner final : public platform::ProcessRunner {
public:
    platform::ProcessResult next;
    std::vector<std::vector<std::string>> runs;

    platform::ProcessResult run(const std::string& program, const std::vector<std::string>& args) override {
        std::vector<std::string> argv{program};
        argv.insert(argv.end(), args.begin(), args.end());
        runs.push_back(std::move(argv));
        return next;
    }
};

}  // namespace kelvane::test
