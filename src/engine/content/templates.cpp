/*
 * Passes the path straight to the loader of the Content instance.
 */
#include "engine/content/templates.h"

#include "engine/content/content.h"
#include "engine/content/loader.h"

namespace tf {

SceneObject& Templates::Get(std::string_view path) {
    return Content::Get().loader().Template(path);
}

}  // namespace tf
