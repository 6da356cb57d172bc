#include "engine_interface/ui/widget_actions.hpp"

#include <stdexcept>
#include <string>

#include "engine_interface/core/quote.hpp"
#include "engine_interface/files/input_script.hpp"
#include "engine_interface/files/live_lookup.hpp"
#include "engine_interface/ui/widgets.hpp"

namespace engine {

namespace {

template <class W>
W& widgetAt(Engine& engine, const std::string& path, const char* kind) {
  W* widget = liveNode(engine, path).getComponent<W>();
  if (!widget) throw std::runtime_error("node " + quoteShort(path) + " has no " + kind);
  return *widget;
}

InputAction clickAction(ActionFields& a) {
  const std::string path = a.text("path");
  return
      [path](ActionRun& run) { queueInputClick(widgetAt<Button>(run.engine(), path, "Button")); };
}

InputAction sliderAction(ActionFields& a) {
  const std::string path = a.text("path");
  const auto value = static_cast<float>(a.number("value"));
  return [path, value](ActionRun& run) {
    queueInputValue(widgetAt<Slider>(run.engine(), path, "Slider"), value);
  };
}

InputAction dropdownAction(ActionFields& a) {
  const std::string path = a.text("path");
  int index = 0;
  LoadContext place = a.placeOf("index");
  valueKind<int>().load(&index, a.value("index"), place);
  return [path, index](ActionRun& run) {
    queueInputValue(widgetAt<Dropdown>(run.engine(), path, "Dropdown"), index);
  };
}

}  // namespace

void registerWidgetInputActions() {
  registerInputAction("click", clickAction);
  registerInputAction("slider", sliderAction);
  registerInputAction("dropdown", dropdownAction);
}

}  // namespace engine
