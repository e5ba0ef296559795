#pragma once

// Everything needed to declare bindable classes and to reach their properties by name.
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ObjectHandle.h"
#include "core/reflection/Value.h"
#include "core/reflection/ValueTraits.h"
