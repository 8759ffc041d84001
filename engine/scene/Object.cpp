/*
 * Keeps the process-wide table that turns ids into live objects. The constructor takes a freed
 * slot or adds a new one, and the destructor empties the slot and queues it for reuse. Find
 * compares generations, so an id of an earlier occupant gives null.
 */
#include "engine/scene/Object.hpp"

#include <cassert>
#include <vector>

namespace ef {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{1};  // slot 0 reserved for "null"
    std::vector<uint32_t> freeList;
    size_t live = 0;
};

Table& T() {
    static Table t;
    return t;
}

}  // namespace

Object::Object() {
    Table& t = T();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() {
    Table& t = T();
    Slot& s = t.slots[id_.index];
    assert(s.object == this);
    s.object = nullptr;
    // A slot handed out as {5, 1} is next handed out as {5, 2}, so an old {5, 1} finds nothing.
    ++s.generation;
    t.freeList.push_back(id_.index);
    --t.live;
}

Object* Object::Find(ObjectId id) {
    if (id.index == 0) return nullptr;
    Table& t = T();
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

size_t Object::LiveCount() {
    return T().live;
}

}  // namespace ef
