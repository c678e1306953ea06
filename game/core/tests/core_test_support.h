#pragma once
// Small helpers shared by the core framework's tests.

#include <stdlib.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "game/testing/temp_folder.h"

namespace core_test {

// A fresh directory under the system's temporary folder, named after its label.
using TemporaryDirectory = game_testing::TempFolder;

// Sets (or, given nothing, removes) an environment variable and puts the old value back.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) previous_ = old;
        if (value)
            ::setenv(name_.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    ~ScopedEnvironmentVariable() {
        if (previous_)
            ::setenv(name_.c_str(), previous_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace core_test
