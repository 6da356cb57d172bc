// Feeds arbitrary text to the scene loader, with every type scene-runner knows
// registered. Anything may be refused with a LoadError; nothing may crash. A
// scene that loads must also build, run and save to a file that loads again.
// Waking may recompute stored fields from the saved pose (the limb solver's
// start directions), so the save of a running scene need not reload to the
// same bytes; the save of that reload must.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "apps/scene_runner/all_types.hpp"
#include "engine_interface/files/scene_file.hpp"
#include "support/scene_test_types.hpp"

namespace {

constexpr std::size_t kMaxInput = 1 << 20;

std::string savedAfterRunning(const engine::SceneSource& source, int frames) {
  engine::Engine engine;
  engine.addScene(source);
  engine.loadScene(0);
  engine.run(frames);
  return engine::saveScene(engine.activeScene()).text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  [[maybe_unused]] static const bool registered = [] {
    runner::registerAllTypes();
    engine::testing::registerSceneTestTypes();
    return true;
  }();

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::SceneSource source;
  try {
    source = engine::readScene(text, "fuzz.json");
  } catch (const engine::LoadError&) {
    return 0;
  }
  const std::string saved = savedAfterRunning(source, 2);
  const std::string woken = savedAfterRunning(engine::readScene(saved, "saved.json"), 0);
  if (savedAfterRunning(engine::readScene(woken, "woken.json"), 0) != woken) __builtin_trap();
  return 0;
}
