#include "common/gui/running_mark.h"

namespace common {

void HoldRunningMark() {}

} // namespace common
