#pragma once
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace qh {

// Names asked for that nothing answers to: a component type, field, handler or scene.
// Each is logged as an error naming what was asked for and the asking place, and kept,
// so a test can build every scene and demand that none was asked for.
class UnknownNames {
public:
    // `kind` says what was looked for ("component type"), `detail` what asked ("on 'Door'").
    static void Report(std::string_view kind, std::string_view name, std::string_view detail,
                       std::source_location where);
    static const std::vector<std::string>& All();
    static void Clear();
};

}  // namespace qh
