/*
 * Owns resources made at run time in one list, each paired with an optional owner. Keep adds to
 * it, and Destroy, Sweep and Clear take entries out before any destructor runs, because a
 * destructor may call back into this list.
 */
#include "engine/render/resources.h"

#include "engine/core/per_run.h"
#include "engine/render/static_batching.h"

#include <algorithm>
#include <vector>

namespace tf {
namespace {

struct Held {
    std::unique_ptr<Object> resource;
    Ref<Object> owner;
};

struct Store {
    std::vector<Held> held;
};

PerRun<Store> store;

}  // namespace

void Resources::Keep(std::unique_ptr<Object> resource, Object* owner) {
    store->held.push_back(Held{std::move(resource), Ref<Object>(owner)});
}

bool Resources::Destroy(Object& resource) {
    auto& held = store->held;
    auto found = std::find_if(held.begin(), held.end(), [&](const Held& h) { return h.resource.get() == &resource; });
    if (found == held.end()) return false;
    // Moved out first so that a destructor which releases more resources sees a consistent list.
    std::unique_ptr<Object> doomed = std::move(found->resource);
    held.erase(found);
    return true;
}

void Resources::Sweep() {
    auto& held = store->held;
    std::vector<std::unique_ptr<Object>> doomed;
    for (Held& h : held)
        if (h.owner.WasSet() && !h.owner.get()) doomed.push_back(std::move(h.resource));
    // Moved-out entries are null and go here; their resources die when doomed leaves scope.
    std::erase_if(held, [](const Held& h) { return !h.resource; });
}

void Resources::Clear() {
    std::vector<Held> doomed;
    doomed.swap(store->held);
    doomed.clear();
    detail::ClearStaticBatches();
}

std::size_t Resources::Count() {
    return store->held.size();
}

}  // namespace tf
