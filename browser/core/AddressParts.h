// The parts of an address as the browser reads them, the way the engine reads
// a typed address: after "scheme://" comes the authority,
// "user:password@host:port", up to the path, query or fragment. A text
// without "://" that does not begin with a scheme the engine opens without
// slashes (about:, data:, file:, javascript:, mailto:) is a web address
// typed without its "http://" and begins with its authority. An address with
// a scheme but no "//" after it (mailto:, about:) has no authority: an "@"
// there, as in the path, query or fragment, is no user's.
#pragma once

#include <string>
#include <string_view>

// The address after its scheme and the "//" that may follow it.
std::string_view AddressAfterScheme(std::string_view address);

// Where the host begins and how long it is: after any "user:password@", up to
// a port (an IPv6 host with its brackets).
std::string_view AddressHost(std::string_view address);

// The user name and password before the host, with their "@" ("carol:pw@",
// "bob@"); empty when the address carries none.
std::string_view AddressCredentials(std::string_view address);

// The address with its user name and password taken out
// ("http://carol:pw@host/" -> "http://host/"), as it is shown and kept; the
// same address when it carries none. The engine is still handed the address
// as typed.
std::string WithoutCredentials(std::string_view address);
