#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_interface/core/component.hpp"
#include "engine_interface/core/reflect.hpp"

namespace engine {
namespace {

// A family sharing fields through an unregistered base; each member lists
// the base's fields among its own, in its own order.
class SharedCore : public Component {
 public:
  int shared = 1;
  float rate = 2;
};

class FirstMember : public SharedCore {
 public:
  bool own = false;
  static void reflect(TypeBuilder<FirstMember>& t) {
    t.field("rate", &SharedCore::rate)
        .field("own", &FirstMember::own)
        .field("shared", &SharedCore::shared);
  }
};

class SecondMember : public SharedCore {
 public:
  static void reflect(TypeBuilder<SecondMember>& t) {
    t.field("shared", &SharedCore::shared).field("rate", &SharedCore::rate);
  }
};

// A holder with a second base, whose members lie at an offset from the start.
struct Padding {
  double pad[3] = {};
};
struct Flags {
  int flag = 0;
};
struct Holder : Padding, Flags {
  int mine = 0;
  static void reflect(TypeBuilder<Holder>& t) {
    t.field("mine", &Holder::mine).field("flag", &Flags::flag);
  }
};

std::vector<std::string> names(const HolderInfo& info) {
  std::vector<std::string> out;
  for (const FieldInfo& f : info.fields) out.push_back(f.name);
  return out;
}

TEST(BaseFieldsTest, EachTypeListsItsBasesFieldsInItsOwnOrderAndReachesThem) {
  EXPECT_EQ(names(typeOf<FirstMember>()), (std::vector<std::string>{"rate", "own", "shared"}));
  EXPECT_EQ(names(typeOf<SecondMember>()), (std::vector<std::string>{"shared", "rate"}));
  EXPECT_EQ(typeOf<FirstMember>().base, nullptr);  // the base is no registered type

  FirstMember first;
  Component& asComponent = first;
  EXPECT_EQ(typeOf<FirstMember>().find("shared")->in(&asComponent), &first.shared);
  EXPECT_EQ(typeOf<FirstMember>().find("rate")->in(&asComponent), &first.rate);

  Holder holder;
  EXPECT_EQ(holderInfo<Holder>().find("flag")->in(&holder), &holder.flag);
  EXPECT_EQ(holderInfo<Holder>().find("mine")->in(&holder), &holder.mine);
}

}  // namespace
}  // namespace engine
