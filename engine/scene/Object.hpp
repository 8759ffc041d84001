#pragma once
// Identity and lifetime of engine objects (game objects and components).
//
// Every live object has an ObjectId: a slot index and a generation. The slot table is
// process-wide and only touched from the main thread. When an object is finally destroyed its
// slot's generation moves on, so a Ref<T> that still holds the old id reads as null instead of
// pointing at freed memory. Never keep raw pointers across frames; keep a Ref.
#include <cstdint>
#include <string>
#include <type_traits>

namespace ef {

struct ObjectId {
    uint32_t index = 0;  // 0 is never a live object
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return index != 0; }
};

class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // True from Destroy() until the object is gone at the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

    // The live object behind an id, or nullptr.
    static Object* Find(ObjectId id);
    // Number of live objects in the table (leak checks in tests).
    static size_t LiveCount();

  protected:
    Object();
    virtual ~Object();
    bool destroyRequested_ = false;

  private:
    ObjectId id_;
};

class RefBase {
  public:
    constexpr RefBase() = default;
    explicit RefBase(ObjectId id) : id_(id) {}
    ObjectId Id() const { return id_; }
    Object* GetObject() const { return Object::Find(id_); }
    void Reset() { id_ = {}; }

  protected:
    ObjectId id_;
};

// A handle to an object of type T that reads as null once the target has been destroyed.
template <typename T>
class Ref : public RefBase {
  public:
    constexpr Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target ? target->Id() : ObjectId{}) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : RefBase(other.Id()) {}

    // Builds a Ref from any object, checking its type; null if the type does not match.
    static Ref FromObject(Object* o) { return Ref(dynamic_cast<T*>(o)); }

    T* Get() const {
        // Checked here rather than at class scope so a type may hold a Ref to itself.
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs an engine object type");
        return static_cast<T*>(Object::Find(id_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(const T* p) const { return Get() == p; }
};

}  // namespace ef
