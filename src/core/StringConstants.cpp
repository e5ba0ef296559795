/*
 * Defines the static members that need storage: two constant containers and five values that can
 * change at run time.
 */
#include "core/StringConstants.h"

namespace core {

// From level 1 each step adds 0.5, reaching 3 at level 5.
const std::map<int, float> StringConstants::sppedlevelScore = {{0, 1.0f}, {1, 1.0f}, {2, 1.5f},
                                                               {3, 2.0f}, {4, 2.5f}, {5, 3.0f}};
const std::vector<int> StringConstants::levelConfig = {70, 60, 50, 30, 40, 20, 80};
int StringConstants::curLevelIndex = 0;
int StringConstants::curChanggleLevelCount = 0;
bool StringConstants::isResetLevel = false;
bool StringConstants::stateDebug = true;
bool StringConstants::isDoubleRewardDaily = false;

}  // namespace core
