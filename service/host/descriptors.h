// Descriptors the service was started with beyond standard input, output and error belong to
// whoever started it: none of them may reach the application.
#pragma once

namespace hxr::service {

// Marks every descriptor from 3 up close-on-exec. 0, or the errno value of the failure.
int KeepOnlyStandardDescriptors();

}  // namespace hxr::service
