#pragma once
// The base of everything the world owns and others may point at. Each object takes a slot in the handle
// table; destroying the object bumps the slot's generation, so every Ref to it reads as null from then on.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    uint32_t HandleIndex() const { return index_; }
    uint32_t HandleGeneration() const { return generation_; }
    // A number unique among live objects, stable for the object's life.
    uint64_t InstanceId() const { return (static_cast<uint64_t>(generation_) << 32) | index_; }

    // Looks an object up by handle; null when its slot has been reused or freed.
    static Object* Lookup(uint32_t index, uint32_t generation);

protected:
    Object();

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

} // namespace engine
