// Identity and lifetime of scene objects (nodes, components, assets) and the
// weak handles that refer to them.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine_interface/core/fault.hpp"

namespace engine {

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
  std::weak_ptr<const void> lifeToken() const { return life_; }

 protected:
  void markDestroyRequested() { destroyRequested_ = true; }

 private:
  friend class Engine;
  friend class Scene;
  std::shared_ptr<const int> life_;
  std::uint64_t id_;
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
    if (object) life_ = object->lifeToken();
  }
  Ref(T& object) : Ref(&object) {}
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
      : Ref(other.get()) {}

  bool present() const { return ptr_ && !life_.expired(); }
  explicit operator bool() const { return present(); }
  T* get() const { return present() ? ptr_ : nullptr; }
  T& operator*() const { return checked(); }
  T* operator->() const { return &checked(); }
  T& checked() const {
    if (!present()) raiseFault("absent reference");
    return *ptr_;
  }
  void reset() { *this = Ref(); }

  // Absent handles compare equal to each other and to nullptr.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a.present(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> life_;
};

}  // namespace engine
