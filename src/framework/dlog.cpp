/*
 * Formats watch messages for the engine's log and builds object names for messages.
 */
#include "framework/dlog.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace tf {

void DLog::WriteWatch(const std::string& text, std::string_view watchName, const Object* context) {
    (void)context;
    Log::Info("{}\nCPAPI:{{\"cmd\":\"Watch\" \"name\":\"{}\"}}", text, watchName);
}

std::string ObjectText(const Object* object) {
    // Callers may pass null, so messages about a missing object still format.
    if (!object) return "none";
    return fmt::format("{} ({})", object->name(), object->TypeName());
}

}  // namespace tf
