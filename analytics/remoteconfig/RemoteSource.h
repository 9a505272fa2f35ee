#pragma once

namespace Corvelle::RemoteConfig {

// The value sources: the shipped defaults and Firebase.
enum class RemoteSource { Debug = 0, Firebase = 1 };
// Where a returned value came from.
enum class ValueSource { None = 0, Local = 1, Remote = 2 };
enum class FetchResult { Success = 0, Failure = 1 };

const char* ToString(RemoteSource source);
const char* ToString(ValueSource source);
const char* ToString(FetchResult result);

}  // namespace Corvelle::RemoteConfig
