// One type-keyed registry of the long-lived services. It does not own them: whoever creates a
// service (the start-up routine, a test) keeps it alive for as long as it is registered.
#pragma once

#include <cstdint>
#include <typeindex>
#include <unordered_map>

namespace larkspur {

class DependencyContainer {
public:
    static DependencyContainer& Instance();

    // Stores `obj` under T, replacing what was stored there.
    template <typename T>
    void Register(T& obj) {
        repository_[std::type_index(typeid(T))] = static_cast<void*>(&obj);
    }
    // The object stored under T, or nullptr when none is.
    template <typename T>
    T* Resolve() const {
        auto it = repository_.find(std::type_index(typeid(T)));
        return it == repository_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <typename T>
    void Unregister(const T& obj) {
        auto it = repository_.find(std::type_index(typeid(T)));
        if (it != repository_.end() && it->second == static_cast<const void*>(&obj)) repository_.erase(it);
    }

    // Forgets every service and invalidates every cached accessor. The game never calls it; a
    // test or a restarted run does, before its services go away.
    void Reset() {
        repository_.clear();
        ++generation_;
    }
    uint64_t Generation() const { return generation_; }

private:
    std::unordered_map<std::type_index, void*> repository_;
    uint64_t generation_ = 0;
};

}  // namespace larkspur
