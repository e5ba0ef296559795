#pragma once

#include <vector>

#include "binding/views/IViewFactory.h"

namespace binding {

// The factory of a virtualised list: besides making and taking back rows, it tells which
// list indices must have a row now and lays the rows out.
class IDynamicViewFactory : public IViewFactory {
public:
    // The indices that must have a view, ascending.
    virtual const std::vector<int>& GetDynamicList() = 0;
    virtual void RefreshView() = 0;
};

}  // namespace binding
