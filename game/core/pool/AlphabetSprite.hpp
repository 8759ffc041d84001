#pragma once
// AlphabetSprite: the sprites of one letter of the hidden word. Readers take the first entry of
// PoolingManager::alphabetSprite whose letter matches (PoolingManager::FindAlphabetSprite).
#include <string>

namespace ef {
class FieldVisitor;
}

namespace ef::game {

struct AlphabetSprite {
    // Layout field "letter": a one-character string ("A").
    char16_t letter = u'\0';
    std::string letterSpriteGreen;  // sprite name: the letter held or placed in a level
    std::string letterSpriteGray;   // sprite name: a letter slot not yet filled

    void VisitFields(FieldVisitor& v);
};

}  // namespace ef::game
