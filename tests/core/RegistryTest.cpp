/*
 * Checks how components are created, given field values and called by name through the registry,
 * and which addresses may be opened. Lamp is the component under test: it is registered with its
 * fields and handlers under a string name, and the tests then reach it through that name.
 * Destroyed objects and components leave in a later World::Frame, so tests run one before checking
 * that calls no longer arrive.
 */
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

namespace qh {
namespace {

struct Lamp : Component {
    bool lit = false;
    int level = 0;
    float brightness = 0.5f;
    std::string label;
    // Counts the toggles, since two of them would leave the lamp's lit state unchanged.
    int calls = 0;
    void Toggle() {
        lit = !lit;
        ++calls;
    }
    void SetLevel(int l) { level = l; }
};

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before each test of the fixture, so registering the same name again must work.
        Registry::Register<Lamp>("Lamp")
            .Field("lit", &Lamp::lit)
            .Field("level", &Lamp::level)
            .Field("brightness", &Lamp::brightness)
            .Field("label", &Lamp::label)
            .Handler("Toggle", &Lamp::Toggle)
            .Handler("SetLevel", &Lamp::SetLevel);
    }
    World world;
};

TEST_F(RegistryTest, CreatesByNameAndSetsFieldsFromLooseValues) {
    GameObject* o = world.CreateObject("lamp");
    auto* lamp = static_cast<Lamp*>(Registry::Add(*o, "Lamp"));
    ASSERT_NE(lamp, nullptr);
    EXPECT_STREQ(lamp->typeName(), "Lamp");
    const TypeInfo* t = Registry::Find("Lamp");
    // Values are converted to the field's type: the text "7" becomes the integer 7, the integer 2
    // becomes 2.0f and the integer 1 becomes true.
    t->FindField("level")->set(*lamp, Value(std::string("7")));
    t->FindField("brightness")->set(*lamp, Value(2));
    t->FindField("lit")->set(*lamp, Value(1));
    t->FindField("label")->set(*lamp, Value(std::string("hall")));
    EXPECT_EQ(lamp->level, 7);
    EXPECT_FLOAT_EQ(lamp->brightness, 2.0f);
    EXPECT_TRUE(lamp->lit);
    EXPECT_EQ(lamp->label, "hall");
    EXPECT_EQ(Registry::Add(*o, "NoSuchType"), nullptr);
}

TEST_F(RegistryTest, CallReachesTheFirstActiveComponentAndExplainsFailures) {
    // Created before the active lamp, so a call has to skip it to reach the other.
    GameObject* off = world.CreateObject("off");
    auto* hidden = off->AddComponent<Lamp>();
    off->SetActive(false);
    auto* shown = world.CreateObject("on")->AddComponent<Lamp>();

    std::string error;
    EXPECT_TRUE(Registry::Call(world, "Lamp.Toggle", {}, &error)) << error;
    EXPECT_TRUE(Registry::Call(world, "Lamp.SetLevel", {Value(3)}, &error)) << error;
    EXPECT_EQ(shown->calls, 1);
    EXPECT_EQ(shown->level, 3);
    EXPECT_EQ(hidden->calls, 0) << "inactive objects are skipped";

    // A name without a method, an unknown type and an unknown handler; the error is cleared each
    // time so that every failure must write its own.
    for (const char* bad : {"Lamp", "Nope.Toggle", "Lamp.Explode"}) {
        error.clear();
        EXPECT_FALSE(Registry::Call(world, bad, {}, &error));
        EXPECT_FALSE(error.empty()) << bad;
    }
    world.Destroy(&shown->gameObject());
    world.Frame(1.0f / 60);
    // The inactive lamp still exists, but it does not count as a target.
    EXPECT_FALSE(Registry::Call(world, "Lamp.Toggle", {}, &error));
}

TEST_F(RegistryTest, ABoundHandlerDoesNothingOnceItsObjectIsGone) {
    auto* lamp = world.CreateObject("lamp")->AddComponent<Lamp>();
    auto click = Registry::Bind(*lamp, "Toggle");
    ASSERT_TRUE(click);
    click();
    EXPECT_EQ(lamp->calls, 1);
    world.Destroy(&lamp->gameObject());
    world.Frame(1.0f / 60);
    click();  // must not touch freed memory
    // An unknown handler name gives an empty function, so callers can test the result before
    // calling it.
    EXPECT_FALSE(Registry::Bind(*world.CreateObject("x")->AddComponent<Lamp>(), "Nope"));
}

TEST(OpenUrlTest, OnlyPlainHttpAndHttpsAddressesAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    };
    // The scheme may be in upper case, but something must follow it. A space, a newline or a
    // character before the scheme makes the address fail.
    const Case cases[] = {
        {"https://example.org/game", true}, {"HTTP://example.org", true},   {"https://", false},
        {"file:///etc/passwd", false},      {"javascript:alert(1)", false}, {"https://a.org/x y", false},
        {"https://a.org/\n--help", false},  {"-https://a.org", false},      {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Application::IsOpenableUrl(c.url), c.ok) << c.url;
}

}  // namespace
}  // namespace qh

namespace qh {
namespace {

TEST(RegistryBindTest, AHandlerWhoseComponentWasRemovedIsNotCalled) {
    // This test does not use the fixture, so it registers the handler it needs itself.
    Registry::Register<Lamp>("Lamp").Handler("Toggle", &Lamp::Toggle);
    World world;
    GameObject* o = world.CreateObject("lamp");
    auto* lamp = o->AddComponent<Lamp>();
    auto click = Registry::Bind(*lamp, "Toggle");
    // Only the component is destroyed and its object lives on, so a check that the object still
    // exists would not be enough to stop the call.
    world.Destroy(lamp);
    world.Frame(1.0f / 60);
    click();  // must not reach the freed component (ASan would tell)
    EXPECT_EQ(o->GetComponent<Lamp>(), nullptr);
}

}  // namespace
}  // namespace qh
