// The camera dropdown: switches on the chosen camera of a list and the others
// off.
#pragma once

#include "engine_interface/array.hpp"
#include "engine_interface/camera.hpp"
#include "engine_interface/engine.hpp"
#include "engine_interface/widgets.hpp"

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
