// The floor of the take benchmarks, on a take of 21 slots by 250 samples in
// packed arrays: the editing commit and facing tips, and the take written as
// text and read back in the layout of a saved scene (one sample a line, the
// shortest round-trip float text).
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "floor/flat_pose.hpp"

namespace {

using flat::Rot;
using flat::Vec;

// Times two kinds of work on a take held in plain vectors: copying poses and finding their tips,
// and a round trip through text. The writer and the reader share one fixed layout, positions
// before rotations, so a change to either must be matched in the other. The load benchmark
// compares a take read back with its source before it starts timing. The slot and sample counts
// here fix the sizes that the generator, the comparison and the reader rely on.
constexpr int kSlots = 21;
constexpr int kSamples = 250;
constexpr int kPoints = kSlots * kSamples;
constexpr float kLineLength = 0.3f;

// Every point's world pose, and the edited take with its tips.
void BM_FloorCommitAndTips(benchmark::State& state) {
  const std::vector<Vec> position(kPoints, Vec{1, 2, 3});
  const std::vector<Rot> rotation(kPoints, flat::euler({0, 45, 0}));
  std::vector<Vec> edited(kPoints), tips(kPoints);
  std::vector<Rot> editedRotation(kPoints);
  for (auto _ : state) {
    for (int p = 0; p < kPoints; ++p) {
      edited[p] = position[p];
      editedRotation[p] = rotation[p];
    }
    // A second pass over the edited arrays, so the tips are taken from the committed poses and not
    // from the source.
    for (int p = 0; p < kPoints; ++p)
      tips[p] = edited[p] + flat::rotate(editedRotation[p], flat::kForward) * kLineLength;
    benchmark::DoNotOptimize(tips.data());
    benchmark::DoNotOptimize(editedRotation.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_FloorCommitAndTips)->Unit(benchmark::kMicrosecond);

struct FlatTake {
  std::vector<std::vector<Vec>> positions;
  std::vector<std::vector<Rot>> rotations;
  // Compares bits, not values, so 0 and -0 differ. It reads exactly kSlots by kSamples elements
  // from both sides, so both takes must have that size; the reader enforces it.
  friend bool operator==(const FlatTake& a, const FlatTake& b) {
    for (int s = 0; s < kSlots; ++s)
      if (std::memcmp(a.positions[s].data(), b.positions[s].data(), sizeof(Vec) * kSamples) ||
          std::memcmp(a.rotations[s].data(), b.rotations[s].data(), sizeof(Rot) * kSamples))
        return false;
    return true;
  }
};

// The values of the engine's take benchmarks: mt19937(1), uniform in [-2, 2),
// rotations made unit.
FlatTake benchTake() {
  FlatTake take{std::vector<std::vector<Vec>>(kSlots, std::vector<Vec>(kSamples)),
                std::vector<std::vector<Rot>>(kSlots, std::vector<Rot>(kSamples))};
  // The fixed seed gives the same take each run. Braced lists evaluate left to right, so the draws
  // reach x, y, z and w in order, with all the positions drawn before the rotations.
  std::mt19937 g(1);
  std::uniform_real_distribution<float> any(-2, 2);
  for (auto& slot : take.positions)
    for (Vec& p : slot) p = {any(g), any(g), any(g)};
  for (auto& slot : take.rotations)
    for (Rot& q : slot) q = flat::normalised({any(g), any(g), any(g), any(g)});
  return take;
}

void appendFloats(std::string& out, const float* values, int count) {
  out += "      [";
  for (int k = 0; k < count; ++k) {
    if (k > 0) out += ", ";
    char text[24];
    // to_chars writes no terminating zero, so the text is appended up to the pointer it returns.
    // Its shortest form reads back as the same float, which the bitwise comparison depends on.
    out.append(text, std::to_chars(text, text + sizeof text, values[k]).ptr);
  }
  out += ']';
}

template <class T>
void appendSlots(std::string& out, std::string_view key, const std::vector<std::vector<T>>& slots) {
  // Floats per sample, from the size: 12 / 4 = 3 for Vec and 16 / 4 = 4 for Rot. T must hold
  // nothing but floats, with x first.
  constexpr int kWidth = sizeof(T) / sizeof(float);
  out += "  \"";
  out += key;
  out += "\": [\n";
  for (std::size_t s = 0; s < slots.size(); ++s) {
    out += "    [\n";
    for (std::size_t i = 0; i < slots[s].size(); ++i) {
      appendFloats(out, &slots[s][i].x, kWidth);
      // The last sample gets no comma, as the reader takes a comma to mean that another follows.
      out += i + 1 < slots[s].size() ? ",\n" : "\n";
    }
    out += s + 1 < slots.size() ? "    ],\n" : "    ]\n";
  }
  out += "  ]";
}

std::string saveText(const FlatTake& take) {
  std::string out;
  // 5,250 points by 7 numbers by 16 characters is 588,000 bytes.
  out.reserve(kPoints * 7 * 16);  // room for every number: no copy while growing
  out += "{\n";
  appendSlots(out, "positions", take.positions);
  out += ",\n";
  appendSlots(out, "rotations", take.rotations);
  out += "\n}\n";
  return out;
}

// Reads what saveText writes, and only that; throws on anything else.
class TakeReader {
 public:
  // Keeps pointers into the text and copies nothing, so the text must outlive the reader.
  explicit TakeReader(std::string_view text) : at_(text.data()), end_(at_ + text.size()) {}

  FlatTake read() {
    FlatTake take;
    expect('{');
    key("positions");
    slots(take.positions);
    expect(',');
    key("rotations");
    slots(take.rotations);
    expect('}');
    return take;
  }

 private:
  void skipSpace() {
    while (at_ < end_ && (*at_ == ' ' || *at_ == '\n')) ++at_;
  }
  // Consumes the character only on a match; on a mismatch just the space before it is skipped. The
  // loops in slots can therefore test for a comma and still find the closing bracket.
  bool next(char c) {
    skipSpace();
    if (at_ == end_ || *at_ != c) return false;
    ++at_;
    return true;
  }
  void expect(char c) {
    if (!next(c)) throw std::runtime_error(std::string("expected '") + c + "'");
  }
  void key(std::string_view name) {
    expect('"');
    // substr stops at the end of the text, so a cut-off key fails the comparison instead of being
    // read past the end.
    if (std::string_view(at_, end_).substr(0, name.size()) != name)
      throw std::runtime_error("expected \"" + std::string(name) + "\"");
    at_ += name.size();
    expect('"');
    expect(':');
  }
  float number() {
    // from_chars does not skip leading space itself.
    skipSpace();
    float v = 0;
    const auto r = std::from_chars(at_, end_, v);
    if (r.ec != std::errc()) throw std::runtime_error("expected a number");
    at_ = r.ptr;
    return v;
  }
  template <class T>
  void slots(std::vector<std::vector<T>>& out) {
    constexpr int kWidth = sizeof(T) / sizeof(float);
    expect('[');
    // The body runs before the comma test, so an empty list is refused: each level needs at least
    // one element, and a comma must be followed by another.
    do {
      expect('[');
      std::vector<T>& slot = out.emplace_back();
      slot.reserve(kSamples);
      do {
        expect('[');
        T& sample = slot.emplace_back();
        float* values = &sample.x;
        for (int k = 0; k < kWidth; ++k) {
          if (k > 0) expect(',');
          values[k] = number();
        }
        expect(']');
      } while (next(','));
      expect(']');
      // A short or long slot is refused here, so the comparison's fixed-size reads stay within
      // bounds.
      if (slot.size() != kSamples) throw std::runtime_error("a slot of the wrong length");
    } while (next(','));
    expect(']');
    if (out.size() != kSlots) throw std::runtime_error("the wrong number of slots");
  }

  const char* at_;
  const char* end_;
};

void BM_FloorSaveTake(benchmark::State& state) {
  const FlatTake take = benchTake();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = saveText(take);
    // Every pass writes the same text, so the size kept from the last one serves for the label.
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetLabel(std::to_string(bytes / 1024) + " KiB");
}
BENCHMARK(BM_FloorSaveTake)->Unit(benchmark::kMillisecond);

void BM_FloorLoadTake(benchmark::State& state) {
  const FlatTake take = benchTake();
  const std::string text = saveText(take);
  // Checked once, outside the timing. After SkipWithError the loop below does not run, so a faulty
  // round trip yields no time.
  if (!(TakeReader(text).read() == take)) state.SkipWithError("the take read back differs");
  for (auto _ : state) {
    // The take is built and destroyed inside the loop, so its allocations and their release are
    // timed with the parsing.
    FlatTake back = TakeReader(text).read();
    benchmark::DoNotOptimize(back.positions.data());
  }
}
BENCHMARK(BM_FloorLoadTake)->Unit(benchmark::kMillisecond);

}  // namespace
