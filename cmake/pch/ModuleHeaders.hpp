// Headers compiled once per build and shared by every module (cmake/EfModule.cmake): the
// standard library parts most files use, fmt and nlohmann-json. Sources still include what they
// use; a build with -DEF_PCH=OFF checks that they do.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
