/*
 * Checks that a scene planned straight from its characters by planPlainScene gives the same plan
 * as planScene over a parsed document, and that text the direct planner declines comes back as an
 * empty optional. PlanText turns a plan into a string for comparison; it needs the source text
 * too, because a plan may hold its fields as positions in that text. Further tests set the nesting
 * limit against quickParseJson, and carry one scene through readScene, addScene and loadScene to
 * see that components with equal fields still get separate values. The fixture registers the
 * component types in its constructor, before anything is planned.
 */
#include "engine_interface/files/scene_plan.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "engine_interface/core/json_quick_parse.hpp"
#include "engine_interface/core/json_text.hpp"
#include "engine_interface/files/scene_file.hpp"
#include "support/engine_fixture.hpp"
#include "support/scene_test_types.hpp"

namespace engine::testing {
namespace {

// Writes each float as the decimal value of its 32-bit pattern, so plans compare exactly and -0
// differs from 0: 1.0f gives "1065353216," and -0.0f gives "2147483648,".
std::string bits(std::initializer_list<float> floats) {
  std::string out;
  for (const float f : floats) out += std::to_string(std::bit_cast<std::uint32_t>(f)) + ",";
  return out;
}

// A plan as text, each fields object as the JSON it holds wherever the plan
// keeps it, so that plans of the two routes compare.
class PlanText {
 public:
  // The text must be the very one the plan was made from, since the offsets in fieldsText index
  // into it, and it must stay alive while fields are read, because only a view is kept.
  PlanText(const ScenePlan& plan, std::string_view text) : text_(text) {
    out_ = plan.file + " " + plan.name + "\n";
    for (const AssetPlan& a : plan.assets)
      out_ += "asset " + a.kind->name + " " + a.name + " " + a.pointer + " " + fields(a) + "\n";
    for (const NodePlan& n : plan.nodes) node(n, 0);
  }
  const std::string& str() const { return out_; }

 private:
  template <class Plan>
  std::string fields(const Plan& p) const {
    // Fields kept as a value are dumped as they are; fields kept as a range are cut from the text
    // and parsed first. Both then pass through dump(), so spacing in the source makes no
    // difference.
    if (!p.fieldsText) return p.fields.dump();
    return parseJson(text_.substr(p.fieldsText->from, p.fieldsText->size), "fields.json").dump();
  }
  void node(const NodePlan& n, int depth) {
    const Quat& r = n.rotation;
    // One leading space per level makes the tree's shape part of the string: a node moved to
    // another depth changes the text. The "-" for absent Euler angles keeps a rotation written as
    // a quaternion distinct from the same rotation written as angles.
    out_ += std::string(static_cast<std::size_t>(depth), ' ') + n.name + " " + n.tag +
            (n.active ? " on " : " off ") + bits({n.position.x, n.position.y, n.position.z}) + " " +
            bits({r.x, r.y, r.z, r.w}) + " " +
            (n.eulerAngles ? bits({n.eulerAngles->x, n.eulerAngles->y, n.eulerAngles->z}) : "-") +
            " " + bits({n.scale.x, n.scale.y, n.scale.z}) + "\n";
    for (const ComponentPlan& c : n.components)
      out_ += std::string(static_cast<std::size_t>(depth), ' ') + "- " + c.type->name +
              (c.enabled ? " on " : " off ") + c.pointer + " " + fields(c) + "\n";
    for (const NodePlan& child : n.children) node(child, depth + 1);
  }

  std::string_view text_;
  std::string out_;
};

class ScenePlanTest : public EngineFixture {
 protected:
  ScenePlanTest() { registerSceneTestTypes(); }

