#pragma once
// Change: a plain class with no behaviour, kept because layouts name it.
namespace ef::game {

class Change {};

}  // namespace ef::game
