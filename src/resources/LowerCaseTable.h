#pragma once

namespace resources {

// One UTF-16 code unit lower-cased on its own by the simple Unicode mapping, the same in every
// language setting; a unit without a one-unit lower-case form comes back unchanged. The table
// is written by tools/content/generate_lower_case_table.py.
char16_t LowerCaseUnit(char16_t unit);

}  // namespace resources
