/*
 * Turns the script's click, slider and dropdown actions into closures that find the widget by node
 * path when due and queue the input for it rather than apply it at once. Liveness is tested in
 * widgetAt and again when the queued event runs, so a widget switched off in between still takes
 * nothing.
 */
#include "engine_interface/ui/widget_actions.hpp"

#include <stdexcept>
#include <string>

#include "engine_interface/core/quote.hpp"
#include "engine_interface/files/input_script.hpp"
#include "engine_interface/files/live_lookup.hpp"
#include "engine_interface/ui/widgets.hpp"

namespace engine {

namespace {

// The widget of kind W on the node at `path`, or null after noting why the
// action has no effect: an inactive node or a disabled widget takes no input.
template <class W>
W* widgetAt(ActionRun& run, const std::string& path, const char* action) {
  const std::string kind = detail::readableTypeName<W>();
  W* widget = liveNode(run.engine(), path).getComponent<W>();
  if (!widget) throw std::runtime_error("node " + quoteShort(path) + " has no " + kind);
  if (Engine::isLive(*widget)) return widget;
  // An inactive node is named as the reason even when the widget itself is disabled as well.
  const std::string why =
      !widget->node().activeInHierarchy() ? "its node is inactive" : "the " + kind + " is disabled";
  run.noEffect(quoteShort(action) + " on " + quoteShort(path) + " had no effect: " + why);
  return nullptr;
}

InputAction clickAction(ActionFields& a) {
  const std::string path = a.text("path");
  return [path](ActionRun& run) {
    if (Button* button = widgetAt<Button>(run, path, "click")) queueInputClick(*button);
  };
}

InputAction sliderAction(ActionFields& a) {
  const std::string path = a.text("path");
  // Not checked against the slider's bounds here; setValue constrains it when the queued event
  // runs.
  const auto value = static_cast<float>(a.number("value"));
  return [path, value](ActionRun& run) {
    if (Slider* slider = widgetAt<Slider>(run, path, "slider")) queueInputValue(*slider, value);
  };
}

InputAction dropdownAction(ActionFields& a) {
  const std::string path = a.text("path");
  int index = 0;
  LoadContext place = a.placeOf("index");
  // Read through the int kind's own loader, with place as its context. An index past the options
  // is not refused here; Dropdown::setValue clamps it later.
  valueKind<int>().load(&index, a.value("index"), place);
  return [path, index](ActionRun& run) {
    if (Dropdown* dropdown = widgetAt<Dropdown>(run, path, "dropdown"))
      queueInputValue(*dropdown, index);
  };
}

}  // namespace

void registerWidgetInputActions() {
  registerInputAction("click", clickAction);
  registerInputAction("slider", sliderAction);
  registerInputAction("dropdown", dropdownAction);
}

}  // namespace engine
