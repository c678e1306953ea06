/*
 * Turns a string into runs of uniform style in a single left-to-right scan. Characters gather in a
 * pending buffer under the style in force; a tag that applies, or a line break, flushes that
 * buffer into a run before the style or line number moves on. Open colours and sizes sit on stacks
 * and bold is a depth count, so closing a tag restores the enclosing style. Plain text takes the
 * same scan without looking for tags.
 */
#include "engine/ui/text_markup.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace engine {

namespace {

// Sizes outside this range are typing mistakes, not styles.
constexpr float kLargestSize = 1000.0f;

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    // std::tolower is undefined for negative values other than EOF, so each byte goes through
    // unsigned char first.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

std::string_view Unquoted(std::string_view value) {
    // The length check keeps a lone quote from serving as both ends; a pair must match, so "red'
    // stays as it is.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<Color> ParseColorValue(std::string_view value) {
    const std::string_view bare = Unquoted(value);
    if (!bare.empty() && bare.front() == '#') return Color::Parse(bare);
    return Color::Parse(Lowered(bare));
}

std::optional<float> ParseSizeValue(std::string_view value) {
    const std::string_view bare = Unquoted(value);
    float size = 0.0f;
    const auto [end, error] = std::from_chars(bare.data(), bare.data() + bare.size(), size);
    // Stopping short of the end counts as failure, so 12px is refused rather than read as 12.
    if (error != std::errc() || end != bare.data() + bare.size()) return std::nullopt;
    // from_chars also accepts inf and nan, hence the finite check.
    if (!std::isfinite(size) || size <= 0.0f || size > kLargestSize) return std::nullopt;
    return size;
}

class MarkupParser {
public:
    explicit MarkupParser(const TextRunStyle& base) : base_(base) {}

    ParsedText Parse(std::string_view text, bool markup) {
        std::size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (c == '\n') {
                Flush();
                ++line_;
                result_.plainText += '\n';
                ++i;
                continue;
            }
            if (markup && c == '<') {
                const std::size_t close = text.find('>', i + 1);
                // When this fails, only the '<' is taken as text and the scan goes on right after
                // it. In "a < b <b>c" the first '<' pairs with the only '>' and is refused, yet
                // the real tag is still found later.
                if (close != std::string_view::npos && ApplyTag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            pending_ += c;
            result_.plainText += c;
            ++i;
        }
        Flush();
        // A trailing break counts as opening a line: "a\n" gives 2, an empty text 1.
        result_.lineCount = line_ + 1;
        return std::move(result_);
    }

private:
    TextRunStyle Current() const {
        return {colors_.empty() ? base_.color : colors_.back(), bold_ > 0, sizes_.empty() ? base_.size : sizes_.back()};
    }

    // Applies a tag; false when it is not one we know, so the caller keeps it as text.
    bool ApplyTag(std::string_view tag) {
        const std::size_t equals = tag.find('=');
        const std::string name = Lowered(tag.substr(0, equals));
        const std::string_view value = equals == std::string_view::npos ? std::string_view{} : tag.substr(equals + 1);
        const bool hasValue = equals != std::string_view::npos;

        if (name == "b" && !hasValue) return Change([&] { ++bold_; });
        // The depth test comes first, so a stray close neither flushes nor takes the count below
        // zero.
        if (name == "/b" && !hasValue) return bold_ > 0 && Change([&] { --bold_; });
        if (name == "/color" && !hasValue) return !colors_.empty() && Change([&] { colors_.pop_back(); });
        if (name == "/size" && !hasValue) return !sizes_.empty() && Change([&] { sizes_.pop_back(); });
        if (name == "color" && hasValue) {
            const std::optional<Color> color = ParseColorValue(value);
            if (!color.has_value()) return false;
            // A tagged run keeps the text's own alpha, so fading the text fades every run.
            Color tagged = *color;
            // Uses the base alpha, not the enclosing tag's, so nesting does not compound it: base
            // 0.5 and tag 0.5 give 0.25 at any depth.
            tagged.a *= base_.color.a;
            return Change([&] { colors_.push_back(tagged); });
        }
        if (name == "size" && hasValue) {
            const std::optional<float> size = ParseSizeValue(value);
            return size.has_value() && Change([&] { sizes_.push_back(*size); });
        }
        return false;
    }

    template <class F>
    bool Change(F&& change) {
        // Text gathered so far belongs to the old style, so it must become a run before the
        // change.
        Flush();
        change();
        return true;
    }

    void Flush() {
        if (pending_.empty()) return;
        const TextRunStyle style = Current();
        auto& runs = result_.runs;
        // Tags that change nothing (</b><b>) leave one run, not two.
        if (!runs.empty() && runs.back().line == line_ && runs.back().color == style.color &&
            runs.back().bold == style.bold && runs.back().size == style.size) {
            runs.back().text += pending_;
        } else {
            runs.push_back({pending_, style.color, style.bold, style.size, line_});
        }
        pending_.clear();
    }

    TextRunStyle base_;
    ParsedText result_;
    std::string pending_;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    int bold_ = 0;
    std::size_t line_ = 0;
};

}  // namespace

ParsedText ParseMarkup(std::string_view text, const TextRunStyle& base) { return MarkupParser(base).Parse(text, true); }

ParsedText ParsePlainText(std::string_view text, const TextRunStyle& base) {
    return MarkupParser(base).Parse(text, false);
}

std::string StripMarkup(std::string_view text) { return ParseMarkup(text, TextRunStyle{}).plainText; }

}  // namespace engine
