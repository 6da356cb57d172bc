// Buttons, sliders, dropdowns and images, from code and from input.
#include "engine_interface/ui/widgets.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine_interface/core/engine.hpp"
#include "support/engine_fixture.hpp"

namespace engine {
namespace {

// Records every bound call it receives.
class WidgetListener : public Component {
 public:
  // A binding finds its method by these registered strings, so a method left out here would be
  // reported like the unknown name "missing" in the button test.
  static void reflect(TypeBuilder<WidgetListener>& t) {
    t.method("ping", &WidgetListener::ping)
        .method("takeFloat", &WidgetListener::takeFloat)
        .method("takeInt", &WidgetListener::takeInt)
        .method("takeText", &WidgetListener::takeText)
        .method("fail", &WidgetListener::fail);
  }
  std::vector<std::string> calls;
  void ping() { calls.push_back("ping"); }
  void takeFloat(float v) { calls.push_back("float " + formatFloat(v)); }
  void takeInt(int v) { calls.push_back("int " + formatInt(v)); }
  void takeText(const std::string& v) { calls.push_back("text " + v); }
  // Adds nothing to calls, so a run of this method shows only as a fault in the error log.
  void fail() { raiseFault("bound method failed"); }
};

class WidgetsTest : public testing::EngineFixture {
 protected:
  WidgetsTest() {
    // The lambda stores raw pointers to the components in the fixture's members. Play sits under
    // UI, which is why the button's warnings give its path as "UI/Play".
    startScene([this](Scene& s) {
      listener = &s.createNode("Listener").addComponent<WidgetListener>();
      Node& ui = s.createNode("UI");
      button = &s.createNode("Play", &ui).addComponent<Button>();
      slider = &s.createNode("Speed", &ui).addComponent<Slider>();
      dropdown = &s.createNode("Camera", &ui).addComponent<Dropdown>();
    });
  }
  // The argument fields keep their defaults; a test that needs one sets it on the returned copy
  // before storing it in onClick.
  MethodBinding bind(std::string method) {
    MethodBinding b;
    b.target = listener;
    b.method = std::move(method);
    return b;
  }
  ChangeBinding onChange(std::string method) {
    ChangeBinding b;
    b.target = listener;
    b.method = std::move(method);
    return b;
  }
  // Hands over the recorded calls and leaves an empty list behind, so each expectation sees only
  // what arrived since the previous takeCalls.
  std::vector<std::string> takeCalls() { return std::exchange(listener->calls, {}); }

  WidgetListener* listener = nullptr;
  Button* button = nullptr;
  Slider* slider = nullptr;
  Dropdown* dropdown = nullptr;
};

TEST_F(WidgetsTest, ButtonCallsItsBindingsInOrderEachWithTheArgumentItsMethodTakes) {
  MethodBinding withFloat = bind("takeFloat");
  withFloat.floatArgument = 0.5f;
  // A decoy: takeFloat takes a float, so the expected call is "float 0.5" and the 9 appears
  // nowhere.
  withFloat.intArgument = 9;
  MethodBinding withInt = bind("takeInt");
  withInt.intArgument = 7;
  MethodBinding withText = bind("takeText");
  withText.stringArgument = "NEXT";
  // Positions count from zero and match the indices in the warnings: 1 names an unknown method, 3
  // has no target, and 4 faults. None of the three stops the bindings after it, so the last ping
  // still arrives.
  button->onClick = {bind("ping"), bind("missing"), withFloat, MethodBinding{},
                     bind("fail"), withInt,         withText,  bind("ping")};
  button->click();
  EXPECT_EQ(takeCalls(),
            (std::vector<std::string>{"ping", "float 0.5", "int 7", "text NEXT", "ping"}));
  EXPECT_EQ(logs.lines(LogLevel::Warning),
            (std::vector<std::string>{
                "Button on \"UI/Play\": onClick[1]: WidgetListener has no public method 'missing'",
                "Button on \"UI/Play\": onClick[3] has no target"}));
  EXPECT_EQ(logs.lines(LogLevel::Error),
            (std::vector<std::string>{
                "Fault in WidgetListener.fail on \"Listener\": bound method failed"}));
}

TEST_F(WidgetsTest, SliderKeepsItsValueInRangeAndReportsEveryChange) {
  struct Case {
    const char* name;
    float min, max;
    bool whole;
    float set;
    float expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The whole-number rows fit clamping, rounding half to even, then clamping again. With a maximum
  // of 10.5, 10.6 is first cut to 10.5 and then rounds to 10; rounding first would give 11 and end
  // at 10.5. In the range 0.2 to 0.8, 0.6 rounds to 1 and is cut back to 0.8. With the bounds
  // swapped, 5 and 2 still span 2 to 5.
  const std::vector<Case> cases{
      {"inside", 0, 10, false, 2.5f, 2.5f},
      {"above", 0, 10, false, 12, 10},
      {"below", 0, 10, false, -3, 0},
      {"infinite", 0, 10, false, inf, 10},
      {"NaN is the lower bound", 2, 10, false, nan, 2},
      {"whole numbers round", 0, 100, true, 56.5f, 56},
      {"whole numbers round halves to even", 0, 100, true, 57.5f, 58},
      {"rounding stays in range", 0, 10.5f, true, 10.6f, 10},
      {"no whole number in range", 0.2f, 0.8f, true, 0.6f, 0.8f},
      {"maximum below minimum keeps between them", 5, 2, false, 3, 3},
      {"maximum below minimum, above both", 5, 2, false, 7, 5},
      {"maximum below minimum, below both", 5, 2, false, 1, 2},
  };
  slider->onValueChanged = {onChange("takeFloat")};
  for (const Case& c : cases) {
    // Each row gets a fresh slider, so no value or bound carries over. The range and the rounding
    // mode are set before the value, because setValue works with the limits in force at that
    // moment.
    Slider& s = scene().createNode(c.name).addComponent<Slider>();
    s.setMinValue(c.min);
    s.setMaxValue(c.max);
    s.setWholeNumbers(c.whole);
    s.setValue(c.set);
    EXPECT_FLOAT_EQ(s.value(), c.expected) << c.name;
  }

  slider->setMaxValue(10);
  slider->setValue(4);
  // Setting the same value again is no change and calls nothing. The 20 after it is reported as
  // 10, the value kept rather than the value asked for.
  slider->setValue(4);
  slider->setValue(20);
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"float 4", "float 10"}));
  // Lowering the maximum drags the value from 10 to 6 and counts as a change. Widening the range
  // afterwards neither brings the old value back nor calls the binding, so "float 6" is the only
  // entry.
  slider->setMaxValue(6);
  EXPECT_FLOAT_EQ(slider->value(), 6);
  slider->setMaxValue(8);
  slider->setMinValue(-1);
  EXPECT_FLOAT_EQ(slider->value(), 6);
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"float 6"}));
}

