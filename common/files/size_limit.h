// A file size limit (ulimit -f) as an error, not a kill: without this the
// system ends the process at the write that crosses the limit (SIGXFSZ),
// leaving a file cut short and nothing said. Ignored, the write fails with
// EFBIG and the save reports it, with the old file whole.
#pragma once

namespace common {

// Called first thing by every program.
void TreatSizeLimitAsError() noexcept;

} // namespace common