  // The file "s.json" and the name "s" have to match what the tests pass to planPlainScene,
  // because the first line of the string holds both the plan's file and its name.
  static std::string general(const std::string& text) {
    Json doc = parseJson(text, "s.json");
    return PlanText(planScene(doc, "s.json", "s", text), text).str();
  }
};

// Plain text is planned straight from the text, its fields left where they
// stand; the plan is the one the general parser's tree gives.
TEST_F(ScenePlanTest, PlainTextPlansAsTheGeneralTreeDoes) {
  // The label "]} {" would mislead a scan that counts brackets without skipping strings. Keys also
  // come in varying order (kind before name, enabled before type), numbers include an exponent and
  // -0, and the short scenes cover empty arrays, loose spacing and absent sections.
  const std::string scenes[] = {
      R"({
  "name": "Studio",
  "assets": [
    {"name": "Ease", "kind": "curve", "fields": {"keys": [{"time": 0, "value": 0.1}]}},
    {"kind": "curve", "name": "Flat"}
  ],
  "nodes": [
    {
      "name": "Character", "tag": "Player", "active": false,
      "position": [1, 2.5e-3, -0], "rotation": {"euler": [0, -90, 0]}, "scale": [2, 2, 2],
      "components": [
        {"type": "Recorder", "fields": {"label": "]} {", "curve": {"show": {"Hips": true}}}},
        {"enabled": false, "type": "Chatter"}
      ],
      "children": [{"name": "Hips", "rotation": [0, 0.6, 0, 0.8], "children": [
        {"name": "Spine", "components": [{"type": "Chatter", "fields": {}}]}]}]
    },
    {"name": "Helper", "components": [{"type": "VariantRecorder", "fields": {"extra": 7}}]}
  ]
})",
      " {\"nodes\":[ {\"children\" :[],\"name\":\"A\" , \"components\": [ ]} ] ,\"assets\":[]}\n",
      R"({"nodes": []})",
      "{}",
  };
  for (const std::string& text : scenes) {
    const std::optional<ScenePlan> plain = planPlainScene(text, "s.json", "s");
    ASSERT_TRUE(plain.has_value()) << text;
    EXPECT_EQ(PlanText(*plain, text).str(), general(text)) << text;
  }
}

// What the plain planner does not read goes to the general parser, valid or
// not: escapes and forms beyond the plain subset, build lists, and anything
// the plan refuses, whose errors come from the general route alone.
TEST_F(ScenePlanTest, TextOutsideThePlainSubsetOrRefusedIsLeftToTheGeneralRoute) {
  const std::string node = R"("name": "A", "components": [{"type": "Chatter"}])";
  // An escape, a number given as the string "NaN" and a name with non-ASCII bytes: each is a
  // loadable scene, so an empty optional here means "not read by this route", not "invalid".
  const std::string loads[] = {
      R"({"nodes": [{"name": "\u0041"}]})",
      R"({"nodes": [{"name": "A", "position": ["NaN", 0, 0]}]})",
      "{\"nodes\": [{\"name\": \"B\xc3\xa4r\"}]}",
  };
  for (const std::string& text : loads) {
    EXPECT_FALSE(planPlainScene(text, "s.json", "s").has_value()) << text;
    EXPECT_NO_THROW(readScene(text, "s.json")) << text;
  }
  // Some of these are well-formed JSON with wrong scene content, such as 1 for a boolean or two
  // assets named "E"; others are broken as JSON, such as an unclosed string or a second value
  // after the document. Either way the direct planner only declines, and the LoadError comes from
  // readScene.
  const std::string refused[] = {
      R"({"scenes": ["a.json"]})",
      R"({"nodes": [{"name": "A", "colour": 1}]})",
      R"({"nodes": [{"name": "A", "active": 1}]})",
      R"({"nodes": [{"name": "A", "name": "B"}]})",
      R"({"nodes": [{"tag": "A"}]})",
      R"({"nodes": [{"name": "A", "rotation": {"euler": [0, 0, 0], "w": 1}}]})",
      R"({"nodes": [{"name": "A", "rotation": {}}]})",
      R"({"nodes": [{"name": "A", "components": [{"enabled": true}]}]})",
      R"({"nodes": [{"name": "A", "components": [{"type": "Nobody"}]}]})",
      R"({"nodes": [{"name": "A", "components": [{"type": "Chatter", "fields": []}]}]})",
      R"({"nodes": [{"name": "A", "components": [{"type": "Chatter", "fields": {"text": "x}]}]})",
      R"({"assets": [{"name": "E", "kind": "curve"}, {"name": "E", "kind": "curve"}]})",
      R"({"assets": [{"name": "E", "kind": "sound"}]})",
      R"({"assets": [{"kind": "curve"}]})",
      "{\"nodes\": [{" + node + "}]} {}",
      "{\"nodes\": [{" + node + "}]",
  };
  for (const std::string& text : refused) {
    EXPECT_FALSE(planPlainScene(text, "s.json", "s").has_value()) << text;
    EXPECT_THROW(readScene(text, "s.json"), LoadError) << text;
  }
}

