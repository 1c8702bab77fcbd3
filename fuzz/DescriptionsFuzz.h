#pragma once
// What the fuzz target of the service descriptions reads, and how its seeds are written. An
// input is a mode byte, then bytes:
//   mode bit 0 clear: a description of a service, in the TFSTout form (bit 1 clear) or the
//   V1 form (bit 1 set); once read it is written again in both forms and its trace, and
//   checked against the local description of the same GUID; when it passes, a request
//   follows it (the rest of the input), read with it.
//   mode bit 0 set: a request (bit 1 clear) or a reply (bit 1 set) of one method of a local
//   description: the next byte chooses the description and the method, the rest are the
//   parameters' bytes.

#include "communication/InfoServiceInvocable.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz {

// The units of the program, with the communication framework.
void InitialiserDescriptions();

// The local descriptions the target knows: declared interfaces of the program and one
// built by hand that holds every kind of parameter serialiser.
const std::vector<Ref<IInfoServiceInvocable>>& DescriptionsLocales();

// Reads the input; exceptions of the system are the expected outcome of bad bytes.
void LireEntreeDescriptions(const uint8_t* AOctets, size_t ATaille);

// The seeds: each local description in both forms (followed by a request of zeroed
// values), and a request and a reply of each method of each description.
std::vector<TBytes> GrainesDescriptions();

} // namespace fuzz
