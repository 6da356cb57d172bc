/*
 * Implements the widgets' state, the calls to their bound methods and the queueing of outside
 * input. Queued input waits as an engine event and then takes the same path as a direct call:
 * click or setValue, then the bindings, each resolved right before its call and run under the
 * engine's guard. Reflection names private fields directly, not their setters, so value() and
 * fillAmount() constrain what they return instead of relying on the stored number.
 */
#include "engine_interface/ui/widgets.hpp"

#include <algorithm>
#include <cmath>

#include "engine_interface/core/engine.hpp"

namespace engine {

namespace {

std::string bindingName(const Component& widget, const char* list, int index) {
  return std::string(widget.typeName()) + " on \"" + widget.node().path() + "\": " + list + "[" +
         std::to_string(index) + "]";
}

// Finds the bound method, warning when the target or the method is missing.
const MethodInfo* boundMethod(const Component& widget, const char* list, int index,
                              const Ref<Component>& target, const std::string& method) {
  // Checked right before each call, since an earlier binding in the list may have led to this
  // target's destruction.
  if (!target) {
    widget.log().warning(bindingName(widget, list, index) + " has no target");
    return nullptr;
  }
  const MethodInfo* m = target->type().findMethod(method);
  if (!m)
    widget.log().warning(bindingName(widget, list, index) + ": " + std::string(target->typeName()) +
                         " has no public method '" + method + "'");
  return m;
}

void call(const MethodInfo& m, Component& target, const MethodArg& arg) {
  target.engine().guarded(target, m.name, [&] { m.call(target, arg); });
}

MethodArg argumentFor(const MethodInfo& m, const MethodBinding& b) {
  switch (m.arg) {
    case ArgKind::Float:
      return b.floatArgument;
    case ArgKind::Int:
      return b.intArgument;
    case ArgKind::String:
      return b.stringArgument;
    case ArgKind::None:
      break;
  }
  return {};
}

void notify(const Component& widget, const Array<ChangeBinding>& bindings, const MethodArg& value) {
  const Array<ChangeBinding> calls = bindings;  // a call may replace the list
  for (int i = 0; i < calls.length(); ++i)
    if (const MethodInfo* m =
            boundMethod(widget, "onValueChanged", i, calls[i].target, calls[i].method))
      call(*m, *calls[i].target, value);
}

// Infinity gives 0, not 1: only finite amounts reach clamp01, such as 1.5, which becomes 1.
float validFill(float v) { return std::isfinite(v) ? clamp01(v) : 0.0f; }

float numberOrZero(float v) { return std::isnan(v) ? 0.0f : v; }

template <class W, class F>
void queueInput(W& widget, const char* action, F use) {
  // Holds a Ref because the widget may be gone by the time the event runs. The action text is kept
  // as a bare pointer, so it must outlive the queue, as the string literals passed below do.
  widget.engine().queueWidgetEvent([ref = Ref<W>(widget), action, use] {
    W* w = ref.get();
    if (!w) return;
    if (!Engine::isLive(*w)) {
      w->log().debug(std::string("Input: ") + action + " on \"" + w->node().path() +
                     "\" ignored: the widget is not active");
      return;
    }
    use(*w);
  });
}

}  // namespace

// --- bindings ---

void MethodBinding::reflect(TypeBuilder<MethodBinding>& t) {
  t.field("target", &MethodBinding::target)
      .field("method", &MethodBinding::method)
      .field("floatArgument", &MethodBinding::floatArgument)
      .field("intArgument", &MethodBinding::intArgument)
      .field("stringArgument", &MethodBinding::stringArgument);
}

void ChangeBinding::reflect(TypeBuilder<ChangeBinding>& t) {
  t.field("target", &ChangeBinding::target).field("method", &ChangeBinding::method);
}

// --- text and image ---

void Text::reflect(TypeBuilder<Text>& t) { t.field("text", &Text::text); }

void Image::reflect(TypeBuilder<Image>& t) {
  t.field("sprite", &Image::sprite)
      .field("color", &Image::color)
      .field("fillAmount", &Image::fillAmount_);
}

float Image::fillAmount() const { return validFill(fillAmount_); }

void Image::setFillAmount(float amount) { fillAmount_ = validFill(amount); }

// --- button ---

void Button::reflect(TypeBuilder<Button>& t) {
  t.field("onClick", &Button::onClick).method("click", &Button::click);
}

void Button::click() {
  const Array<MethodBinding> calls = onClick;  // a call may replace the list
  for (int i = 0; i < calls.length(); ++i)
    if (const MethodInfo* m = boundMethod(*this, "onClick", i, calls[i].target, calls[i].method))
      call(*m, *calls[i].target, argumentFor(*m, calls[i]));
}

// --- slider ---

void Slider::reflect(TypeBuilder<Slider>& t) {
  t.field("minValue", &Slider::minValue_)
      .field("maxValue", &Slider::maxValue_)
      .field("wholeNumbers", &Slider::wholeNumbers_)
      .field("value", &Slider::value_)
      .field("onValueChanged", &Slider::onValueChanged)
      .method("setValue", &Slider::setValue);
}

float Slider::constrained(float v) const {
  // NaN is replaced before the bounds are ordered, because comparisons with NaN give no order and
  // std::clamp needs lo <= hi.
  const float a = numberOrZero(minValue_), b = numberOrZero(maxValue_);
  const float lo = std::min(a, b), hi = std::max(a, b);
  if (std::isnan(v)) return lo;
  // The clamp uses the whole numbers inside the range, not lo and hi: in 0 to 2.5, a value of 2.9
  // rounds to 3 and gives 2. In 0.2 to 0.8, first is 1 and last is 0, so 0.6, rounded to 1, falls
  // through and ends at 0.8.
  if (wholeNumbers_) {
    v = roundHalfEven(v);
    const float first = std::ceil(lo), last = std::floor(hi);
    if (first <= last) return std::clamp(v, first, last);
  }
  return std::clamp(v, lo, hi);
}

// Compares constrained values from before and after, so at 0.8 setMaxValue(0.5) stores 0.5 and
// notifies. Raising the maximum again does not bring 0.8 back. The new value is stored before
// notify, so a bound method that reads the slider sees it.
template <class F>
void Slider::change(F&& apply) {
  const float before = value();
  apply();
  value_ = value();
  if (value_ != before) notify(*this, onValueChanged, value_);
}

void Slider::setValue(float value) {
  change([&] { value_ = value; });
}
void Slider::setMinValue(float value) {
  change([&] { minValue_ = value; });
}
void Slider::setMaxValue(float value) {
  change([&] { maxValue_ = value; });
}
void Slider::setWholeNumbers(bool whole) {
  change([&] { wholeNumbers_ = whole; });
}

// --- dropdown ---

void Dropdown::reflect(TypeBuilder<Dropdown>& t) {
  t.field("options", &Dropdown::options)
      .field("value", &Dropdown::value_)
      .field("onValueChanged", &Dropdown::onValueChanged)
      .method("setValue", &Dropdown::setValue);
}

// Clamped at each read because options is public and can shrink after the index was stored. The
// inner max keeps the upper limit at 0 for an empty list, as std::clamp must not get an upper
// limit below the lower one.
int Dropdown::value() const { return std::clamp(value_, 0, std::max(0, options.length() - 1)); }

// With 3 options and index 2 chosen, setValue(9) is clamped back to 2 and calls nothing.
void Dropdown::setValue(int index) {
  const int before = value();
  value_ = index;
  value_ = value();
  if (value_ != before) notify(*this, onValueChanged, value_);
}

// --- input ---

void queueInputClick(Button& button) {
  queueInput(button, "click", [](Button& b) { b.click(); });
}

void queueInputValue(Slider& slider, float value) {
  queueInput(slider, "slider", [value](Slider& s) { s.setValue(value); });
}

void queueInputValue(Dropdown& dropdown, int index) {
  queueInput(dropdown, "dropdown", [index](Dropdown& d) { d.setValue(index); });
}

}  // namespace engine
