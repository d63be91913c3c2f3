#pragma once

#include "engine/core/fault.h"
#include "engine/core/object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tf {

/// Identifies one subscription, for removing it later.
struct SubscriptionId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

namespace detail {
std::uint64_t NextSubscriptionId();
}

/// A plain multicast event. Every subscriber has an owner and is dropped once its owner is gone.
/// Subscribing or unsubscribing while the event is being raised is safe: those added during a raise
/// are first called by the next one, those removed are not called again. An exception ends only
/// the subscriber that threw.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    SubscriptionId Add(const Object& owner, Callback callback) {
        SubscriptionId id{detail::NextSubscriptionId()};
        entries_.push_back(Entry{Ref<const Object>(&owner), std::make_shared<Callback>(std::move(callback)), id});
        return id;
    }

    template <class T>
    SubscriptionId Add(T* owner, void (T::*method)(Args...)) {
        return Add(*owner, [owner, method](Args... args) { (owner->*method)(args...); });
    }

    void Remove(SubscriptionId id) {
        for (Entry& entry : entries_)
            if (entry.id.value == id.value) Drop(entry);
        Compact();
    }

    void RemoveAll(const Object& owner) {
        for (Entry& entry : entries_)
            if (entry.owner.get() == &owner) Drop(entry);
        Compact();
    }

    void Clear() {
        for (Entry& entry : entries_) Drop(entry);
        Compact();
    }

    bool Contains(const Object& owner) const {
        for (const Entry& entry : entries_)
            if (entry.callback && entry.owner.get() == &owner) return true;
        return false;
    }

    /// Subscribers whose owners are still alive.
    std::size_t Count() const {
        std::size_t count = 0;
        for (const Entry& entry : entries_)
            if (entry.callback && entry.owner) ++count;
        return count;
    }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) {
        ++raising_;
        const std::size_t end = entries_.size();
        for (std::size_t i = 0; i < end; ++i) {
            // Index, not reference: a subscriber may add others and grow the vector.
            if (!entries_[i].callback) continue;
            const Object* owner = entries_[i].owner.get();
            if (!owner) {
                Drop(entries_[i]);
                continue;
            }
            std::shared_ptr<Callback> callback = entries_[i].callback;
            try {
                (*callback)(args...);
            } catch (...) {
                faults::ReportCurrentException("event subscriber of " + owner->DebugName());
            }
        }
        --raising_;
        Compact();
    }

    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        Ref<const Object> owner;
        std::shared_ptr<Callback> callback;  // shared so that a raise need not copy the closure
        SubscriptionId id;
    };

    void Drop(Entry& entry) {
        entry.callback = nullptr;
        dirty_ = true;
    }

    void Compact() {
        if (raising_ > 0 || !dirty_) return;
        std::erase_if(entries_, [](const Entry& entry) { return !entry.callback; });
        dirty_ = false;
    }

    std::vector<Entry> entries_;
    int raising_ = 0;
    bool dirty_ = false;
};

}  // namespace tf
