/*
 * Passes one letter's sprite record through a field visitor. The letter is stored as a 16-bit
 * character but visited as UTF-8 text, so it is encoded before the visit and decoded and checked
 * after it.
 */
#include "game/core/pool/AlphabetSprite.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/Utf8.hpp"
#include "engine/scene/Fields.hpp"

namespace ef::game {
namespace {

std::string EncodeUtf8(char16_t c) {
    std::string out;
    const auto cp = static_cast<uint32_t>(c);
    // Zero means no letter and becomes empty text, which VisitFields turns back into zero.
    if (cp == 0) return out;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        // Two bytes: 0xE9 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
    return out;
}

}  // namespace

void AlphabetSprite::VisitFields(FieldVisitor& v) {
    std::string text = EncodeUtf8(letter);
    v.Field("letter", text);
    const std::vector<char32_t> decoded = utf8::Decode(text);
    if (decoded.empty()) {
        letter = u'\0';
    } else if (decoded.size() > 1 || decoded[0] > 0xFFFF) {
        // The letter is one 16-bit character; anything else can never match a word's letter.
        ef::log::Warningf("AlphabetSprite: letter \"{}\" is not a single 16-bit character", text);
        letter = u'\0';
    } else {
        letter = static_cast<char16_t>(decoded[0]);
    }
    v.Field("letterSpriteGreen", letterSpriteGreen);
    v.Field("letterSpriteGray", letterSpriteGray);
}

}  // namespace ef::game
