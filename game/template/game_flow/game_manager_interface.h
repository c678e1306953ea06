#pragma once
// The template game's numbers: the lobby number that wins at 10 and loses at 0, and the money,
// kept in the preference "user_cash".

#include <cstdint>

#include "game/template/services/reactive_property.h"

namespace MainGame::Controllers::Interfaces {

class IGameManager {
public:
    virtual ~IGameManager() = default;

    virtual void SaveCash(std::int32_t cash) = 0;
    virtual std::int32_t GetCash() const = 0;
    virtual void AddCash(std::int32_t value) = 0;
    // No lower bound: more than the money leaves a negative amount.
    virtual void MinusCash(std::int32_t value) = 0;
    virtual void IncreaseNumber() = 0;
    virtual void DecreaseNumber() = 0;
    virtual Reactive::ReactiveProperty<std::int32_t>& CurrentNumber() = 0;
    virtual Reactive::ReactiveProperty<std::int32_t>& CurrentCash() = 0;
    // Loads the active scene again.
    virtual void ReloadScene() = 0;

protected:
    IGameManager() = default;
    IGameManager(const IGameManager&) = default;
    IGameManager& operator=(const IGameManager&) = default;
};

}  // namespace MainGame::Controllers::Interfaces
