/*
 * Declares Label's two fields as reflected properties, once per process however many tests ask for
 * it.
 */
#include "BindingTestTypes.h"

namespace bindingtest {

void DeclareTestClasses() {
    static const bool declared = [] {
        core::DeclareClass<Label>([](auto& p) {
            p.Field("Text", &Label::text);
            p.Field("Size", &Label::size);
        });
        return true;
    }();
    (void)declared;
}

}  // namespace bindingtest
