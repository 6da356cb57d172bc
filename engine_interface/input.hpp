// Input polling. An input source (a test or the scene runner's script) queues
// events between frames; the engine takes a snapshot at the start of a frame.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine_interface/maths.hpp"

namespace engine {

#define ENGINE_KEY_CODES(X)                                                                   \
  X(None) X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) \
  X(Q) X(R) X(S) X(T) X(U) X(V) X(W) X(X) X(Y) X(Z) X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3)  \
  X(Alpha4) X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8) X(Alpha9) X(Space) X(Return) X(Escape)   \
  X(Tab) X(Backspace) X(Delete) X(Insert) X(Home) X(End) X(PageUp) X(PageDown) X(LeftShift) \
  X(RightShift) X(LeftControl) X(RightControl) X(LeftAlt) X(RightAlt) X(UpArrow)            \
  X(DownArrow) X(LeftArrow) X(RightArrow) X(Comma) X(Period) X(Minus) X(Equals) X(Plus)     \
  X(Slash) X(Backslash) X(Semicolon) X(Quote) X(LeftBracket) X(RightBracket) X(BackQuote)   \
  X(Keypad0) X(Keypad1) X(Keypad2) X(Keypad3) X(Keypad4) X(Keypad5) X(Keypad6) X(Keypad7)   \
  X(Keypad8) X(Keypad9) X(KeypadPlus) X(KeypadMinus) X(KeypadEnter) X(F1) X(F2) X(F3) X(F4) \
  X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12)

enum class KeyCode : int {
#define ENGINE_KEY_ENUM(name) name,
  ENGINE_KEY_CODES(ENGINE_KEY_ENUM)
#undef ENGINE_KEY_ENUM
      Count
};

std::string_view keyName(KeyCode key);
// Also accepts "Up", "Down", "Left" and "Right" for the arrow keys and
// "Enter" for Return.
std::optional<KeyCode> keyFromName(std::string_view name);

class Input {
 public:
  bool getKey(KeyCode key) const { return held_[index(key)]; }
  bool getKeyDown(KeyCode key) const { return down_[index(key)]; }
  bool getKeyUp(KeyCode key) const { return up_[index(key)]; }
  bool getMouseButton(int button) const { return button == 0 && mouseHeld_; }
  bool getMouseButtonDown(int button) const { return button == 0 && mouseDown_; }
  bool getMouseButtonUp(int button) const { return button == 0 && mouseUp_; }
  Vec2 mousePosition() const { return pointer_; }

  // Queued until the next frame's snapshot, in the order given. A press and a
  // release queued for the same frame both show in that frame.
  void pressKey(KeyCode key);
  void releaseKey(KeyCode key);
  void pressMouse();
  void releaseMouse();
  void setPointer(Vec2 pixels);

  void takeSnapshot();

 private:
  struct Event {
    enum Kind { KeyPress, KeyRelease, MousePress, MouseRelease, Pointer } kind;
    KeyCode key = KeyCode::None;
    Vec2 pointer{};
  };
  static std::size_t index(KeyCode key) { return static_cast<std::size_t>(key); }
  static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);

  std::vector<Event> queued_;
  std::array<bool, kKeys> held_{}, down_{}, up_{};
  bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false;
  Vec2 pointer_{0, 0};
};

}  // namespace engine
