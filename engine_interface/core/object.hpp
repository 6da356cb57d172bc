// Identity and lifetime of scene objects (nodes, components, assets) and the
// weak handles that refer to them.
//
// Presence is a generation check: every live object holds a slot of one
// process-wide table, and a handle keeps the slot and the generation it saw.
// Destroying an object bumps its slot's generation, so every handle to it
// turns absent with one compare against contiguous memory and no atomics.
// (A weak_ptr per object answered the same question through a control block
// allocated apart from everything else, a cache miss per handle test.) A slot
// whose generation would wrap is retired, never reused, so a handle cannot
// come back to life on another object.
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine_interface/core/fault.hpp"

namespace engine {

namespace detail {
// Generation of each slot; the table only grows and is never freed, so
// handles stay valid to test during static destruction.
inline std::uint32_t* liveGenerations = nullptr;
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint64_t instanceId() const { return id_; }
  // True once destruction was requested; the object stays present until the
  // end of the frame.
  bool destroyRequested() const { return destroyRequested_; }

 protected:
  void markDestroyRequested() { destroyRequested_ = true; }

 private:
  friend class Engine;
  friend class Scene;
  template <class T>
  friend class Ref;
  std::uint64_t id_;
  std::uint32_t slot_;
  std::uint32_t generation_;
  bool destroyRequested_ = false;
};

// A weak handle: present only while set and its object has not been destroyed.
// Using an absent handle raises a Fault; it never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object) {
    if (object) {
      slot_ = object->slot_;
      generation_ = object->generation_;
    }
  }
  Ref(T& object) : Ref(&object) {}
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
      : Ref(other.get()) {}

  bool present() const { return ptr_ && detail::liveGenerations[slot_] == generation_; }
  explicit operator bool() const { return present(); }
  T* get() const { return present() ? ptr_ : nullptr; }
  T& operator*() const { return checked(); }
  T* operator->() const { return &checked(); }
  T& checked() const {
    if (!present()) [[unlikely]]
      raiseFault("absent reference");
    return *ptr_;
  }
  void reset() { *this = Ref(); }

  // Absent handles compare equal to each other and to nullptr.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a.present(); }

 private:
  T* ptr_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
