#pragma once

// Everything for background work in one include: named threads and wait handles.
#include "engine/system/BackgroundThread.h"
#include "engine/system/WaitHandle.h"
