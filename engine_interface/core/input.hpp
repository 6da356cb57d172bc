// Input polling. An input source (a test, or the scene runner's script from
// the frame's StartUps hook) queues events; the engine takes a snapshot at the
// start of a frame and adds what the StartUps hook queued.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine_interface/core/maths.hpp"

namespace engine {

#define ENGINE_KEY_CODES(KEY)                                                                      \
  KEY(None)                                                                                        \
  KEY(A)                                                                                           \
  KEY(B) KEY(C) KEY(D) KEY(E) KEY(F) KEY(G) KEY(H) KEY(I) KEY(J) KEY(K) KEY(L) KEY(M) KEY(N)       \
      KEY(O) KEY(P) KEY(Q) KEY(R) KEY(S) KEY(T) KEY(U) KEY(V) KEY(W) KEY(X) KEY(Y) KEY(Z)          \
          KEY(Alpha0) KEY(Alpha1) KEY(Alpha2) KEY(Alpha3) KEY(Alpha4) KEY(Alpha5) KEY(Alpha6)      \
              KEY(Alpha7) KEY(Alpha8) KEY(Alpha9) KEY(Space) KEY(Return) KEY(Escape) KEY(Tab)      \
                  KEY(Backspace) KEY(Delete) KEY(Insert) KEY(Home) KEY(End) KEY(PageUp)            \
                      KEY(PageDown) KEY(LeftShift) KEY(RightShift) KEY(LeftControl)                \
                          KEY(RightControl) KEY(LeftAlt) KEY(RightAlt) KEY(UpArrow) KEY(DownArrow) \
                              KEY(LeftArrow) KEY(RightArrow) KEY(Comma) KEY(Period) KEY(Minus)     \
                                  KEY(Equals) KEY(Plus) KEY(Slash) KEY(Backslash) KEY(Semicolon)   \
                                      KEY(Quote) KEY(LeftBracket) KEY(RightBracket) KEY(BackQuote) \
                                          KEY(Keypad0) KEY(Keypad1) KEY(Keypad2) KEY(Keypad3)      \
                                              KEY(Keypad4) KEY(Keypad5) KEY(Keypad6) KEY(Keypad7)  \
                                                  KEY(Keypad8) KEY(Keypad9) KEY(KeypadPlus)        \
                                                      KEY(KeypadMinus) KEY(KeypadEnter) KEY(F1)    \
                                                          KEY(F2) KEY(F3) KEY(F4) KEY(F5) KEY(F6)  \
                                                              KEY(F7) KEY(F8) KEY(F9) KEY(F10)     \
                                                                  KEY(F11) KEY(F12)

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

  // Starts the frame's input: the keys and button pressed or released in
  // this frame are the queued ones.
  void takeSnapshot();
  // Adds what was queued since the snapshot to this frame's input.
  void takeQueued();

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
