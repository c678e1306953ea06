// A label fitted into a width: kept as it is when it fits, shrunk when it fits at a smaller size,
// and cut at a character with "..." when even the smallest size is too wide.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/ui/text.h"
#include "game/ui/text_fit.h"

namespace Game01::Scripts::UI::Tests {
namespace {

struct FitCase {
    const char* name;
    const char* text;
    // The width, as a fraction of the text's own width at size 20.
    float widthShare;
    bool wholeText;
    float expectedSize;  // 0: any size from 14 to 20
    friend std::ostream& operator<<(std::ostream& os, const FitCase& c) { return os << c.name; }
};

class TextFit : public ::testing::TestWithParam<FitCase> {
protected:
    engine::Engine engine;
    engine::Text& label = engine.CreateGameObject("Label").AddComponent<engine::Text>();
};

TEST_P(TextFit, KeepsShrinksOrCutsTheLabel) {
    const FitCase& c = GetParam();
    label.SetFontSize(20.0f);
    label.SetText(c.text);
    const float width = label.preferredWidth() * c.widthShare;
    EXPECT_EQ(SetFittedText(label, c.text, 20.0f, width, 14.0f), c.wholeText);
    EXPECT_LE(label.preferredWidth(), width);
    EXPECT_GE(label.fontSize(), 14.0f);
    if (c.expectedSize > 0.0f) {
        EXPECT_FLOAT_EQ(label.fontSize(), c.expectedSize);
    }
    if (c.wholeText) {
        EXPECT_EQ(label.text(), c.text);
    } else {
        const std::string& shown = label.text();
        ASSERT_GE(shown.size(), 3u);
        EXPECT_EQ(shown.substr(shown.size() - 3), "...");
        const std::string kept = shown.substr(0, shown.size() - 3);
        EXPECT_EQ(std::string(c.text).rfind(kept, 0), 0u) << "the front of the text is kept: " << shown;
        EXPECT_NE(kept.back(), ' ') << "no space before the dots";
        // Never half a character: the kept part ends before a UTF-8 continuation byte.
        if (kept.size() < std::string(c.text).size()) {
            EXPECT_NE(static_cast<unsigned char>(c.text[kept.size()]) & 0xC0u, 0x80u) << shown;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextFit,
                         ::testing::Values(FitCase{"FitsAsItIs", "Moss Mite", 1.2f, true, 20.0f},
                                           FitCase{"ShrinksALittle", "Thunder Tortoise", 0.9f, true, 0.0f},
                                           FitCase{"CutAtTheSmallestSize", "Grand Snorflet of Dusk", 0.5f, false, 14.0f},
                                           FitCase{"CutBeforeAWideCharacter", "Éclair Épée Über Ödland", 0.4f, false, 14.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Game01::Scripts::UI::Tests
