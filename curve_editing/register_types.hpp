#pragma once

namespace curve_editing {

// Registers every curve-editing component type for scene files.
void registerCurveEditingTypes();

}  // namespace curve_editing
