// Avatars (asset kind "avatar"): which node of a character's hierarchy plays
// each humanoid bone.
#pragma once

#include <array>
#include <string>

#include "engine_interface/animation/human_bone.hpp"
#include "engine_interface/core/array.hpp"
#include "engine_interface/core/asset.hpp"
#include "engine_interface/core/node.hpp"
#include "engine_interface/core/object.hpp"
#include "engine_interface/core/reflect.hpp"

namespace engine {

// `node` is a path below the character's node when it holds a '/', and
// otherwise the name of the first descendant of that name (depth first).
struct AvatarBone {
  HumanBone bone = HumanBone::Hips;
  std::string node;

  static void reflect(TypeBuilder<AvatarBone>& t);
};

class Avatar : public Asset {
 public:
  Array<AvatarBone> bones;

  static void reflect(TypeBuilder<Avatar>& t);
  static const AssetKind& kind() { return assetKind<Avatar>("avatar"); }
};

using HumanBoneNodes = std::array<Ref<Node>, kHumanBoneCount>;

// The node of every humanoid bone below `character`: from the avatar's
// entries, or without an avatar from the standard bone names. A bone that no
// node plays stays absent.
HumanBoneNodes bindHumanBones(const Node& character, const Avatar* avatar);

}  // namespace engine
