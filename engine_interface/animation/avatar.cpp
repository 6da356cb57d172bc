/*
 * Finds the node for each humanoid bone, either through an avatar's entries or by searching for
 * the standard bone names.
 */
#include "engine_interface/animation/avatar.hpp"

namespace engine {

namespace {
// Each child is tested before its own subtree, and that subtree before the next sibling. `under`
// itself is never a match.
Node* findDescendant(const Node& under, std::string_view name) {
  for (Node* child : under.children()) {
    if (child->name() == name) return child;
    if (Node* deeper = findDescendant(*child, name)) return deeper;
  }
  return nullptr;
}

Node* findBoneNode(const Node& character, std::string_view node) {
  if (node.find('/') != std::string_view::npos) return character.findChild(node);
  return findDescendant(character, node);
}
}  // namespace

void AvatarBone::reflect(TypeBuilder<AvatarBone>& t) {
  t.field("bone", &AvatarBone::bone).field("node", &AvatarBone::node);
}

void Avatar::reflect(TypeBuilder<Avatar>& t) { t.field("bones", &Avatar::bones); }

HumanBoneNodes bindHumanBones(const Node& character, const Avatar* avatar) {
  HumanBoneNodes nodes;
  if (avatar) {
    // With an avatar there is no fallback to standard names. If two entries name the same bone,
    // the later one wins, even when its node is not found.
    for (const AvatarBone& entry : avatar->bones)
      nodes[static_cast<std::size_t>(entry.bone)] = findBoneNode(character, entry.node);
    return nodes;
  }
  for (int id = 0; id < kHumanBoneCount; ++id)
    nodes[static_cast<std::size_t>(id)] =
        findDescendant(character, humanBoneName(static_cast<HumanBone>(id)));
  return nodes;
}

}  // namespace engine
