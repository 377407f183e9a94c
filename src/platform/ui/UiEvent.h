#pragma once
// A list of callbacks a widget calls when something happens (a click, a new value). Listeners added
// while it is being called wait for the next call.

#include <functional>
#include <vector>

namespace gloom {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void addListener(Listener listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void invoke(Args... args) const {
        std::vector<Listener> calling = listeners_;
        for (const Listener& l : calling) l(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace gloom
