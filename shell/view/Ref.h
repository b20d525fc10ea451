// A weak reference to a view or a behaviour. It reads as null once the object is destroyed (marked
// by Destroy) or freed, so input routing, tweens and bindings never reach a dead object.
#pragma once

#include <memory>

namespace larkspur {

// Owned by the referenced object; its references watch it. Copies get a fresh token.
class LifeToken {
public:
    LifeToken() : alive_(std::make_shared<char>()) {}
    LifeToken(const LifeToken&) : LifeToken() {}
    LifeToken& operator=(const LifeToken&) { return *this; }
    std::weak_ptr<char> Watch() const { return alive_; }

private:
    std::shared_ptr<char> alive_;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* object, std::weak_ptr<char> alive) : object_(object), alive_(std::move(alive)) {}

    T* Get() const { return object_ && !alive_.expired() && !object_->IsDestroyed() ? object_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    // The same object, alive or not (for comparing presses and releases).
    bool Is(const T* other) const { return other && object_ == other && !alive_.expired(); }
    void Reset() { *this = Ref(); }

private:
    T* object_ = nullptr;
    std::weak_ptr<char> alive_;
};

}  // namespace larkspur
