#pragma once

namespace Pryglass {

// How an alert or message dialog is styled.
enum class MessageType { Info = 0, Warning = 1, Error = 2, None = 3 };

}  // namespace Pryglass
