/*
 * Turns the JSON of the store script into four step sequences, one for each scripted call.
 * FromJson hands ReadSequence the first default step and a function that reads a single step; that
 * function reports fields it does not know, then takes each value from the JSON or from the
 * fallback. A bad priority or status is reported and the rest of the step is still used.
 */
#include "sdk/store/store_script.h"

#include <string>

#include "sdk/common/script_reader.h"

namespace sdk {

namespace {
constexpr int kHighestPriority = 5;

// The states a started update can end in.
constexpr EnumNames<UpdateStatus, 4> kEndStatusNames{{
    {UpdateStatus::Downloaded, "Downloaded"},
    {UpdateStatus::Installed, "Installed"},
    {UpdateStatus::Failed, "Failed"},
    {UpdateStatus::Canceled, "Canceled"},
}};

ReviewStep ReadReviewStep(const ScriptReader& reader, const ReviewStep& fallback) {
    reader.ReportUnknownFields({"latencyMs", "error"});
    return ReviewStep{reader.LatencyMicros(fallback.latencyMicros),
                      reader.Enum("error", kReviewErrorNames, fallback.error)};
}

UpdateInfoStep ReadUpdateInfoStep(const ScriptReader& reader, const UpdateInfoStep& fallback) {
    reader.ReportUnknownFields({"latencyMs", "error", "availability", "priority"});
    UpdateInfoStep step{reader.LatencyMicros(fallback.latencyMicros),
                        reader.Enum("error", kUpdateErrorNames, fallback.error),
                        reader.Enum("availability", kUpdateAvailabilityNames, fallback.availability), fallback.priority};
    // Checked as a 64-bit number before the cast, so a huge value cannot wrap into the range. With
    // the default fallback, 5 is accepted, while 6 is reported and the step keeps priority 0.
    const std::int64_t priority = reader.Integer("priority", fallback.priority);
    if (priority >= 0 && priority <= kHighestPriority) {
        step.priority = static_cast<int>(priority);
    } else {
        reader.Report("priority", "expected 0 to 5, got " + std::to_string(priority) + "; using " +
                                      std::to_string(fallback.priority));
    }
    return step;
}

UpdateStep ReadUpdateStep(const ScriptReader& reader, const UpdateStep& fallback) {
    reader.ReportUnknownFields({"latencyMs", "error", "status"});
    UpdateStep step{reader.LatencyMicros(fallback.latencyMicros), reader.Enum("error", kUpdateErrorNames, fallback.error),
                    fallback.status};
    // A null status counts as left out and is not reported here.
    if (const nlohmann::json* status = reader.Find("status"); status != nullptr && !status->is_null()) {
        // get_ref throws on a value that is not a string, so the type is tested first; a number
        // then ends in the same report as an unknown name.
        const auto parsed =
            status->is_string() ? ParseIn(kEndStatusNames, status->get_ref<const std::string&>()) : std::nullopt;
        if (parsed) {
            step.status = parsed;
        } else {
            reader.Report("status", "expected " + ListOf(kEndStatusNames) + ", got " + engine::json::Describe(*status) +
                                        "; the update ends as its type and error say");
        }
    }
    return step;
}
}  // namespace

StoreScript StoreScript::FromJson(const nlohmann::json& script) {
    StoreScript result;
    const ScriptReader reader("store script", "", script);
    reader.ReportUnknownFields({"requestReview", "launchReview", "updateInfo", "startUpdate"});
    result.requestReview = ReadSequence(reader, "requestReview", result.requestReview.first(), ReadReviewStep);
    // The fallback here waits 1,000,000 microseconds, not the 300,000 of a plain ReviewStep, so a
    // launch step that gives only an error still takes a second.
    result.launchReview = ReadSequence(reader, "launchReview", result.launchReview.first(), ReadReviewStep);
    result.updateInfo = ReadSequence(reader, "updateInfo", result.updateInfo.first(), ReadUpdateInfoStep);
    result.startUpdate = ReadSequence(reader, "startUpdate", result.startUpdate.first(), ReadUpdateStep);
    return result;
}

}  // namespace sdk
