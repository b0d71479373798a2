#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Named failures of the game's rules. Code that the rules say "fails" throws one
// of these; the handler boundary (a frame step, an input handler, a load) catches
// it, logs it and goes on, so a bad file or a bad call never ends the program.

// An index outside a list (a level index, a scenery index, a narrow passage with
// too few attached towns).
class IndexOutOfRangeError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// A lookup key that is not present (a faction without configuration, a level
// without a record).
class KeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// A second entry under a key that must be unique.
class DuplicateKeyError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// An argument outside the values an operation accepts; the message names it.
class ArgumentOutOfRangeError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A file or asset that cannot be read: not JSON, a wrong type, a missing file.
// The message names the file and the fault.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
