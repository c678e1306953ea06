/*
 * Appends every call to one vector and answers name queries with copies from it, so what names()
 * and Named() return stays valid after a later Record or Clear.
 */
#include "sdk/common/call_recorder.h"

namespace sdk {

void CallRecorder::Record(std::string name, nlohmann::json arguments) {
    calls_.push_back(RecordedCall{std::move(name), std::move(arguments)});
}

std::vector<std::string> CallRecorder::names() const {
    std::vector<std::string> result;
    result.reserve(calls_.size());
    for (const RecordedCall& call : calls_) result.push_back(call.name);
    return result;
}

std::vector<RecordedCall> CallRecorder::Named(std::string_view name) const {
    std::vector<RecordedCall> result;
    for (const RecordedCall& call : calls_) {
        if (call.name == name) result.push_back(call);
    }
    return result;
}

}  // namespace sdk
