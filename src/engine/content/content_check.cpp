/*
 * Prints each problem that Content::Check returns on its own line, then a count with the folder,
 * and returns 1 if there was at least one.
 */
#include "engine/content/content_check.h"

#include "engine/content/content.h"

namespace tf {

int CheckContent(std::ostream& out) {
    Content& content = Content::Get();
    const std::vector<ContentError> problems = content.Check();
    for (const ContentError& problem : problems) out << problem.what() << "\n";
    if (problems.empty()) return 0;
    out << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in " << content.folder().string()
        << "\n";
    return 1;
}

}  // namespace tf
