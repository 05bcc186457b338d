/*
 * Gives every Object a slot in one shared table while it lives, and resolves an index and
 * generation back to a pointer.
 */
#include "engine/Object.h"

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct HandleTable {
    std::vector<Slot> slots{Slot{}}; // slot 0 is never used, so a zero handle is always null
    std::vector<uint32_t> freeList;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

} // namespace

Object::Object() {
    auto& t = Table();
    if (!t.freeList.empty()) {
        // The slot freed last is reused first, with the generation its last owner's destructor
        // left. If slot 3 was freed at generation 1, the newcomer gets (3, 2), and Lookup(3, 1)
        // returns null.
        index_ = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index_ = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index_].object = this;
    generation_ = t.slots[index_].generation;
}

Object::~Object() {
    auto& t = Table();
    Slot& s = t.slots[index_];
    s.object = nullptr;
    ++s.generation;
    t.freeList.push_back(index_);
}

Object* Object::Lookup(uint32_t index, uint32_t generation) {
    auto& t = Table();
    if (index == 0 || index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[index];
    return s.generation == generation ? s.object : nullptr;
}

} // namespace engine