// Nodes, their arrays and the brackets of their fields nest within the quick
// reader's limit, exactly where it reads the same text whole.
TEST_F(ScenePlanTest, PlainTextNestsWithinTheQuickReadersLimit) {
  // Each level opens an object and an array, so with the outer pair and the innermost object the
  // nesting is 2 * depth + 3: 53 at depth 25 and 67 at depth 32. A position array adds one, which
  // fills in the even counts; the component with its fields and arrays(3) adds six.
  const auto nestedNodes = [](int depth, const std::string& innermost) {
    std::string text = R"({"nodes": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    text += "{" + innermost + "}";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
  };
  const auto arrays = [](int n) { return std::string(n, '[') + std::string(n, ']'); };
  for (int depth = 25; depth <= 32; ++depth) {
    for (const std::string& innermost :
         {std::string(R"("name": "Last")"), std::string(R"("name": "Last", "position": [0, 0, 0])"),
          R"("name": "Last", "components": [{"type": "Chatter", "fields": {"x": )" + arrays(3) +
              "}}]"}) {
      const std::string text = nestedNodes(depth, innermost);
      // Only acceptance is compared, not the plans. The expected answer comes from the quick
      // reader itself, so no limit is written here.
      EXPECT_EQ(planPlainScene(text, "s.json", "s").has_value(), quickParseJson(text).has_value())
          << depth << ": " << innermost;
    }
  }
}

// Components of one type whose fields have the same text share what the check
// kept; each still gets its own copy, with its references resolved again.
TEST_F(ScenePlanTest, ComponentsOfOneTypeWithTheSameFieldsTextShareOneEntry) {
  // The same characters are reused in three components, because sharing goes by type and fields
  // text together.
  const std::string same = R"({"size": [5, 6], "target": "B"})";
  const std::string text = R"({"nodes": [{"name": "A", "components": [)"
                           R"({"type": "Recorder", "fields": )" +
                           same + R"(}, {"type": "VariantRecorder", "fields": )" + same +
                           R"(}]}, {"name": "B", "components": [{"type": "Recorder", "fields": )" +
                           same + R"(}, {"type": "Recorder", "fields": {"size": [5, 7]}}]}]})";
  const std::optional<ScenePlan> plan = planPlainScene(text, "s.json", "s");
  ASSERT_TRUE(plan.has_value());
  const auto entry = [&](std::size_t node, std::size_t component) {
    return plan->nodes[node].components[component].fieldsText->loaded;
  };
  // Four components make three distinct pairs: Recorder with the shared text, VariantRecorder with
  // the shared text, and Recorder with size [5, 7].
  EXPECT_EQ(plan->loaded.size(), 3u);
  EXPECT_EQ(entry(0, 0), entry(1, 0));
  EXPECT_NE(entry(0, 0), entry(0, 1));
  EXPECT_NE(entry(0, 0), entry(1, 1));

  engine.addScene(readScene(text, "s.json"));
  engine.loadScene(0);
  Recorder& first = *scene().find("A")->getComponent<Recorder>();
  // Alters the live component before the scene loads again. If this write reached the shared
  // entry, the loop below would find (0, 0) instead of (5, 6).
  first.size = Vec2(0, 0);
  engine.loadScene(0);
  step();
  for (const char* path : {"A", "B"}) {
    // On B this finds the first of its two Recorders, the one with size [5, 6]. The target is
    // compared by address with the B found now, so a reference left over from the earlier load
    // would not pass.
    const Recorder& r = *scene().find(path)->getComponent<Recorder>();
    EXPECT_EQ(r.size, Vec2(5, 6)) << path;
    EXPECT_EQ(r.target.get(), scene().find("B")) << path;
  }
}

}  // namespace
}  // namespace engine::testing
