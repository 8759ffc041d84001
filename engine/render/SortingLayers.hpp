#pragma once
// SortingLayers: the named drawing layers, back to front. "Default", "Ground" and "UI" exist
// from the start, in that order; Add appends more (drawn in front of the earlier ones).
// A renderer naming an unknown layer draws in "Default" and the first use logs a warning.
#include <string>
#include <string_view>
#include <vector>

namespace ef {

class SortingLayers {
  public:
    // Position of the layer back to front; -1 when unknown.
    static int IndexOf(std::string_view name);
    // Position for drawing: unknown names count as "Default" (warned once per name).
    static int DrawIndexOf(std::string_view name);
    // Appends a layer in front of all others; returns its position (an existing name keeps its).
    static int Add(std::string name);
    static const std::vector<std::string>& Names();
    // Back to the three built-in layers (tests).
    static void Reset();
};

}  // namespace ef
