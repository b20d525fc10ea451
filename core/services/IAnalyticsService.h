// Logs analytics events by name.
#pragma once

#include <string_view>

namespace larkspur {

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void LogEvent(std::string_view name) = 0;
};

}  // namespace larkspur
