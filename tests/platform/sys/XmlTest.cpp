/*
 * Tests the Xml reader. parse builds a document node whose children are the top-level nodes;
 * elements, firstElement and elementsNamed walk element children, while firstChild and kind see
 * text, CDATA and comment nodes too. innerText joins text and CDATA from all descendants and skips
 * comments. Handles taken from a document stay usable after the document handle is destroyed, and
 * malformed input throws pf::Failure with an "Xml: " prefix, an offset and the parser's own
 * description. parseElements yields the same elements, attributes and failures, but drops text
 * nodes made only of whitespace between tags.
 */
#include "platform/sys/Xml.h"
#include "platform/sys/Failure.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using pf::sys::Xml;

namespace {

// Collects the element names in order, so a whole list of children can be compared in one
// expectation.
std::vector<std::string> names(const std::vector<Xml>& elements)
{
    std::vector<std::string> result;
    for (const Xml& element : elements)
        result.push_back(element.name());
    return result;
}

}  // namespace

TEST(Xml, ReadsAPropertyList)
{
    // The XML declaration and DOCTYPE lines must not count as elements, so the document holds
    // exactly one element, plist.
    const Xml document = Xml::parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>angle</key>
	<real>90</real>
	<key>name</key>
	<string>fire &amp; ice</string>
</dict>
</plist>)");
    EXPECT_TRUE(document.isDocument());
    ASSERT_EQ(document.elements().size(), 1u);
    // firstElement returns an optional; dereferencing is sound here because the size check above
    // has already passed.
    const Xml plist = *document.firstElement();
    EXPECT_FALSE(plist.isDocument());
    EXPECT_EQ(plist.name(), "plist");
    EXPECT_EQ(plist.attribute("version"), "1.0");
    // A missing attribute yields nullopt, which is kept apart from an empty value in a later test.
    EXPECT_EQ(plist.attribute("missing"), std::nullopt);
    const Xml dict = *plist.firstElement();
    EXPECT_EQ(names(dict.elements()), (std::vector<std::string>{"key", "real", "key", "string"}));
    // Entities are decoded in innerText, so &amp; reads as a single ampersand.
    EXPECT_EQ(dict.elements()[3].innerText(), "fire & ice");
    // elementsNamed filters by name and keeps document order, so index 1 is the second key, whose
    // text is "name".
    EXPECT_EQ(names(dict.elementsNamed("key")), (std::vector<std::string>{"key", "key"}));
    EXPECT_EQ(dict.elementsNamed("key")[1].innerText(), "name");
}

TEST(Xml, ReadsFragmentsWithSeveralTopElementsAndLeadingText)
{
    // Text before, between and after top-level elements is allowed, and the document node holds
    // all of it.
    const Xml document = Xml::parse("some text <a x='1'/>\n<b>inner</b> tail <c/>");
    EXPECT_EQ(names(document.elements()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(document.elements()[1].innerText(), "inner");
    EXPECT_EQ(document.elements()[0].attribute("x"), "1");
    // The document's innerText joins the loose text with the text inside b, in order, and keeps
    // the newline and spaces: "some text " then "\n", then "inner", then " tail ".
    EXPECT_EQ(document.innerText(), "some text \ninner tail ");

    // Input without any tags parses, and it has no elements at all.
    const Xml textOnly = Xml::parse("just words");
    EXPECT_TRUE(textOnly.elements().empty());
    EXPECT_FALSE(textOnly.firstElement().has_value());
    EXPECT_TRUE(Xml::parse("").elements().empty());
}

TEST(Xml, InnerTextJoinsNestedTextAndCdataAndKeepsBlanks)
{
    const Xml level = *Xml::parse("<level> a<b>b</b><![CDATA[<c>]]><!-- no --> </level>").firstElement();
    // Text, element text and CDATA are joined in order and the comment is left out, giving " a"
    // then "b" then "<c>" then " ".
    EXPECT_EQ(level.innerText(), " ab<c> ");
    // A text node made only of whitespace is kept by parse.
    EXPECT_EQ(Xml::parse("<s> </s>").firstElement()->innerText(), " ");
}

TEST(Xml, FirstChildIsANodeOfAnyKind)
{
    // Each row gives the markup, the kind its first child must have, that child's value and its
    // name; only elements have a name, and only non-elements have a value.
    const struct
    {
        std::string text;
        Xml::Kind kind;
        std::string value;
        std::string name;
    } cases[] = {
        {"<level>SS<!--x-->NN</level>", Xml::Kind::Text, "SS", ""},
        {"<level>\n  SS-NN\n</level>", Xml::Kind::Text, "\n  SS-NN\n", ""},
        {"<level>a &amp; b<b/></level>", Xml::Kind::Text, "a & b", ""},
        {"<level><![CDATA[<c>]]>SS</level>", Xml::Kind::CData, "<c>", ""},
        {"<level><!-- note -->SS</level>", Xml::Kind::Comment, " note ", ""},
        {"<level><b>SS</b>NN</level>", Xml::Kind::Element, "", "b"},
    };
    for (const auto& c : cases) {
        // firstChild looks at any node kind, unlike firstElement; a comment or CDATA node placed
        // before an element counts as the first child.
        const std::optional<Xml> first = Xml::parse(c.text).firstElement()->firstChild();
        ASSERT_TRUE(first.has_value()) << c.text;
        EXPECT_EQ(first->kind(), c.kind) << c.text;
        EXPECT_EQ(first->value(), c.value) << c.text;
        EXPECT_EQ(first->name(), c.name) << c.text;
        EXPECT_FALSE(first->isDocument()) << c.text;
    }
    // Both a self-closing element and an empty element pair have no child node at all.
    EXPECT_FALSE(Xml::parse("<level/>").firstElement()->firstChild().has_value());
    EXPECT_FALSE(Xml::parse("<level></level>").firstElement()->firstChild().has_value());
}

TEST(Xml, KindsOfTheDocumentAndItsElements)
{
    // A comment before the first element is the document's first child, yet it is neither an
    // element nor part of the document's text.
    const Xml document = Xml::parse("<!-- top --><a>t</a>");
    EXPECT_EQ(document.kind(), Xml::Kind::Document);
    EXPECT_EQ(document.value(), "");
    EXPECT_EQ(document.firstChild()->kind(), Xml::Kind::Comment);
    const Xml a = *document.firstElement();
    EXPECT_EQ(a.kind(), Xml::Kind::Element);
    EXPECT_EQ(a.value(), "");
    // A comment is a node of its own but never part of the text or the elements.
    EXPECT_EQ(names(document.elements()), std::vector<std::string>{"a"});
    EXPECT_EQ(document.innerText(), "t");
    // A comment node's innerText is empty even though its value holds the comment's text.
    EXPECT_EQ(document.firstChild()->innerText(), "");
}

TEST(Xml, ChildNodeOutlivesItsDocumentHandle)
{
    // The optional is declared outside the block so the child outlives the document handle created
    // inside it.
    std::optional<Xml> text;
    {
        const Xml document = Xml::parse("<data>SGVsbG8=</data>");
        text = document.firstElement()->firstChild();
    }
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->value(), "SGVsbG8=");
    EXPECT_EQ(text->innerText(), "SGVsbG8=");
}

TEST(Xml, AttributesInDocumentOrderAndEmptyValuesAreNotNull)
{
    // attributes returns every name and value pair in the order written, and an empty value stays
    // an empty string.
    const Xml frame = *Xml::parse(R"(<SubTexture name="mask_1" x="0" y="12" empty=""/>)").firstElement();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"name", "mask_1"}, {"x", "0"}, {"y", "12"}, {"empty", ""}};
    EXPECT_EQ(frame.attributes(), expected);
    EXPECT_EQ(frame.attribute("empty"), "");
}

