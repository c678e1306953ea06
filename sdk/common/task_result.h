#pragma once
// What an asynchronous SDK call ends with: its value, or a fault (the task threw) with a message.

#include <string>
#include <utility>
#include <variant>

namespace sdk {

template <class T = std::monostate>
class TaskResult {
public:
    static TaskResult Completed(T value = T{}) {
        TaskResult result;
        result.value_ = std::move(value);
        return result;
    }
    static TaskResult Faulted(std::string message) {
        TaskResult result;
        result.faulted_ = true;
        result.fault_ = std::move(message);
        return result;
    }

    bool faulted() const { return faulted_; }
    // A faulted task holds a default value here.
    const T& value() const { return value_; }
    const std::string& fault() const { return fault_; }

private:
    T value_{};
    std::string fault_;
    bool faulted_ = false;
};

}  // namespace sdk
