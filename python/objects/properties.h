// The properties both objects store: checks of new values and the stored records behind them.
#pragma once

#include <string>
#include <string_view>

#include "hxrcomm_objects.h"
#include "object_core.h"

namespace hxrcomm::detail {

// A text argument that must reach the library whole: at most max_bytes, no NUL.
Outcome CheckText(std::string_view member, std::string_view value, size_t max_bytes);
// A number that must lie in lo ... hi.
Outcome CheckRange(std::string_view member, int64_t value, int64_t lo, int64_t hi);

// The 8 persisted properties, in the order they are saved.
inline constexpr std::string_view kPersisted[] = {"PortNo",     "CradleType", "IPAddress",
                                                  "SendFolder", "RecvFolder", "ShowDialog",
                                                  "TimeOut",    "TimeSet"};

// Whether value suits the property (kBadValue for an unknown name, kBadType for a wrong kind).
Outcome CheckProperty(std::string_view name, const PropertyValue& value);
// Stores a checked value (caller holds core.mu).
void StoreProperty(Core& core, std::string_view name, const PropertyValue& value);
// The stored value (caller holds core.mu).
PropertyValue ReadProperty(const Core& core, std::string_view name);

// Check, busy check, value check and store, for a put.
Outcome PutProperty(Core& core, std::string_view name, const PropertyValue& value);

}  // namespace hxrcomm::detail
