// Interface widgets: text labels, images, buttons, sliders and dropdowns. They
// hold state and call their bindings; nothing is drawn.
#pragma once

#include <string>

#include "engine_interface/core/array.hpp"
#include "engine_interface/core/component.hpp"
#include "engine_interface/core/maths.hpp"
#include "engine_interface/core/object.hpp"
#include "engine_interface/services/rendering.hpp"

namespace engine {

// A public method that a button calls, with the one of the three arguments
// that matches the method's parameter (none for a method without one).
struct MethodBinding {
  Ref<Component> target;
  std::string method;
  float floatArgument = 0;
  int intArgument = 0;
  std::string stringArgument;
  static void reflect(TypeBuilder<MethodBinding>& t);
};

// A public method that a slider or dropdown calls when its value changes; a
// method with a parameter receives the new value.
struct ChangeBinding {
  Ref<Component> target;
  std::string method;
  static void reflect(TypeBuilder<ChangeBinding>& t);
};

class Text : public Component {
 public:
  std::string text;
  static void reflect(TypeBuilder<Text>& t);
};

class Image : public Component {
 public:
  Ref<Sprite> sprite;
  Color color{1, 1, 1, 1};

  static void reflect(TypeBuilder<Image>& t);

  // In [0, 1]; a non-finite amount counts as 0.
  float fillAmount() const;
  void setFillAmount(float amount);

 private:
  float fillAmount_ = 1;
};

class Button : public Component {
 public:
  Array<MethodBinding> onClick;

  static void reflect(TypeBuilder<Button>& t);
  // Calls the bindings now, in order. A binding whose target is absent or
  // lacks the method writes a warning; a fault in one ends only that call.
  void click();
};

// The value stays between the two bounds, whichever is larger: a maximum set
// below the minimum makes the range run from the maximum up to the minimum.
// With whole numbers the value is rounded, halves to even, to the nearest
// whole number in range; in a range without one it stays at a bound. A NaN
// value counts as the lower bound, a NaN bound as 0.
// Every change of the value, through setValue or a bound that moves past it,
// calls the change bindings with the new value.
class Slider : public Component {
 public:
  Array<ChangeBinding> onValueChanged;

  static void reflect(TypeBuilder<Slider>& t);

  float value() const { return constrained(value_); }
  void setValue(float value);
  float minValue() const { return minValue_; }
  void setMinValue(float value);
  float maxValue() const { return maxValue_; }
  void setMaxValue(float value);
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool whole);

 private:
  float constrained(float v) const;
  // Applies a change of the settings and notifies when the value moved.
  template <class F>
  void change(F&& apply);

  float value_ = 0;
  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
};

// The value is the index of the chosen option, kept in [0, options - 1] (0
// without options). A change calls the change bindings with the index.
class Dropdown : public Component {
 public:
  Array<std::string> options;
  Array<ChangeBinding> onValueChanged;

  static void reflect(TypeBuilder<Dropdown>& t);

  int value() const;
  void setValue(int index);

 private:
  int value_ = 0;
};

// Widget use from outside the frame (the input script, a test): queued for the
// next frame's widget phase and taken only by a widget that is then live, its
// node active in the hierarchy and its component enabled.
void queueInputClick(Button& button);
void queueInputValue(Slider& slider, float value);
void queueInputValue(Dropdown& dropdown, int index);

}  // namespace engine
