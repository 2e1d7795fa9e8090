/*
 * Wraps a pugixml tree as Xml handles, each pairing a raw node pointer with a shared Document that
 * owns the tree and, for in-place parsing, the text it points into. Every handle made from another
 * copies its document_, so the nodes stay valid while any handle lives. The two parse functions
 * differ only in whether the input is copied and whether whitespace-only text nodes are kept.
 */
#include "platform/sys/Xml.h"

#include "platform/sys/Failure.h"

#include <pugixml.hpp>

namespace pf::sys {

struct Xml::Document
{
    // The text of a document parsed in place: its names and values point into it.
    std::string text;
    // Declared after text so it is destroyed first, while the buffer its nodes point into still
    // exists.
    pugi::xml_document tree;
};

namespace {

// Appends text and CDATA in document order, descending into elements; comments are skipped.
void collectText(const pugi::xml_node& node, std::string& text)
{
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
        else if (child.type() == pugi::node_element)
            collectText(child, text);
    }
}

}  // namespace

Xml::Xml(std::shared_ptr<const Document> document, pugi::xml_node_struct* node)
    : document_(std::move(document)), node_(node)
{}

namespace {

// parse_fragment allows several top-level nodes, and parse_comments keeps comments, which kind()
// reports as Comment.
constexpr unsigned kOptions = pugi::parse_default | pugi::parse_fragment | pugi::parse_comments;

void check(const pugi::xml_parse_result& result)
{
    if (!result)
        throw Failure("Xml: " + std::string(result.description()) + " at offset " + std::to_string(result.offset));
}

}  // namespace

Xml Xml::parse(std::string_view text)
{
    auto document = std::make_shared<Document>();
    // load_buffer copies the text, so the view need not outlive the call; parse_ws_pcdata keeps
    // whitespace-only text nodes.
    check(document->tree.load_buffer(text.data(), text.size(), kOptions | pugi::parse_ws_pcdata, pugi::encoding_utf8));
    pugi::xml_node_struct* root = document->tree.internal_object();
    return Xml(std::move(document), root);
}

Xml Xml::parseElements(std::string text)
{
    auto document = std::make_shared<Document>();
    document->text = std::move(text);
    // Parsed inside document->text, which the Document keeps as long as the tree.
    check(document->tree.load_buffer_inplace(document->text.data(), document->text.size(), kOptions,
                                             pugi::encoding_utf8));
    // The handle starts at the document node itself, not at its first element.
    pugi::xml_node_struct* root = document->tree.internal_object();
    return Xml(std::move(document), root);
}

Xml::Kind Xml::kind() const
{
    switch (pugi::xml_node(node_).type()) {
    case pugi::node_document: return Kind::Document;
    case pugi::node_element: return Kind::Element;
    case pugi::node_pcdata: return Kind::Text;
    case pugi::node_cdata: return Kind::CData;
    case pugi::node_comment: return Kind::Comment;
    default: break;
    }
    // The parse options keep no other kind of node.
    throw Failure("Xml: unexpected node type");
}

bool Xml::isDocument() const
{
    return kind() == Kind::Document;
}

std::string Xml::name() const
{
    return pugi::xml_node(node_).name();
}

std::string Xml::value() const
{
    return pugi::xml_node(node_).value();
}

NullableText Xml::attribute(const std::string& name) const
{
    const pugi::xml_attribute found = pugi::xml_node(node_).attribute(name.c_str());
    // pugixml gives an empty attribute handle, which tests false, when the name is absent.
    if (!found)
        return std::nullopt;
    return std::string(found.value());
}

std::vector<std::pair<std::string, std::string>> Xml::attributes() const
{
    std::vector<std::pair<std::string, std::string>> all;
    for (const pugi::xml_attribute& attribute : pugi::xml_node(node_).attributes())
        all.emplace_back(attribute.name(), attribute.value());
    return all;
}

std::vector<Xml> Xml::elements() const
{
    std::vector<Xml> found;
    for (const pugi::xml_node& child : pugi::xml_node(node_).children()) {
        if (child.type() == pugi::node_element)
            found.push_back(Xml(document_, child.internal_object()));
    }
    return found;
}

std::vector<Xml> Xml::elementsNamed(const std::string& name) const
{
    std::vector<Xml> found;
    for (const pugi::xml_node& child : pugi::xml_node(node_).children(name.c_str())) {
        // children(name) matches by name only, so the type test keeps just elements.
        if (child.type() == pugi::node_element)
            found.push_back(Xml(document_, child.internal_object()));
    }
    return found;
}

std::optional<Xml> Xml::firstElement() const
{
    for (const pugi::xml_node& child : pugi::xml_node(node_).children()) {
        if (child.type() == pugi::node_element)
            return Xml(document_, child.internal_object());
    }
    return std::nullopt;
}

std::optional<Xml> Xml::firstChild() const
{
    const pugi::xml_node child = pugi::xml_node(node_).first_child();
    if (!child)
        return std::nullopt;
    return Xml(document_, child.internal_object());
}

std::string Xml::innerText() const
{
    const pugi::xml_node node(node_);
    // A text or CDATA node has no children, so its own value is the whole text.
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
        return node.value();
    std::string text;
    collectText(node, text);
    return text;
}

}  // namespace pf::sys
