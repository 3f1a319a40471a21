#pragma once
#include <functional>
#include <source_location>
#include <string>
#include <string_view>

namespace qh {

class World;

// Scenes by name and build index. A load requested during a frame happens at the end of
// that frame: the old scene's objects are destroyed (survivors kept), then the new one is
// built and woken.
class SceneManager {
public:
    using Builder = std::function<void(World&)>;

    // Build index = order of registration.
    static void Register(std::string name, Builder builder);
    // Asking is not an error here (the command line checks what it was given).
    static bool Has(std::string_view name);
    // The name, for a builder that stores a scene to load later: an unknown one is
    // reported (UnknownNames) with the asking place.
    static std::string Checked(std::string_view name, std::source_location where = std::source_location::current());
    static int sceneCount();

    // An unknown name is reported and nothing loads.
    static void LoadScene(std::string_view name, std::source_location where = std::source_location::current());
    static void LoadScene(int buildIndex);
    static const std::string& activeSceneName();
    static int activeSceneBuildIndex();
    static bool changePending();

    // Runtime side: binds the world whose frame performs the change, and loads the first
    // scene at once.
    static void Attach(World& world);
    static bool LoadNow(World& world, std::string_view name);
};

}  // namespace qh
