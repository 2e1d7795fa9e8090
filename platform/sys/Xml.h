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

// A read-only XML node: the parsed document or one of its elements. Copies are cheap
// handles that keep the whole document alive.
class Xml {
public:
    // Parses a document or a fragment: several top-level elements and text around them
    // are fine; a declaration, doctype and comments are skipped. Entities are decoded.
    // Throws pf::Failure with the parser's description and the byte offset.
    static Xml parse(std::string_view text);

    bool isDocument() const;
    std::string name() const;  // "" for the document

    // Null when the element has no such attribute.
    NullableText attribute(const std::string& name) const;
    std::vector<std::pair<std::string, std::string>> attributes() const;

    // Child elements in document order (for the document: the top-level elements).
    std::vector<Xml> elements() const;
    std::vector<Xml> elementsNamed(const std::string& name) const;
    std::optional<Xml> firstElement() const;

    // The text of every text and CDATA node inside, in document order.
    std::string innerText() const;

private:
    struct Document;

    Xml(std::shared_ptr<const Document> document, pugi::xml_node_struct* node);

    std::shared_ptr<const Document> document_;
    pugi::xml_node_struct* node_;
};

} // namespace pf::sys
