#pragma once
// The template's level events. Each sends one event without parameters; nothing is reported back.

namespace MainGame::GameService::Tracking {

class IGameTrackingService {
public:
    virtual ~IGameTrackingService() = default;

    virtual void StartLevel(int index) = 0;
    virtual void WinLevel(int index) = 0;
    virtual void RetryLevel(int index) = 0;
    virtual void SkipLevel(int index) = 0;
    virtual void LoseLevel(int index) = 0;

protected:
    IGameTrackingService() = default;
    IGameTrackingService(const IGameTrackingService&) = default;
    IGameTrackingService& operator=(const IGameTrackingService&) = default;
};

}  // namespace MainGame::GameService::Tracking
