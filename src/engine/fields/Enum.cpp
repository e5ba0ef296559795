/*
 * Turns enumerator values into text and back through a list of name and value pairs. The
 * constructor splits the stringised enumerator list into those pairs; ToString searches them by
 * value, and Parse by name through FindName. For flag sets the text may be a comma-separated list,
 * which Parse splits and combines again with bitwise or.
 */
#include "engine/fields/Enum.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace engine {

namespace {

std::string_view Trim(std::string_view s) {
    // The cast is needed because std::isspace is undefined for a negative char.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<int64_t> ParseNumber(std::string_view s) {
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be a number in range: "12" parses, while "12a" and an overflowing value
    // do not.
    if (ec != std::errc() || ptr != s.data() + s.size())
        return std::nullopt;
    return value;
}

}  // namespace

EnumDescription::EnumDescription(std::string_view names, const std::vector<int64_t>& values,
                                 bool flags)
    : flags_(flags) {
    size_t index = 0;
    // A trailing comma leaves an empty rest, which ends the loop without adding an entry.
    while (!names.empty()) {
        size_t comma = names.find(',');
        std::string_view name = Trim(names.substr(0, comma));
        if (index >= values.size())
            throw std::logic_error("enumeration names and values differ");
        entries_.push_back({std::string(name), values[index++]});
        if (comma == std::string_view::npos)
            break;
        names.remove_prefix(comma + 1);
    }
}

const EnumDescription::Entry* EnumDescription::FindName(std::string_view name,
                                                        bool ignoreCase) const {
    // An exact match wins even over an earlier name that differs only in case.
    for (const auto& e : entries_)
        if (e.name == name)
            return &e;
    if (ignoreCase)
        for (const auto& e : entries_)
            if (EqualsIgnoreCase(e.name, name))
                return &e;
    return nullptr;
}

std::string EnumDescription::ToString(int64_t value) const {
    for (const auto& e : entries_)
        if (e.value == value)
            return e.name;
    if (flags_ && value != 0) {
        // Largest declared flags first, as each is taken out of the value.
        std::vector<const Entry*> sorted;
        for (const auto& e : entries_)
            if (e.value != 0)
                sorted.push_back(&e);
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Entry* a, const Entry* b) { return a->value > b->value; });
        int64_t rest = value;
        std::vector<const Entry*> used;
        // With A = 1, B = 2, AB = 3 and C = 4, the value 7 takes C (rest 3), then AB (rest 0), and
        // the reversed join below gives "AB, C". The value 9 takes only A, leaving 8, so it is
        // written as "9".
        for (const Entry* e : sorted) {
            if ((rest & e->value) == e->value) {
                used.push_back(e);
                rest &= ~e->value;
            }
        }
        if (rest == 0) {
            std::string out;
            for (auto it = used.rbegin(); it != used.rend(); ++it) {
                if (!out.empty())
                    out += ", ";
                out += (*it)->name;
            }
            return out;
        }
    }
    return std::to_string(value);
}

std::optional<int64_t> EnumDescription::Parse(std::string_view text, bool ignoreCase) const {
    text = Trim(text);
    if (text.empty())
        return std::nullopt;
    // A number is accepted even when no enumerator has that value.
    if (auto number = ParseNumber(text))
        return number;
    if (!flags_) {
        const Entry* e = FindName(text, ignoreCase);
        return e ? std::optional<int64_t>(e->value) : std::nullopt;
    }
    int64_t value = 0;
    while (true) {
        size_t comma = text.find(',');
        std::string_view part = Trim(text.substr(0, comma));
        const Entry* e = FindName(part, ignoreCase);
        // One empty or unknown part rejects the whole list, and so does a number, since parts are
        // looked up by name only.
        if (!e)
            return std::nullopt;
        value |= e->value;
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return value;
}

}  // namespace engine
