/*
 * Turns each frame's touches into handler calls on scene objects. `Process` raycasts under every
 * finger that is being followed, then sends its `PointerEventData` through `Press`,
 * `EnterAndExit`, `Drag` and `Release`. That data is kept between frames in the shared `state`, so
 * a later step relies on what an earlier one stored: `Press` picks the objects for press and drag,
 * `Drag` may take the press away, and `Release` clears both. Handlers get the same data by
 * reference, so what they change affects the steps that follow.
 */
#include "engine/ui/event_system.h"

#include "engine/application.h"
#include "engine/core/fault.h"
#include "engine/core/per_run.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

#include <algorithm>
#include <map>

namespace tf {
namespace {

struct EventState {
    // Keyed by `fingerId`. An entry lives from the finger's Began until it ends, is cancelled or
    // is missing from the touches.
    std::map<int, PointerEventData> pointers;
    Ref<SceneObject> selected;
};
PerRun<EventState> state;

/// Calls `call` on every enabled component of `target` that derives `Handler`.
template <class Handler, class Call>
bool Execute(SceneObject* target, Call call) {
    if (!target) return false;
    bool handled = false;
    // The matches are gathered as `Ref`s before the first call, because a handler may add or
    // destroy components of this same object; one that has gone by its turn is skipped below.
    std::vector<Ref<Component>> found;
    for (const auto& component : target->components())
        if (dynamic_cast<Handler*>(component.get()) && component->isActiveAndEnabled())
            found.emplace_back(component.get());
    for (const Ref<Component>& ref : found) {
        Component* component = ref.get();
        if (!component) continue;
        handled = true;
        Guarded("interface", [&] { call(*dynamic_cast<Handler*>(component)); });
    }
    return handled;
}

bool IsAncestorOrSelf(const SceneObject* ancestor, const SceneObject* object) {
    for (const SceneObject* at = object; at; at = at->parentObject())
        if (at == ancestor) return true;
    return false;
}

// Moves the pointer from the chain of the object it was over to the chain of `over`. With A > B >
// C left for A > D, the common object is A: C and B exit, then D enters. A null `over` has no
// common object, so the whole old chain exits.
void EnterAndExit(PointerEventData& data, SceneObject* over) {
    SceneObject* old = data.pointerEnter.get();
    if (old == over) return;
    // Objects above both stay entered; the rest of the old chain is left, the rest of the new entered.
    SceneObject* common = nullptr;
    for (SceneObject* at = old; at && !common; at = at->parentObject())
        if (IsAncestorOrSelf(at, over)) common = at;
    for (SceneObject* at = old; at && at != common; at = at->parentObject())
        Execute<IPointerExitHandler>(at, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    // Set between the two loops, so exit handlers still read the old object here and enter
    // handlers the new one.
    data.pointerEnter = over;
    for (SceneObject* at = over; at && at != common; at = at->parentObject())
        Execute<IPointerEnterHandler>(at, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

// Resets what an earlier press may have left, then settles who holds the press and who would take
// a drag. The two may be different objects, as each is searched for separately from `over`
// upwards.
void Press(PointerEventData& data, SceneObject* over, const Camera* camera) {
    data.eligibleForClick = true;
    data.delta = glm::vec2(0);
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pressEventCamera = camera;
    EnterAndExit(data, over);
    SceneObject* pressed = EventSystem::FindHandler<IPointerDownHandler>(over);
    if (pressed) {
        Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    } else {
        // Without a down handler the nearest click handler holds the press, so that `Release` can
        // match it. It gets no down call.
        pressed = EventSystem::FindHandler<IPointerClickHandler>(over);
    }
    data.pointerPress = pressed;
    // A press that finds no handler stores null, which clears the selection.
    state->selected = pressed;
    data.pointerDrag = EventSystem::FindHandler<IDragHandler>(over);
    // Must come after `useDragThreshold` was reset to true above, or a handler's choice to switch
    // it off would be lost.
    Execute<IInitializePotentialDragHandler>(
        data.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void Drag(PointerEventData& data) {
    SceneObject* drag = data.pointerDrag.get();
    if (!drag) return;
    const bool moving = glm::dot(data.delta, data.delta) > 0;
    if (!data.dragging) {
        // Measured from the press and not from the last frame, so slow movement adds up: at 4
        // pixels a frame in a line, 4 and 8 stay below the threshold of 10, and the drag begins at
        // 12.
        const glm::vec2 moved = data.position - data.pressPosition;
        if (!moving || (data.useDragThreshold && glm::length(moved) < EventSystem::kPixelDragThreshold)) return;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // A finger at rest keeps its drag but causes no `OnDrag`.
    if (!moving) return;
    // A drag taken by something else than the press ends the press without a click.
    if (SceneObject* pressed = data.pointerPress.get(); pressed && pressed != drag) {
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        // Cleared so that `Release` does not send a second up call.
        data.pointerPress = nullptr;
    }
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

// Ends a pointer in a fixed order: up, click, end of drag, exit. The up call goes to the object
// that took the press, wherever the finger is now.
void Release(PointerEventData& data, SceneObject* over, bool mayClick) {
    SceneObject* pressed = data.pointerPress.get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Searched afresh under the finger. If a child took the press by a down handler alone and its
    // parent handles clicks, the two differ and no click follows.
    SceneObject* clicked = EventSystem::FindHandler<IPointerClickHandler>(over);
    if (mayClick && pressed && pressed == clicked && data.eligibleForClick)
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    // Only a drag that had begun gets an end call; a press that never passed the threshold does
    // not.
    if (data.dragging) Execute<IEndDragHandler>(data.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
    data.eligibleForClick = false;
    EnterAndExit(data, nullptr);
}

}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 screen) {
    std::vector<Graphic*> hits;
    std::vector<Canvas*> roots = Canvas::RootCanvases();
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
        // `WalkCanvas` goes in drawing order, so the visits are stored and read backwards to put
        // the last drawn, top-most graphic first.
        std::vector<GraphicVisit> visits;
        WalkCanvas(**root, [&](const GraphicVisit& visit) { visits.push_back(visit); });
        for (auto visit = visits.rbegin(); visit != visits.rend(); ++visit) {
            Graphic& graphic = *visit->graphic;
            if (!graphic.raycastTarget || !visit->blocksRaycasts) continue;
            if (visit->clip && !visit->clip->Contains(screen)) continue;
            if (graphic.Raycast(screen, visit->camera)) hits.push_back(&graphic);
        }
    }
    return hits;
}

void EventSystem::Process() {
    if (!Application::Exists()) return;
    const std::vector<Touch> touches = Application::Get().input().touches();
    auto& pointers = state->pointers;
    std::vector<int> seen;
    for (const Touch& touch : touches) {
        seen.push_back(touch.fingerId);
        // Read before `pointers[...]` below, which would create the entry and make every finger
        // look known.
        const bool known = pointers.count(touch.fingerId) > 0;
        // Only a new finger starts a pointer; input shows even the quickest tap as Began first.
        if (!known && touch.phase != TouchPhase::Began) continue;
        PointerEventData& data = pointers[touch.fingerId];
        data.pointerId = touch.fingerId;
        // A new entry has no earlier position, so its first delta is zero instead of the distance
        // from the origin.
        data.delta = known ? touch.position - data.position : glm::vec2(0);
        data.position = touch.position;
        const std::vector<Graphic*> hits = RaycastAll(touch.position);
        Graphic* top = hits.empty() ? nullptr : hits.front();
        SceneObject* over = top ? &top->object() : nullptr;
        data.pointerCurrentRaycast = top;
        const Camera* camera = nullptr;
        if (top)
            if (Canvas* canvas = top->canvas()) camera = canvas->eventCamera();
        if (touch.phase == TouchPhase::Began) Press(data, over, camera);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            Release(data, over, touch.phase == TouchPhase::Ended);
            // Erasing destroys `data`, so the loop must go on to the next touch without using it.
            pointers.erase(touch.fingerId);
            continue;
        }
        EnterAndExit(data, over);
        Drag(data);
    }
    // A finger that vanished without ending lets go without a click.
    for (auto it = pointers.begin(); it != pointers.end();) {
        if (std::find(seen.begin(), seen.end(), it->first) != seen.end()) {
            ++it;
            continue;
        }
        Release(it->second, nullptr, false);
        it = pointers.erase(it);
    }
}

// Looks only at what the finger is over at the last `Process`; a finger that has been released has
// no entry and gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) {
    auto found = state->pointers.find(pointerId);
    return found != state->pointers.end() && found->second.pointerEnter;
}

SceneObject* EventSystem::currentSelected() {
    return state->selected.get();
}

// Only stores the object; no handler is called, and null clears the selection.
void EventSystem::SetSelected(SceneObject* object) {
    state->selected = object;
}

}  // namespace tf
