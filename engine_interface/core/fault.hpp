// The engine's fault: raised where a component relies on a limit that does not
// hold (an absent reference, an index outside an array, a missing component).
// The engine catches it around every callback, logs it and carries on.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class Fault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] inline void raiseFault(const std::string& what) { throw Fault(what); }

}  // namespace engine
