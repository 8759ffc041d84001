/*
 * Turns the pet file into a list whose positions are the pet numbers, or falls back to a fixed
 * list of three. LoadOrDefaults joins the steps: read, Parse, and Defaults when either fails, so
 * callers get a usable list in each case. Shipped keeps one such list for the process, and the pet
 * page and panel reach its records through Pet.
 */
#include "game/pets/PetsData.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <type_traits>

#include "engine/core/Log.hpp"
#include "engine/platform/ContentFile.hpp"
#include "engine/platform/Paths.hpp"

namespace ef::game {
namespace {
// A function-local static is built at first use, so it does not depend on the initialisation order
// of other files.
std::unique_ptr<PetsData>& ShippedSlot() {
    static std::unique_ptr<PetsData> data;
    return data;
}
}  // namespace

PetsData PetsData::Defaults() {
    PetsData d;
    d.listPettInfo = {
        {0, "PetName0", 1, "art/pets/pet_body_coin", "pets/pet_coin", 1, "PetDesc0"},
        {1, "PetName1", 3, "art/pets/pet_body_magnet", "pets/pet_magnet", 2, "PetDesc1"},
        {2, "PetName2", 5, "art/pets/pet_body_revive", "pets/pet_revive", 3, "PetDesc2"},
    };
    return d;
}

Result<PetsData> PetsData::Parse(std::string_view text, const std::string& name) {
    // With false as the last argument, bad JSON gives a discarded value instead of an exception.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("pets") || !j["pets"].is_array())
        return Fail(fmt::format("{}: not a pet list (an object with the array \"pets\")", name));
    PetsData d;
    const auto& pets = j["pets"];
    for (size_t i = 0; i < pets.size(); ++i) {
        const auto& r = pets[i];
        // The fallback only supplies the type: int accepts whole JSON numbers, so 3.5 or "3" is
        // refused, and string accepts text. An absent or mistyped key gives an empty optional, and
        // that one record then fails the whole file.
        auto field = [&](const char* key, auto fallback) {
            using T = decltype(fallback);
            if (!r.is_object() || !r.contains(key)) return std::optional<T>{};
            if constexpr (std::is_same_v<T, int>) {
                if (!r[key].is_number_integer()) return std::optional<T>{};
            } else if (!r[key].is_string()) {
                return std::optional<T>{};
            }
            return std::optional<T>{r[key].template get<T>()};
        };
        const auto petName = field("namePet", std::string{});
        const auto ads = field("numberAds", 0);
        const auto coins = field("coinPerSecValues", 0);
        const auto sprite = field("spritePets", std::string{});
        const auto skeleton = field("skeletonDataPet", std::string{});
        const auto description = field("description", std::string{});
        if (!petName || !ads || !coins || !sprite || !skeleton || !description)
            return Fail(
                fmt::format("{}: pet {}: needs namePet, description, spritePets, "
                            "skeletonDataPet (text) and numberAds, coinPerSecValues "
                            "(whole numbers)",
                            name, i));
        if (*ads < 1)
            return Fail(fmt::format("{}: pet {}: numberAds is {}; a pet needs at least one video",
                                    name, i, *ads));
        if (*coins < 0)
            return Fail(
                fmt::format("{}: pet {}: coinPerSecValues is {}, below 0", name, i, *coins));
        // The number comes from the position, so moving a record in the file renumbers its pet,
        // and stored progress and selection then refer to another one.
        d.listPettInfo.push_back(
            {static_cast<int>(i), *petName, *ads, *sprite, *skeleton, *coins, *description});
    }
    if (d.listPettInfo.size() < kMinPets)
        return Fail(fmt::format("{}: {} pets; the coin, magnet and revive pets need at least {}",
                                name, d.listPettInfo.size(), kMinPets));
    return d;
}

PetsData PetsData::LoadOrDefaults(const std::filesystem::path& file) {
    Result<std::string> text = ContentFile::Read(file, ContentFile::kMaxJsonBytes);
    if (!text) {
        log::Warningf("{}: cannot be read ({}); the built-in pets are used", file.string(),
                      text.error());
        return Defaults();
    }
    Result<PetsData> parsed = Parse(*text, file.string());
    if (!parsed) {
        log::Warningf("{}; the built-in pets are used", parsed.error());
        return Defaults();
    }
    return parsed.take();
}

const PetsData& PetsData::Shipped() {
    auto& slot = ShippedSlot();
    // The result is kept even when it is the defaults, so a bad file warns once and is not read
    // again until ResetShipped.
    if (!slot) slot = std::make_unique<PetsData>(LoadOrDefaults(paths::Content(kFile)));
    return *slot;
}

// References from Shipped and pointers from its Pet end here and must be fetched again afterwards.
void PetsData::ResetShipped() {
    ShippedSlot().reset();
}

const PetInfo* PetsData::Pet(int id) const {
    // With three records 0 to 2 are valid; 3, or a negative number as stored for a deselected pet,
    // gives null, which the caller must check.
    if (id < 0 || id >= Count()) return nullptr;
    return &listPettInfo[static_cast<size_t>(id)];
}

}  // namespace ef::game
