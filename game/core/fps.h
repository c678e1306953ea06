#pragma once
// The frame-rate meter: a smoothed frame time on unscaled time (so a paused game still measures),
// optionally drawn at the top left of the screen in the immediate-mode pass, and an average over
// a recording that can be started, stopped and resumed.
//
// The engine draws as fast as the display lets it; `frameRateFPS` is what the scene asks for and
// is kept for the platforms that cap frames by it.

#include <cstdint>
#include <string>

#include "engine/kernel/component.h"
#include "engine/math/color.h"
#include "engine/ui/immediate_ui.h"

namespace QuenzoStudio::Scripts::Tools::Log {

enum class DisplayFPS : std::uint8_t { YES = 0, NO = 1 };

class FPS final : public engine::Component, public engine::IImmediateGuiHandler {
public:
    // Below this smoothed frame time (300 fps) the rate reads as 60: the first frames of a run
    // have not filled the average yet.
    static constexpr float kShortestFrame = 1.0f / 300.0f;
    static constexpr float kSmoothing = 0.1f;

    explicit FPS(engine::GameObject& owner) : Component(owner) {}

    void Update() override;
    void OnImmediateGui(engine::ImmediateUi& ui) override;

    float GetFPS() const;
    void StartRecordFPS();
    void StopRecordFPS() { isRecordingFPS_ = false; }
    void ResumeRecordFPS() { isRecordingFPS_ = true; }
    // The mean of the recorded rates, cut to a whole number; 0 when nothing was recorded.
    int GetAverageFPS() const;

    // "16.7 ms (60 fps)" for a smoothed frame time and a rate.
    static std::string LabelText(float deltaSeconds, float rate);

    float deltaTime() const { return deltaTime_; }
    int sampleCount() const { return nSample_; }
    bool isRecordingFPS() const { return isRecordingFPS_; }

    engine::Color textColor{1.0f, 0.0f, 0.0f, 1.0f};
    DisplayFPS displayFPS = DisplayFPS::NO;
    int frameRateFPS = 30;

private:
    float deltaTime_ = 0.0f;
    double sumFPS_ = 0.0;
    int nSample_ = 0;
    bool isRecordingFPS_ = false;
};

}  // namespace QuenzoStudio::Scripts::Tools::Log
