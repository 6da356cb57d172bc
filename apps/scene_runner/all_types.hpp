// Every component type, asset kind and input action scene-runner knows: the
// engine's own, each library's and the sample behaviours. The fuzz targets and
// the field sweep register the same set, so they see every scene can hold.
#pragma once

namespace runner {

void registerAllTypes();

}  // namespace runner