TEST_F(WidgetsTest, DropdownClampsItsIndexAndPassesItToItsBindings) {
  dropdown->options = {"Front", "Side", "Top"};
  // Two bindings show that each change runs the whole list in order: an index, then a ping.
  dropdown->onValueChanged = {onChange("takeInt"), onChange("ping")};
  dropdown->setValue(1);
  dropdown->setValue(1);
  // With three options the last index is 2, so 5 becomes 2 and -2 becomes 0. The repeated 1 before
  // them adds no call.
  dropdown->setValue(5);
  dropdown->setValue(-2);
  EXPECT_EQ(takeCalls(),
            (std::vector<std::string>{"int 1", "ping", "int 2", "ping", "int 0", "ping"}));
  // With no options there is no valid index at all; the value stays 0 instead of becoming -1.
  dropdown->options = {};
  EXPECT_EQ(dropdown->value(), 0);
}

TEST_F(WidgetsTest, ImageFillAmountStaysInTheUnitRange) {
  Image& image = scene().createNode("Fill").addComponent<Image>();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Either infinity gives 0, as NaN does, while a finite 2 is cut to 1. This differs from the
  // slider, where positive infinity lands on the upper bound.
  for (auto [set, expected] : std::vector<std::pair<float, float>>{
           {0.25f, 0.25f}, {-1, 0}, {2, 1}, {nan, 0}, {inf, 0}, {-inf, 0}, {1, 1}}) {
    image.setFillAmount(set);
    EXPECT_FLOAT_EQ(image.fillAmount(), expected) << set;
  }
}

TEST_F(WidgetsTest, InputReachesOnlyLiveWidgetsInTheNextWidgetPhase) {
  button->onClick = {bind("ping")};
  slider->setMaxValue(10);
  slider->onValueChanged = {onChange("takeFloat")};
  dropdown->options = {"a", "b"};
  dropdown->onValueChanged = {onChange("takeInt")};

  queueInputClick(*button);
  queueInputValue(*slider, 3);
  queueInputValue(*dropdown, 1);
  // Queueing alone calls nothing; the bindings run in the step that follows, in the order the
  // input was queued.
  EXPECT_TRUE(takeCalls().empty());
  step();
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"ping", "float 3", "int 1"}));

  scene().find("UI")->setActive(false);
  // Play itself is still active here, but its parent is not, which is enough to drop the click. UI
  // is switched on again only after the step, so the final empty list also shows that the click
  // was not held back for later.
  queueInputClick(*button);
  step();
  scene().find("UI")->setActive(true);
  button->setEnabled(false);
  queueInputClick(*button);
  // The dropdown is live when this is queued and inactive when the step runs. Its value staying 1
  // shows that the state at delivery decides, not the state at queueing.
  queueInputValue(*dropdown, 0);
  dropdown->node().setActive(false);  // between the queueing and the frame
  step();
  EXPECT_TRUE(takeCalls().empty());
  EXPECT_EQ(dropdown->value(), 1);

  // Code still uses a switched-off widget.
  button->click();
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"ping"}));
}

}  // namespace
}  // namespace engine
