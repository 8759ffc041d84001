/*
 * Keeps one program-wide set of element kinds, so notes from one level remain until Clear is
 * called.
 */
#include "game/level/OperatedElements.hpp"

namespace ef::game {

std::set<std::string, std::less<>> OperatedElements::kinds_;

void OperatedElements::Note(std::string_view kind) {
    // The transparent comparator lets Has search by string_view, so a repeated note builds no
    // string.
    if (!Has(kind)) kinds_.emplace(kind);
}

bool OperatedElements::Has(std::string_view kind) {
    return kinds_.find(kind) != kinds_.end();
}

const std::set<std::string, std::less<>>& OperatedElements::Kinds() {
    return kinds_;
}

void OperatedElements::Clear() {
    kinds_.clear();
}

}  // namespace ef::game
