#pragma once
// OperatedElements: which kinds of level element the player has operated in the level being
// played (a button pressed, an elevator moved, a lever turned, a spring used ...). Each element
// notes itself the first time it does what it is there for; the level checker lists the kinds a
// solution operated and refuses a level whose taught mechanic (the map's `teaches`) never was.
// Cleared when a level scene is built.
#include <set>
#include <string>
#include <string_view>

namespace ef::game {

class OperatedElements {
  public:
    // `kind` is the element's class name ("GateButton", "RopeElevator", ...).
    static void Note(std::string_view kind);
    static bool Has(std::string_view kind);
    // In name order.
    static const std::set<std::string, std::less<>>& Kinds();
    static void Clear();

  private:
    static std::set<std::string, std::less<>> kinds_;
};

}  // namespace ef::game
