#pragma once

#include "platform/sys/Text.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace pf::sys {

// A read-only XML node: the parsed document, one of its elements, or a text, CDATA or
// comment node. Copies are cheap handles that keep the whole document alive.
class Xml
{
public:
    enum class Kind { Document, Element, Text, CData, Comment };

    // Parses a document or a fragment: several top-level elements and text around them
    // are fine; a declaration and doctype are skipped. Entities are decoded.
    // Throws pf::Failure with the parser's description and the byte offset.
    static Xml parse(std::string_view text);
    // The same for a document read for its elements and attributes: parsed in the text it
    // takes, without a copy, and without the text nodes of whitespace alone between tags.
    static Xml parseElements(std::string text);

    Kind kind() const;
    bool isDocument() const;
    std::string name() const;  // "" for the document and for nodes other than elements
    // The characters of a text, CDATA or comment node; "" for the document and elements.
    std::string value() const;

    // Null when the element has no such attribute.
    NullableText attribute(const std::string& name) const;
    std::vector<std::pair<std::string, std::string>> attributes() const;

    // Child elements in document order (for the document: the top-level elements).
    std::vector<Xml> elements() const;
    std::vector<Xml> elementsNamed(const std::string& name) const;
    std::optional<Xml> firstElement() const;
    // The first child node of any kind, comments included; none when there is no child.
    std::optional<Xml> firstChild() const;

    // The text of every text and CDATA node inside, in document order; a text or CDATA
    // node's own characters.
    std::string innerText() const;

private:
    struct Document;

    Xml(std::shared_ptr<const Document> document, pugi::xml_node_struct* node);

    std::shared_ptr<const Document> document_;
    pugi::xml_node_struct* node_;
};

}  // namespace pf::sys
