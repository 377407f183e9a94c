#pragma once
// Ref<T>: a weak handle to a scene object or component that reads as empty once its target is gone.

#include <memory>

namespace gloom {

// Every object and component owns one of these; handles watch it.
class LifeToken {
public:
    LifeToken() : alive_(std::make_shared<char>(0)) {}
    LifeToken(const LifeToken&) : LifeToken() {}
    LifeToken& operator=(const LifeToken&) { return *this; }
    std::weak_ptr<char> watch() const { return alive_; }

private:
    std::shared_ptr<char> alive_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) watch_ = target->lifeToken().watch();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.get()) {
        if (ptr_) watch_ = ptr_->lifeToken().watch();
    }

    T* get() const { return watch_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    void reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> watch_;
};

}  // namespace gloom
