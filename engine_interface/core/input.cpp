/*
 * Maps key codes to names and back, and replays queued input events into per-frame state. Queueing
 * only appends, so getters see no change until takeSnapshot or takeQueued runs. Held state carries
 * across frames, while the pressed and released flags last until the next takeSnapshot.
 */
#include "engine_interface/core/input.hpp"

#include <string>

namespace engine {

namespace {
// Expanded from the same list as KeyCode, so each name's index is its code's value.
constexpr std::string_view kNames[] = {
#define ENGINE_KEY_NAME(name) #name,
    ENGINE_KEY_CODES(ENGINE_KEY_NAME)
#undef ENGINE_KEY_NAME
};
}  // namespace

std::string_view keyName(KeyCode key) {
  // A negative code wraps to a huge index and so gives "None", as Count does.
  auto i = static_cast<std::size_t>(key);
  return i < std::size(kNames) ? kNames[i] : std::string_view("None");
}

std::optional<KeyCode> keyFromName(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kNames); ++i)
    if (kNames[i] == name) return static_cast<KeyCode>(i);
  if (name == "Up") return KeyCode::UpArrow;
  if (name == "Down") return KeyCode::DownArrow;
  if (name == "Left") return KeyCode::LeftArrow;
  if (name == "Right") return KeyCode::RightArrow;
  if (name == "Enter") return KeyCode::Return;
  return std::nullopt;
}

void Input::pressKey(KeyCode key) { queued_.push_back({Event::KeyPress, key}); }
void Input::releaseKey(KeyCode key) { queued_.push_back({Event::KeyRelease, key}); }
void Input::pressMouse() { queued_.push_back({Event::MousePress}); }
void Input::releaseMouse() { queued_.push_back({Event::MouseRelease}); }
void Input::setPointer(Vec2 pixels) { queued_.push_back({Event::Pointer, KeyCode::None, pixels}); }

void Input::takeSnapshot() {
  down_.fill(false);
  up_.fill(false);
  mouseDown_ = mouseUp_ = false;
  takeQueued();
}

void Input::takeQueued() {
  for (const Event& e : queued_) {
    switch (e.kind) {
      case Event::KeyPress:
        // Repeated presses of a held key set no new down flag. Press then release in one batch
        // leaves down and up set, held clear.
        if (!held_[index(e.key)]) down_[index(e.key)] = true;
        held_[index(e.key)] = true;
        break;
      case Event::KeyRelease:
        if (held_[index(e.key)] || down_[index(e.key)]) up_[index(e.key)] = true;
        held_[index(e.key)] = false;
        break;
      case Event::MousePress:
        if (!mouseHeld_) mouseDown_ = true;
        mouseHeld_ = true;
        break;
      case Event::MouseRelease:
        if (mouseHeld_ || mouseDown_) mouseUp_ = true;
        mouseHeld_ = false;
        break;
      case Event::Pointer:
        pointer_ = e.pointer;
        break;
    }
  }
  // Without this, the next call would replay these events.
  queued_.clear();
}

}  // namespace engine
