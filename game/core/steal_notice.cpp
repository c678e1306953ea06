/*
 * Unwraps a payload by pointer cast, so another type yields nothing instead of throwing.
 */
#include "game/core/steal_notice.h"

std::optional<StealNotice> StealNotice::FromPayload(const std::any& payload) {
    const auto* notice = std::any_cast<StealNotice>(&payload);
    if (notice == nullptr || !notice->figure || !notice->thief) return std::nullopt;
    return *notice;
}
