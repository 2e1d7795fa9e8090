/*
 * Tests Key's shortcut registry and its lookups through the current language table. The tests
 * cover key-code constants, lists of codes registered under a shortcut name, copying one name's
 * codes onto another, and remapping a code through the table entry named by its character. Key and
 * Language are used only through static calls, so their state lasts from test to test; the fixture
 * resets both before and after each test. A language must be loaded before Key::is or
 * Key::nameOfKey is called.
 */
#include <gtest/gtest.h>

#include "app/Joystick.h"
#include "app/Key.h"
#include "app/Language.h"
#include "platform/sys/Failure.h"

namespace {

class KeyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both are reset here so that codes or tables left by an earlier test cannot change this
        // test's answers.
        Key::resetState();
        Language::resetState();
    }
    void TearDown() override
    {
        Key::resetState();
        Language::resetState();
    }
    // Loads the text as the table of a single language, "en", which the lookups of Key then
    // consult; an empty text gives a table with no entries.
    static void useLanguage(const std::string& content) { Language::load({{"en", content}}); }
};

// Letters are the lowercase character codes and digits, numpad keys, function keys and arrows form
// unbroken runs, so code that steps from A to Z or from F1 to F15 by adding one depends on these
// values.
TEST_F(KeyTest, Constants_FollowTheirRuns)
{
    EXPECT_EQ(Key::A, 97);
    EXPECT_EQ(Key::Z, 122);
    EXPECT_EQ(Key::Z - Key::A, 25);
    EXPECT_EQ(Key::DIGIT_9 - Key::DIGIT_0, 9);
    EXPECT_EQ(Key::NUMPAD_0, 96);
    EXPECT_EQ(Key::NUMPAD_9, 105);
    EXPECT_EQ(Key::F1, 112);
    EXPECT_EQ(Key::F15, 126);
    EXPECT_EQ(Key::LEFT, 37);
    EXPECT_EQ(Key::DOWN, 40);
    EXPECT_EQ(Key::RIGHT_SQUARE_BRACKET, 221);
    EXPECT_EQ(Joystick::XBOX_A, 0);
    EXPECT_EQ(Joystick::XBOX_Y, 3);
}

// With a language but no registration, is answers false, and reset on a missing registry leaves
// shortcuts() an empty optional instead of creating one.
TEST_F(KeyTest, BeforeAnyRegistration_IsFalseAndResetCreatesNothing)
{
    useLanguage("");
    EXPECT_FALSE(Key::is("activate", 32));
    Key::reset("activate");
    EXPECT_FALSE(Key::shortcuts().has_value());
}

TEST_F(KeyTest, RegisterShortcuts_BuildsListsInOrder)
{
    // Registering the same code twice keeps both copies: the lists are not deduplicated.
    Key::registerShortcut("activate", 32);
    Key::registerShortcut("activate", 32);
    EXPECT_EQ(Key::shortcuts()->at("activate"), (std::vector<std::int32_t>{32, 32}));

    // reset empties the list of an existing name, so activate becomes {32, 13}, while reset of an
    // absent name such as skipIntro adds nothing.
    Key::reset("activate");
    Key::registerShortcut("activate", 32);
    Key::registerShortcut("activate", 13);
    Key::reset("skipIntro");
    EXPECT_FALSE(Key::shortcuts()->contains("skipIntro"));
    // registerShortcuts appends copies of activate's codes to skipIntro, and 27 is then added
    // after them: {32, 13} + {27}.
    Key::registerShortcuts("skipIntro", "activate");
    Key::registerShortcut("skipIntro", 27);
    EXPECT_EQ(Key::shortcuts()->at("skipIntro"), (std::vector<std::int32_t>{32, 13, 27}));

    // skipIntro holds copies: a later change of activate leaves it alone.
    Key::registerShortcut("activate", 9);
    EXPECT_EQ(Key::shortcuts()->at("skipIntro"), (std::vector<std::int32_t>{32, 13, 27}));
}

// With no registry yet, registerShortcuts creates an empty one and adds neither name.
TEST_F(KeyTest, RegisterShortcuts_WithoutRegistry_OnlyCreatesIt)
{
    Key::registerShortcuts("next", "right");
    ASSERT_TRUE(Key::shortcuts().has_value());
    EXPECT_TRUE(Key::shortcuts()->empty());
}

// The table has no entry named by a bound key's character, so is reduces to plain membership;
// Key::W is 119.
TEST_F(KeyTest, Is_WithoutRemapping_IsMembership)
{
    useLanguage("title=Masks\n");
    Key::registerShortcut("up", 38);
    Key::registerShortcut("up", Key::W);
    EXPECT_TRUE(Key::is("up", 38));
    EXPECT_TRUE(Key::is("up", 119));
    EXPECT_FALSE(Key::is("up", 40));
    EXPECT_FALSE(Key::is("down", 38));
}

TEST_F(KeyTest, Is_FollowsTheLanguageRemapping)
{
    struct Case
    {
        const char* table;
        std::int32_t asked;
        bool expected;
    };
    const Case cases[] = {
        {"a=113\n", 113, true},                          // a binding of 97 answers to 113...
        {"a=113\n", 97, false},                          // ...and no longer to 97
        {"a=0x71\n", 113, true},                         // hexadecimal text
        {"a= -4z\n", -4, true},                          // blanks and a sign, stops at the letter
        {"a=left\n", 0, true},                           // a text that is no number answers only to 0
        {"a=left\n", 97, false}, {"b=113\n", 97, true},  // another character's entry changes nothing
    };
    // Each case binds Key::A (97, the character a). A table entry "a" turns the text after '='
    // into the code that the binding answers to, and an entry for another character changes
    // nothing.
    for (const Case& c : cases) {
        // Key state is reset inside the loop so that each case holds one binding instead of adding
        // to the last case's list.
        Key::resetState();
        useLanguage(c.table);
        Key::registerShortcut("left", Key::A);
        EXPECT_EQ(Key::is("left", c.asked), c.expected) << c.table << " asked " << c.asked;
    }
}

TEST_F(KeyTest, NameOfKey_UsesTheLanguageOrTheCharacter)
{
    // The table key "&" is the character of code 38. Without an entry, nameOfKey returns the
    // character itself in uppercase, so 65 gives "A", and a code above 127 comes back as two UTF-8
    // bytes.
    useLanguage("&=Up arrow\n");
    EXPECT_EQ(Key::nameOfKey(38), "Up arrow");
    EXPECT_EQ(Key::nameOfKey(65), "A");
    EXPECT_EQ(Key::nameOfKey(0xE9), "\xC3\xA9");
}

// With no loaded language, both lookups throw pf::Failure, even for a registered code.
TEST_F(KeyTest, WithoutLanguage_LookupsFail)
{
    Key::registerShortcut("up", 38);
    EXPECT_THROW(Key::is("up", 38), pf::Failure);
    EXPECT_THROW(Key::nameOfKey(38), pf::Failure);
}

}  // namespace
