/*
 * Smooths the unscaled frame time in Update and derives the rate, the recorded average and the
 * on-screen label from that one value. A sample is added after smoothing, so recordings average
 * smoothed rates.
 */
#include "game/core/fps.h"

#include <cmath>
#include <cstdio>

#include "engine/kernel/engine.h"

namespace QuenzoStudio::Scripts::Tools::Log {

void FPS::Update() {
    // Moves a tenth of the way to the new frame time. From zero at a steady 16.7 ms it gives 1.7,
    // 3.2, then 4.5 ms, so GetFPS reads 60 twice and then about 221 before settling.
    deltaTime_ += (engine().time().unscaledDeltaTime() - deltaTime_) * kSmoothing;
    if (isRecordingFPS_) {
        ++nSample_;
        sumFPS_ += GetFPS();
    }
}

float FPS::GetFPS() const { return deltaTime_ < kShortestFrame ? 60.0f : 1.0f / deltaTime_; }

void FPS::StartRecordFPS() {
    sumFPS_ = 0.0;
    nSample_ = 0;
    isRecordingFPS_ = true;
}

int FPS::GetAverageFPS() const {
    if (nSample_ <= 0) return 0;
    // Rates are at most 300, so the mean always fits.
    return static_cast<int>(sumFPS_ / nSample_);
}

std::string FPS::LabelText(float deltaSeconds, float rate) {
    // Halves round away from zero, as the designers' number formats do.
    const double milliseconds = std::round(static_cast<double>(deltaSeconds) * 10000.0) / 10.0;
    const double wholeRate = std::round(static_cast<double>(rate));
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", milliseconds, wholeRate);
    return text;
}

void FPS::OnImmediateGui(engine::ImmediateUi& ui) {
    if (displayFPS == DisplayFPS::NO) return;
    const engine::Vector2 screen = ui.screenSize();
    // Two percent of the screen height in whole pixels: 1080 gives 21.
    const int height = static_cast<int>(screen.y) * 2 / 100;
    engine::ImmediateTextStyle style;
    style.size = static_cast<float>(height);
    style.color = textColor;
    style.alignment = engine::TextAlignment::UpperLeft;
    ui.Label({0.0f, 0.0f, screen.x, static_cast<float>(height)}, LabelText(deltaTime_, GetFPS()), style);
}

}  // namespace QuenzoStudio::Scripts::Tools::Log