TEST(Xml, ElementsOutliveTheirDocumentHandle)
{
    // The vector of element handles is filled inside the block and read after the document handle
    // has gone out of scope.
    std::vector<Xml> kept;
    {
        const Xml document = Xml::parse("<root><child name='kept'/></root>");
        kept = document.firstElement()->elements();
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].attribute("name"), "kept");
}

TEST(Xml, MalformedTextThrowsWithTheParsersDescription)
{
    const struct
    {
        std::string text;
        std::string description;
    } cases[] = {
        {"<a><b></a>", "Start-end tags mismatch"},
        {"<a>", "Start-end tags mismatch"},
        {"<a x=1/>", "Error parsing element attribute"},
        {"</a>", "Start-end tags mismatch"},
    };
    for (const auto& c : cases) {
        try {
            Xml::parse(c.text);
            ADD_FAILURE() << c.text << ": no failure";
        } catch (const pf::Failure& failure) {
            // rfind with a start position of 0 checks that the text begins with "Xml: ".
            EXPECT_EQ(failure.text().rfind("Xml: ", 0), 0u) << failure.text();
            EXPECT_NE(failure.text().find("at offset"), std::string::npos) << failure.text();
            EXPECT_NE(failure.text().find(c.description), std::string::npos) << c.text << " -> " << failure.text();
        }
    }
}

// The lean parse reads the same elements and attributes, and fails with the same words at
// the same offset; only the text nodes of whitespace alone between tags are gone.
TEST(Xml, ParsingForElementsKeepsElementsAttributesAndFailures)
{
    // The text holds a declaration, whitespace between tags, a self-closing element, an element
    // with text and a comment, so both parses meet every kind of node.
    const std::string text = "<?xml version=\"1.0\"?>\n<font>\n  <char id=\"65\" x='3'/>\n  <char id=\"66\">b</char>\n"
                             "  <!-- note -->\n</font>\n";
    const Xml full = *Xml::parse(text).firstElement();
    const Xml lean = *Xml::parseElements(text).firstElement();
    EXPECT_EQ(names(lean.elements()), names(full.elements()));
    for (std::size_t i = 0; i < full.elements().size(); ++i) {
        EXPECT_EQ(lean.elements()[i].attributes(), full.elements()[i].attributes());
        EXPECT_EQ(lean.elements()[i].innerText(), full.elements()[i].innerText());
    }
    // With parse the first child of font is the whitespace text node before the first char
    // element; parseElements has dropped that node, so its first child is the element itself.
    EXPECT_EQ(full.firstChild()->kind(), Xml::Kind::Text);
    EXPECT_EQ(lean.firstChild()->kind(), Xml::Kind::Element);
    // The full parse keeps every whitespace run between tags, while the lean parse keeps only "b".
    EXPECT_EQ(full.innerText(), "\n  \n  b\n  \n");
    EXPECT_EQ(lean.innerText(), "b");

    // The last case places the error on a later line, to check that both parsers report the same
    // offset as well as the same words.
    for (const std::string bad : {"<a><b></a>", "<a>", "<a x=1/>", "</a>", "<a>\n  <b x=\"1\" y/>\n</a>"}) {
        std::string fullFailure;
        std::string leanFailure;
        try {
            Xml::parse(bad);
        } catch (const pf::Failure& failure) {
            fullFailure = failure.text();
        }
        try {
            Xml::parseElements(bad);
        } catch (const pf::Failure& failure) {
            leanFailure = failure.text();
        }
        // An empty string here means parseElements did not throw, which would also make the
        // comparison below meaningless.
        EXPECT_FALSE(leanFailure.empty()) << bad;
        EXPECT_EQ(leanFailure, fullFailure) << bad;
    }
}
