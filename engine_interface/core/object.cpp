#include "engine_interface/core/object.hpp"

namespace engine {

namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<const int>(0)), id_(nextInstanceId++) {}

Object::~Object() = default;

}  // namespace engine
