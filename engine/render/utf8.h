#pragma once
// UTF-8 to code points, for text measuring and drawing. A byte that does not start or continue a
// valid sequence reads as U+FFFD, so bad text shows a placeholder instead of stopping.

#include <string_view>
#include <vector>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace engine
