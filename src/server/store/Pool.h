#pragma once
// A fixed set of connections (or anything else one thread uses at a time) lent out one at a time:
// take() waits until one is free, and the lease gives it back when it goes.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace gloom::server {

template <class T>
class Pool {
public:
    class Lease {
    public:
        Lease(Pool& pool, std::unique_ptr<T> item) : pool_(&pool), item_(std::move(item)) {}
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease() {
            if (item_) pool_->giveBack(std::move(item_));
        }
        T& operator*() const { return *item_; }
        T* operator->() const { return item_.get(); }

    private:
        Pool* pool_;
        std::unique_ptr<T> item_;
    };

    void add(std::unique_ptr<T> item) { giveBack(std::move(item)); }

    Lease take() {
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [this] { return !free_.empty(); });
        std::unique_ptr<T> item = std::move(free_.back());
        free_.pop_back();
        return Lease(*this, std::move(item));
    }

private:
    void giveBack(std::unique_ptr<T> item) {
        {
            std::lock_guard lock(mutex_);
            free_.push_back(std::move(item));
        }
        freed_.notify_one();
    }

    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<T>> free_;
};

}  // namespace gloom::server
