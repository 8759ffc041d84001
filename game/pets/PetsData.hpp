#pragma once
// PetsData: the authored pet records, content/config/pets.json, in pet order:
//
//   { "pets": [ { "namePet": "PetName0", "description": "PetDesc0", "numberAds": 0,
//                 "coinPerSecValues": 1, "spritePets": "art/pets/pet_body_coin",
//                 "skeletonDataPet": "pets/pet_coin" }, ... ] }
//
// namePet and description are rows of Language.xml. A pet's number is its position (idPet).
// The game needs the coin, magnet and revive pets (numbers 0, 1 and 2), and a pet unlocks
// after numberAds videos, so a file with fewer than kMinPets records, a record asking for 0 (or
// fewer) videos or negative coins, or one that does not parse, is refused as a whole: the game
// keeps the built-in records and one warning names the file and the record.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.hpp"

namespace ef::game {

struct PetInfo {
    int idPet = 0;
    std::string namePet;
    int numberAds = 1;
    std::string spritePets;       // tile picture (SpriteLibrary name)
    std::string skeletonDataPet;  // skeleton name
    int coinPerSecValues = 0;     // coins per production step
    std::string description;
};

class PetsData {
  public:
    static constexpr size_t kMinPets = 3;
    static constexpr const char* kFile = "config/pets.json";

    std::vector<PetInfo> listPettInfo;

    static PetsData Defaults();
    static Result<PetsData> Parse(std::string_view json, const std::string& name);
    // The file's records, or the built-in ones with one warning.
    static PetsData LoadOrDefaults(const std::filesystem::path& file);
    // content/config/pets.json, loaded once per process (ResetShipped forgets it).
    static const PetsData& Shipped();
    static void ResetShipped();

    const PetInfo* Pet(int id) const;
    int Count() const { return static_cast<int>(listPettInfo.size()); }
};

}  // namespace ef::game
