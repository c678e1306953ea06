#pragma once
// Opening a link with the platform (the store page of this application, for rating).

#include <string_view>

namespace sdk {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void OpenUrl(std::string_view url) = 0;
};

}  // namespace sdk
