#pragma once
// The journal of calls a stand-in received, in order, each with its arguments as JSON, so that
// tests and the headless runner can read what the game asked of an SDK. Every call that asks the
// SDK to do something is journalled, and so are remote-configuration reads (with the value's
// source); pure state queries that the game polls every frame (whether the attribution SDK is
// initialised, a request's status) are not, or they would drown the rest.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdk {

struct RecordedCall {
    std::string name;
    nlohmann::json arguments;
};

class CallRecorder {
public:
    void Record(std::string name, nlohmann::json arguments = nlohmann::json::object());

    const std::vector<RecordedCall>& calls() const { return calls_; }
    std::vector<std::string> names() const;
    std::vector<RecordedCall> Named(std::string_view name) const;
    void Clear() { calls_.clear(); }

private:
    std::vector<RecordedCall> calls_;
};

}  // namespace sdk
