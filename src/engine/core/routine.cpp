/*
 * Runs coroutines in step with the frame count. Start takes over a routine's coroutine and resumes
 * it at once, up to its first pause. Pause notes in the current entry which handle to resume and
 * what it waits for, and RunFrame and RunEndOfFrame resume the entries whose wait is over. Finish
 * destroys the coroutine and leaves an empty root; Sweep later drops such entries, but only while
 * no routine is running.
 */
#include "engine/core/routine.h"

#include "engine/core/fault.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

#include <algorithm>
#include <string>

namespace tf {
namespace detail {

struct RoutineEntry {
    std::uint64_t id = 0;
    Ref<const Object> owner;
    const Object* ownerKey = nullptr;  // for stopping by owner, also after the owner is gone
    Routine::Handle root;
    // The handle to resume next. Pause stores whichever one it is given, so it can differ from
    // root, which is the one tested for completion and destroyed.
    std::coroutine_handle<> leaf;
    RoutineWait wait;
    bool running = false;  // being resumed right now
    bool stopped = false;
};

namespace {
RoutineEntry* current = nullptr;
}

RoutineEntry* CurrentRoutine() {
    return current;
}

void Pause(std::coroutine_handle<> leaf, const RoutineWait& wait) {
    if (!current) return;
    current->leaf = leaf;
    current->wait = wait;
    // Stamped here so that Advance can tell a pause made in this frame from an older one: a wait
    // of zero seconds begun in frame 10 resumes in frame 11 at the earliest.
    current->wait.frame = Time::frameCount();
}

double GameTime() {
    return Time::time();
}
double RealTime() {
    return Time::unscaledTime();
}
std::uint64_t FrameCount() {
    return Time::frameCount();
}

}  // namespace detail

using detail::RoutineEntry;
using detail::RoutineWait;

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Object& owner) {
    if (!routine.Valid()) return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = ++nextId_;
    entry->owner = Ref<const Object>(&owner);
    entry->ownerKey = &owner;
    entry->root = routine.Release();
    entry->leaf = entry->root;
    // The entry lives on the heap, so this reference holds even if the routine starts others and
    // entries_ reallocates. It is listed before it is resumed so that a stop call from inside the
    // routine can find it.
    RoutineEntry& started = *entry;
    entries_.push_back(std::move(entry));
    ++running_;
    Resume(started);
    // Taken before Sweep, which frees the entry if the routine has already finished.
    const RoutineHandle handle{started.id};
    Sweep();
    return handle;
}

void RoutineScheduler::Resume(RoutineEntry& entry) {
    // A running routine can start another, so resumes nest and the outer entry has to be put back
    // afterwards.
    RoutineEntry* previous = detail::current;
    detail::current = &entry;
    entry.running = true;
    entry.wait = RoutineWait{};
    try {
        entry.leaf.resume();
    } catch (...) {
        faults::ReportCurrentException("routine");
    }
    // Must be cleared before the Finish calls below; on a running entry Finish only sets the
    // stopped mark and destroys nothing.
    entry.running = false;
    detail::current = previous;
    if (entry.root.done()) {
        if (entry.root.promise().error) {
            try {
                // Rethrown because the reporting call works on the exception being handled.
                std::rethrow_exception(entry.root.promise().error);
            } catch (...) {
                const Object* owner = entry.owner.get();
                faults::ReportCurrentException("routine of " +
                                               std::string(owner ? owner->TypeName() : "a gone object"));
            }
        }
        Finish(entry);
    } else if (entry.stopped) {
        Finish(entry);
    }
}

void RoutineScheduler::Finish(RoutineEntry& entry) {
    // An empty root means already finished, so repeated stops are harmless and running_ drops once
    // per routine.
    if (!entry.root) return;
    if (entry.running) {
        // It is stopping itself; its frame goes once it pauses.
        entry.stopped = true;
        return;
    }
    entry.root.destroy();
    entry.root = {};
    entry.stopped = true;
    --running_;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& entry : entries_)
        if (entry->id == handle.id) Finish(*entry);
    Sweep();
}

void RoutineScheduler::StopAll(const Object& owner) {
    for (auto& entry : entries_)
        if (entry->ownerKey == &owner) Finish(*entry);
    Sweep();
}

void RoutineScheduler::StopEverything() {
    for (auto& entry : entries_) Finish(*entry);
    Sweep();
}

void RoutineScheduler::RunFrame() {
    Advance(false);
}
void RoutineScheduler::RunEndOfFrame() {
    Advance(true);
}

void RoutineScheduler::Advance(bool endOfFrame) {
    const std::uint64_t frame = Time::frameCount();
    // Routines started during this pass wait for the next one; the index loop sees the new ones
    // but their pause began in this frame.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        RoutineEntry& entry = *entries_[i];
        // Finished entries stay in the list until a Sweep, and a running coroutine must not be
        // resumed again.
        if (!entry.root || entry.running) continue;
        if (!entry.owner) {
            Finish(entry);
            continue;
        }
        const RoutineWait& wait = entry.wait;
        bool ready = false;
        switch (wait.kind) {
            case RoutineWait::Kind::EndOfFrame:
                // The pause's own frame counts here: a routine that pauses during RunFrame in
                // frame 10 can go on in that frame's end pass.
                ready = endOfFrame && frame >= wait.frame;
                break;
            case RoutineWait::Kind::None:
            case RoutineWait::Kind::Frame:
                ready = !endOfFrame && frame > wait.frame;
                break;
            case RoutineWait::Kind::Seconds:
                // Compares with an absolute time: with until at 2.5, frames at 2.49 and 2.51
                // resume it on the second.
                ready = !endOfFrame && frame > wait.frame && Time::time() >= wait.until;
                break;
            case RoutineWait::Kind::Realtime:
                ready = !endOfFrame && frame > wait.frame && Time::unscaledTime() >= wait.until;
                break;
            case RoutineWait::Kind::Condition:
                // Leaves ready false without calling the test, so the condition runs only in the
                // normal pass of a later frame.
                if (endOfFrame || frame <= wait.frame) break;
                try {
                    ready = wait.test(wait.condition) == wait.wanted;
                } catch (...) {
                    // The condition is part of the routine: its exception ends the routine alone.
                    const Object* owner = entry.owner.get();
                    faults::ReportCurrentException("routine of " +
                                                   std::string(owner ? owner->TypeName() : "a gone object"));
                    Finish(entry);
                    // Goes on to the next entry, past the Resume below, since this coroutine has
                    // just been destroyed.
                    continue;
                }
                break;
        }
        if (ready) Resume(entry);
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (detail::current) return;  // a routine is running; entries must stay where they are
    std::erase_if(entries_, [](const std::unique_ptr<RoutineEntry>& entry) { return !entry->root; });
}

std::size_t RoutineScheduler::Running() const {
    // Can be less than entries_.size(), which also counts finished entries not yet swept.
    return static_cast<std::size_t>(running_);
}

int RoutineScheduler::RunningFor(const Object& owner) const {
    int count = 0;
    for (const auto& entry : entries_)
        if (entry->root && entry->ownerKey == &owner) ++count;
    return count;
}

}  // namespace tf
