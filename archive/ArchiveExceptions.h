#pragma once
#include <stdexcept>
#include <string>

namespace Plinthar::Archive {

// The failures the archive package raises, one class per kind of error, each
// carrying its exact message.

// A main-thread-only operation called elsewhere.
class AssertionException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A bad argument, or an operation on a disposed archive.
class ArgumentException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// No creator is registered for an archive kind.
class KeyNotFoundException : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// An archive is not of the kind or element type asked for.
class InvalidCastException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InvalidOperationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class NotSupportedException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A stored value read as another kind than it is.
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Any other failure of the registry.
class ArchiveException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Plinthar::Archive
