#pragma once

#include <exception>
#include <string>

namespace pf {

// The one exception type of the game: a thrown text message.
class Failure : public std::exception
{
public:
    explicit Failure(std::string text) : text_(std::move(text)) {}
    const std::string& text() const noexcept { return text_; }
    const char* what() const noexcept override { return text_.c_str(); }

private:
    std::string text_;
};

// The text of any caught value, for reports and diagnostic lines.
std::string describe(const std::exception_ptr& error);

}  // namespace pf
