#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

// Where a JSON read is inside the document, so a failure can name the place.
class JsonReadContext {
public:
    // Throws JsonError "JSON at '<path>': <what>".
    [[noreturn]] void Fail(std::string_view what) const;
    // "players[2].name", or "(root)".
    std::string Path() const;

    class Scope {
    public:
        Scope(JsonReadContext& context, std::string segment) : context_(context) {
            context_.path_.push_back(std::move(segment));
        }
        ~Scope() { context_.path_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        JsonReadContext& context_;
    };

private:
    std::vector<std::string> path_;  // member names, and "[i]" for list elements
};

}  // namespace core
