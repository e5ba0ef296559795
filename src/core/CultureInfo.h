#pragma once

#include <string>
#include <string_view>

namespace core {

// How a language writes numbers: the culture's name ("de-DE") and the separators it puts
// between the integer and the fraction and between groups of digits. The invariant
// culture (no name) writes "1,234.5".
class CultureInfo {
public:
    CultureInfo(std::string name, std::string decimalSeparator, std::string groupSeparator);

    static const CultureInfo& InvariantCulture();
    // The culture of the name: the game's eight language cultures with their own
    // separators; any other name keeps the invariant separators.
    static CultureInfo GetCultureInfo(std::string_view name);

    const std::string& Name() const { return name_; }
    const std::string& NumberDecimalSeparator() const { return decimalSeparator_; }
    const std::string& NumberGroupSeparator() const { return groupSeparator_; }

    bool operator==(const CultureInfo&) const = default;

private:
    std::string name_;
    std::string decimalSeparator_;
    std::string groupSeparator_;
};

}  // namespace core
