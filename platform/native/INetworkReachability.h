// Whether the device can reach the internet. The desktop has no such signal of its own, so a
// switch stands in for it: the simulated ad network, the remote configuration and the hint
// button all ask the same one.
#pragma once

#include <atomic>

namespace larkspur {

class INetworkReachability {
public:
    virtual ~INetworkReachability() = default;
    // May be asked from any thread.
    virtual bool IsNetworkReachable() const = 0;
};

// The desktop's network: online unless switched off (the program's offline switch, a test).
class NetworkSwitch final : public INetworkReachability {
public:
    explicit NetworkSwitch(bool online = true) : online_(online) {}
    bool IsNetworkReachable() const override { return online_.load(); }
    void SetOnline(bool online) { online_.store(online); }

private:
    std::atomic<bool> online_;
};

}  // namespace larkspur
