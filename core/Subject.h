// Subjects: multicast event streams. Publishing calls every observer synchronously, in the
// order they subscribed. A Subscription is a move-only handle that unsubscribes when disposed
// or destroyed; a SubscriptionBag collects a view's subscriptions and ends them all at once.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace larkspur {

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose) : dispose_(std::move(dispose)) {}
    Subscription(Subscription&& other) noexcept : dispose_(std::exchange(other.dispose_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Dispose();
            dispose_ = std::exchange(other.dispose_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Dispose(); }

    void Dispose() {
        if (auto d = std::exchange(dispose_, {})) d();
    }

private:
    std::function<void()> dispose_;
};

class SubscriptionBag {
public:
    void Add(Subscription s) { items_.push_back(std::move(s)); }
    SubscriptionBag& operator+=(Subscription s) {
        Add(std::move(s));
        return *this;
    }
    void Dispose() {
        auto items = std::move(items_);
        items_.clear();
        for (auto& s : items) s.Dispose();
    }
    size_t Count() const { return items_.size(); }
    ~SubscriptionBag() { Dispose(); }

private:
    std::vector<Subscription> items_;
};

template <typename T>
class Subject {
    struct Observer {
        uint64_t id;
        std::shared_ptr<std::function<void(const T&)>> callback;
    };
    struct State {
        std::vector<Observer> observers;
        uint64_t nextId = 1;
    };

public:
    Subject() : state_(std::make_shared<State>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    Subscription Subscribe(std::function<void(const T&)> observer) {
        const uint64_t id = state_->nextId++;
        state_->observers.push_back({id, std::make_shared<std::function<void(const T&)>>(std::move(observer))});
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto state = weak.lock()) {
                auto& obs = state->observers;
                std::erase_if(obs, [id](const Observer& o) { return o.id == id; });
            }
        });
    }

    // Observers added while publishing see the next value, not this one; observers removed
    // while publishing are not called any more.
    void OnNext(const T& value) {
        auto state = state_;  // an observer may destroy the subject's owner
        auto snapshot = state->observers;
        for (const auto& o : snapshot) {
            const auto& live = state->observers;
            const bool stillThere =
                std::any_of(live.begin(), live.end(), [&](const Observer& l) { return l.id == o.id; });
            if (stillThere) (*o.callback)(value);
        }
    }

    size_t ObserverCount() const { return state_->observers.size(); }

private:
    std::shared_ptr<State> state_;
};

}  // namespace larkspur
