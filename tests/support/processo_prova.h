#pragma once
// A piece of a test run in a process of its own (a whole program start, say, which leaves the
// program's state behind it): what the child writes into its report comes back to the parent.
#include <functional>
#include <string>

namespace vardomix {

// Runs `corpo` in a forked child and returns the report it gave back, followed by a line of
// its own when the child did not end normally.
std::string in_processo_figlio(const std::function<std::string()>& corpo);

}  // namespace vardomix
