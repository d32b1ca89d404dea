#pragma once
// Intrusive reference counting.
//
// Ownership rules, once: an object starts with one owner (its maker). `make` factories hand that
// first ownership to the frame's release pool (`releaseLater`), so an object nobody holds is
// deleted when the pool drains at the end of the frame. A parent node holds its children, a node
// holds its actions, the stage holds the running scene. Game code keeps plain non-owning pointers.
#include <atomic>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Counted {
public:
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    virtual ~Counted() = default;

    void hold() { ++owners_; }
    void release();          // one owner fewer; deletes at zero
    Counted* releaseLater(); // hand one ownership to the release pool
    int owners() const { return owners_; }

protected:
    Counted() = default;

private:
    int owners_ = 1;
};

// Deferred releases, drained by the stage after every frame.
class ReleasePool {
public:
    void add(Counted* object) { pending_.push_back(object); }
    void drain();
    std::size_t size() const { return pending_.size(); }

private:
    std::vector<Counted*> pending_;
};

// Owning handle used inside the engine (children, actions, listeners).
template <class T>
class Held {
public:
    Held() = default;
    Held(T* p) : p_(p) { if (p_) p_->hold(); }  // NOLINT: implicit by design
    Held(const Held& o) : p_(o.p_) { if (p_) p_->hold(); }
    Held(Held&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    Held& operator=(Held o) { std::swap(p_, o.p_); return *this; }
    ~Held() { if (p_) p_->release(); }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// `make` helper: construct, hand to the release pool, return the plain pointer.
template <class T, class... Args>
T* makeLater(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->releaseLater();
    return object;
}

}  // namespace engine
