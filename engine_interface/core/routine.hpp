// One-step routines on C++20 coroutines. Starting a routine runs it at once up
// to its first `co_await nextFrame()`; each later step runs in a following
// frame's routine phase. A routine ends with its host's destruction.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

class Routine {
 public:
  struct promise_type {
    std::exception_ptr fault;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { fault = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  // Runs the next step; a fault raised inside the step is rethrown here.
  void resume() {
    if (done()) return;
    handle_.resume();
    rethrowFault();
  }
  void rethrowFault() {
    if (handle_ && handle_.promise().fault)
      std::rethrow_exception(std::exchange(handle_.promise().fault, nullptr));
  }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const noexcept {}
  void await_resume() const noexcept {}
};
inline NextFrame nextFrame() { return {}; }

}  // namespace engine
