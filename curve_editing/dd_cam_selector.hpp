// The camera dropdown: switches on the chosen camera of a list and the others
// off.
#pragma once

#include "engine_interface/core/array.hpp"
#include "engine_interface/core/engine.hpp"
#include "engine_interface/services/camera.hpp"
#include "engine_interface/ui/widgets.hpp"

namespace curve_editing {

class DDCamSelector : public engine::Component {
 public:
  engine::Ref<engine::Dropdown> dropdown;
  engine::Array<engine::Ref<engine::Camera>> cams;

  static void reflect(engine::TypeBuilder<DDCamSelector>& t);

  void DDSetCam();

 private:
  int i = 0;
};

}  // namespace curve_editing
