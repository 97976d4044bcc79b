# Sanitizer settings for running the sanitized build (the `sanitize` preset).
# Source it: `. tools/sanitize/env.sh`; scripts/sanitize does.
#
# Every report stops the process at once (abort, so a walk prints its trail),
# leaks are looked for at exit, and the only reports turned off are the media
# stack's leaks listed in lsan.supp.
_studiary_sanitize=$(cd "$(dirname "${BASH_SOURCE[0]:-$0}")" && pwd)
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$_studiary_sanitize/lsan.supp:print_suppressions=1"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
# The sanitized build runs two to three times slower: a step of the random walk
# may take that much longer before it counts as freezing the program.
export MONKEY_SLOW_SECONDS=30
# A test has no sound device. GStreamer's OpenAL sink then keeps a playback thread
# running at exit, and LeakSanitizer's exit tracer crashes on it (no report, no
# check); the other sinks give up at once.
export GST_PLUGIN_FEATURE_RANK=openalsink:NONE,jackaudiosink:NONE
unset _studiary_sanitize
