/*
 * Turns the JSON advert scripts into MediationScript and AdmobScript values. Each FromJson starts
 * from a default-built result and hands its present values down as fallbacks, so a field left out
 * keeps the default from the header. The small Read functions fill one step at a time and are
 * passed to ReadSequence, which builds the list of steps for a call. Numbers outside their range
 * are reported through the reader and replaced by the fallback, so a bad value does not stop the
 * rest from being read.
 */
#include "sdk/ads/ads_script.h"

#include <string>

#include "sdk/common/script_reader.h"

namespace sdk {

namespace {

// Milliseconds that may be null (never): absent keeps the fallback.
std::optional<std::int64_t> OptionalMillis(const ScriptReader& reader, std::string_view field,
                                           std::optional<std::int64_t> fallback) {
    // Absent and null must stay apart here: without "closeAfterMs" the default of 3000000
    // microseconds holds, while a written null gives an empty value and the script does not close
    // the advert.
    const nlohmann::json* value = reader.Find(field);
    if (value == nullptr) return fallback;
    if (value->is_null()) return std::nullopt;
    // The reader takes a plain number as its fallback, so an empty one is passed as 0.
    return reader.MillisAsMicros(field, fallback.value_or(0));
}

std::optional<std::string> OptionalText(const ScriptReader& reader, std::string_view field,
                                        std::optional<std::string> fallback) {
    // Asks for the field first because a field that is present replaces the fallback, even when
    // the reader gets no text from it. That lets a step clear an inherited failure, which value_or
    // would bring back.
    if (reader.Find(field) == nullptr) return fallback;
    return reader.Text(field);
}

int SmallInteger(const ScriptReader& reader, std::string_view field, int fallback) {
    const std::int64_t value = reader.Integer(field, fallback);
    // The range is checked on the 64-bit value, before the cast to int could change it. With a
    // fallback of 3, a code of 2000000 is reported and becomes 3.
    if (value >= -1'000'000 && value <= 1'000'000) return static_cast<int>(value);
    reader.Report(field, "expected a code from -1000000 to 1000000; using " + std::to_string(fallback));
    return fallback;
}

// For amounts already written in millionths, such as "paidMicros": nothing is multiplied here,
// unlike the fields read with MillisAsMicros. With a fallback of 1500, a value of -5 is reported
// and 1500 is used; 0 is accepted.
std::int64_t Micros(const ScriptReader& reader, std::string_view field, std::int64_t fallback) {
    const std::int64_t value = reader.Integer(field, fallback);
    if (value >= 0) return value;
    reader.Report(field, "expected a value of 0 or more; using " + std::to_string(fallback));
    return fallback;
}

MediationInitStep ReadInitStep(const ScriptReader& reader, const MediationInitStep& fallback) {
    // The list must name every field the step reads below, or a valid script would have that field
    // reported as unknown.
    reader.ReportUnknownFields({"latencyMs", "never"});
    return {reader.LatencyMicros(fallback.latencyMicros), reader.Bool("never", fallback.never)};
}

MediationLoadStep ReadMediationLoad(const ScriptReader& reader, const MediationLoadStep& fallback) {
    reader.ReportUnknownFields({"latencyMs", "fill", "error", "message", "network"});
    // The values are matched to the members of MediationLoadStep by position, so their order here
    // must follow the struct.
    return {reader.LatencyMicros(fallback.latencyMicros), reader.Bool("fill", fallback.fill),
            reader.Enum("error", kMediationErrorNames, fallback.error),
            reader.Text("message").value_or(fallback.message), reader.Text("network").value_or(fallback.network)};
}

FullScreenShowStep ReadScreen(const ScriptReader& reader, const FullScreenShowStep& fallback) {
    // Starts as a copy so that what is not read here, namely revenueMicros, keeps the fallback's
    // value. Unknown fields are left to the callers, whose steps accept different names.
    FullScreenShowStep step = fallback;
    step.latencyMicros = reader.LatencyMicros(fallback.latencyMicros);
    step.fail = OptionalText(reader, "fail", fallback.fail);
    step.closeAfterMicros = OptionalMillis(reader, "closeAfterMs", fallback.closeAfterMicros);
    step.reward = reader.Enum("reward", kRewardTimingNames, fallback.reward);
    step.rewardAfterMicros = reader.MillisAsMicros("rewardAfterMs", fallback.rewardAfterMicros);
    step.clickAfterMicros = OptionalMillis(reader, "clickAfterMs", fallback.clickAfterMicros);
    return step;
}

FullScreenShowStep ReadMediationShow(const ScriptReader& reader, const FullScreenShowStep& fallback) {
    reader.ReportUnknownFields(
        {"latencyMs", "fail", "closeAfterMs", "reward", "rewardAfterMs", "clickAfterMs", "revenueMicros"});
    // The shared part comes first; the revenue is then laid over the value that ReadScreen carried
    // across from the same fallback.
    FullScreenShowStep step = ReadScreen(reader, fallback);
    step.revenueMicros = Micros(reader, "revenueMicros", fallback.revenueMicros);
    return step;
}

AdmobLoadStep ReadAdmobLoad(const ScriptReader& reader, const AdmobLoadStep& fallback) {
    reader.ReportUnknownFields({"latencyMs", "fill", "errorCode", "message", "answer"});
    AdmobLoadStep step{reader.LatencyMicros(fallback.latencyMicros), reader.Bool("fill", fallback.fill),
                       SmallInteger(reader, "errorCode", fallback.errorCode),
                       reader.Text("message").value_or(fallback.message),
                       reader.Enum("answer", kAppOpenAnswerNames, fallback.answer)};
    // A load that does not fill answers with an error unless the script names an answer itself. So
    // "fill": false alone gives Error, although the default answer is Ad.
    if (!step.fill && reader.Find("answer") == nullptr) step.answer = AppOpenAnswer::Error;
    return step;
}

AdmobShowStep ReadAdmobShow(const ScriptReader& reader, const AdmobShowStep& fallback) {
    reader.ReportUnknownFields({"latencyMs", "fail", "closeAfterMs", "clickAfterMs", "paidMicros", "currency",
                                "response", "adapter"});
    AdmobShowStep step = fallback;
    // The screen fields sit in the same JSON object as the payment fields, so the same reader
    // serves both; only the struct nests them.
    step.screen = ReadScreen(reader, fallback.screen);
    step.paidMicros = Micros(reader, "paidMicros", fallback.paidMicros);
    step.currency = reader.Text("currency").value_or(fallback.currency);
    step.response = reader.Bool("response", fallback.response);
    step.adapter = reader.Bool("adapter", fallback.adapter);
    return step;
}

}  // namespace

MediationScript MediationScript::FromJson(const nlohmann::json& script) {
    MediationScript result;
    const ScriptReader reader("mediation script", "", script);
    reader.ReportUnknownFields({"initialise", "units", "resumeOrder"});
    result.initialise = ReadSequence(reader, "initialise", result.initialise.first(), ReadInitStep);
    result.resumeOrder = reader.Enum("resumeOrder", kResumeOrderNames, result.resumeOrder);
    const ScriptReader units = reader.Child("units");
    // A missing "units", or one that is not an object, leaves the map empty; the loop needs an
    // object because it goes by key.
    if (const nlohmann::json* node = reader.Find("units"); node != nullptr && units.isObject()) {
        for (const auto& [unit, value] : node->items()) {
            (void)value;
            const ScriptReader unitReader = units.Child(unit);
            unitReader.ReportUnknownFields({"load", "show"});
            // Each unit starts from the built-in defaults and not from the "*" entry. A unit that
            // gives only "load" therefore has the default show step, whatever "*" says about
            // showing.
            MediationUnitScript unitScript;
            unitScript.load = ReadSequence(unitReader, "load", unitScript.load.first(), ReadMediationLoad);
            unitScript.show = ReadSequence(unitReader, "show", unitScript.show.first(), ReadMediationShow);
            result.units[unit] = std::move(unitScript);
        }
    }
    return result;
}

AdmobScript AdmobScript::FromJson(const nlohmann::json& script) {
    AdmobScript result;
    const ScriptReader reader("admob script", "", script);
    reader.ReportUnknownFields({"appOpen", "bannerView", "consent", "resumeOrder"});
    result.resumeOrder = reader.Enum("resumeOrder", kResumeOrderNames, result.resumeOrder);
    // The groups are entered only when present, so a script without "appOpen" keeps both default
    // sequences untouched.
    if (reader.Find("appOpen") != nullptr) {
        const ScriptReader appOpen = reader.Child("appOpen");
        appOpen.ReportUnknownFields({"load", "show"});
        result.appOpenLoad = ReadSequence(appOpen, "load", result.appOpenLoad.first(), ReadAdmobLoad);
        result.appOpenShow = ReadSequence(appOpen, "show", result.appOpenShow.first(), ReadAdmobShow);
    }
    if (reader.Find("bannerView") != nullptr) {
        const ScriptReader view = reader.Child("bannerView");
        view.ReportUnknownFields({"load", "paidMicros", "response", "adapter"});
        BannerViewScript& banner = result.bannerView;
        // The fallback is the banner's own first step, whose latency is 400000 microseconds.
        // Taking a fresh AdmobLoadStep instead would raise the default to 800000.
        banner.load = ReadSequence(view, "load", banner.load.first(), ReadAdmobLoad);
        banner.paidMicros = Micros(view, "paidMicros", banner.paidMicros);
        banner.response = view.Bool("response", banner.response);
        banner.adapter = view.Bool("adapter", banner.adapter);
    }
    if (reader.Find("consent") != nullptr) {
        const ScriptReader consent = reader.Child("consent");
        consent.ReportUnknownFields({"latencyMs", "error", "required", "formLatencyMs", "formError",
                                     "personalisedAds", "doNotSell"});
        // A reference into the result: each line reads the default as its fallback and then writes
        // over the same member.
        ConsentScript& c = result.consent;
        c.latencyMicros = consent.LatencyMicros(c.latencyMicros);
        // These two texts have no fallback, because an empty one means that the request, or the
        // form, succeeds.
        c.error = consent.Text("error");
        c.required = consent.Bool("required", c.required);
        c.formLatencyMicros = consent.MillisAsMicros("formLatencyMs", c.formLatencyMicros);
        c.formError = consent.Text("formError");
        c.personalisedAds = consent.Bool("personalisedAds", c.personalisedAds);
        c.doNotSell = consent.Bool("doNotSell", c.doNotSell);
    }
    return result;
}

}  // namespace sdk
