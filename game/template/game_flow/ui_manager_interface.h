#pragma once
// The template game's screens as its controllers open them.

namespace MainGame::Controllers::Interfaces {

class IUIManager {
public:
    virtual ~IUIManager() = default;

    virtual void OpenGameWin() = 0;
    virtual void OpenGameLose() = 0;
    virtual void OpenRateDialog() = 0;
    virtual void OpenLoadingIngameScreen() = 0;
    virtual void HideLoadingIngameScreen() = 0;

protected:
    IUIManager() = default;
    IUIManager(const IUIManager&) = default;
    IUIManager& operator=(const IUIManager&) = default;
};

}  // namespace MainGame::Controllers::Interfaces
