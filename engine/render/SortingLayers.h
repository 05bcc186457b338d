#pragma once
// The named sorting layers, drawn in list order: everything on a later layer is drawn over everything on
// an earlier one, whatever the orders inside the layers say.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    static constexpr std::string_view kDefault = "Default";
    static constexpr std::string_view kOnUI = "OnUI";

    // "Default", "OnUI" unless replaced for this application.
    static const std::vector<std::string>& Names();
    // Replaces the list (a list without "Default" gets it in front, since every renderer starts there).
    static void SetNames(std::vector<std::string> names);
    // The layer's place in the list; an unknown name is logged once and sorts as "Default".
    static int IndexOf(std::string_view name);
    static bool Exists(std::string_view name);
};

} // namespace engine
