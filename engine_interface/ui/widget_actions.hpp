// The input script's widget actions, by node path from the scene root:
//   {"action": "click", "path": "UI/Play"}
//   {"action": "slider", "path": "UI/Speed", "value": 3.5}
//   {"action": "dropdown", "path": "UI/Camera", "index": 1}
// Each is queued for the widget phase of the frame it is due in. A widget
// whose node is inactive or that is disabled takes nothing, and the script's
// notes say so. A path that names no node, or a node without that widget, ends
// the run as a bad script.
#pragma once

namespace engine {

void registerWidgetInputActions();

}  // namespace engine
