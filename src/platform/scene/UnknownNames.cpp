/*
 * Builds one line of text for each failed name lookup, logs it as an error and appends it to a
 * process-wide list that lasts until Clear or a process reset. Repeated lookups are listed again
 * each time.
 */
#include "platform/scene/UnknownNames.h"

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"

namespace qh {
namespace {
std::vector<std::string>& Reports() {
    static std::vector<std::string> reports;
    return reports;
}

// "src/content/level/DoorBuilder.cpp:40": the source tree's part of the compiled path.
std::string Place(const std::source_location& where) {
    // Cuts at the last "src/" in the path; a path without it is kept whole.
    std::string_view file = where.file_name();
    if (auto at = file.rfind("src/"); at != std::string_view::npos) file.remove_prefix(at);
    return std::string(file) + ":" + std::to_string(where.line());
}
// Starts afresh with the process (ProcessState::ResetAll).
const bool kResets = ProcessState::OnReset([] { Reports().clear(); });
}  // namespace

void UnknownNames::Report(std::string_view kind, std::string_view name, std::string_view detail,
                          std::source_location where) {
    std::string text = "unknown " + std::string(kind) + " '" + std::string(name) + "'";
    if (!detail.empty()) text += " " + std::string(detail);
    text += ", asked for at " + Place(where);
    Debug::LogError(text);
    // The text is moved from here, so logging has to come first.
    Reports().push_back(std::move(text));
}

const std::vector<std::string>& UnknownNames::All() { return Reports(); }
void UnknownNames::Clear() { Reports().clear(); }

}  // namespace qh
