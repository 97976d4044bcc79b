#pragma once

class DiruzEreziruCheck;

namespace speller {

// The run's one interactive spell check, made at its first use and kept for
// the run, as the ignored words are. Whoever makes a checked field hands it
// this check; the check makes its dialog over itself.
DiruzEreziruCheck &check();

} // namespace speller
