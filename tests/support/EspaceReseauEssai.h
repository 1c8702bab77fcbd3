#pragma once
// A network of the test's own: the current test run again in a child process inside a new
// user and network namespace (unshare -rn), where a pair of virtual interfaces joined to each
// other carries IPv4 multicast, broadcast and IPv6 multicast:
//   ve0 10.9.0.1/24 fd09::1/64 (the routes of 224.0.0.0/4, 255.255.255.255 and ff00::/8)
//   ve1 10.9.0.2/24 fd09::2/64
// With ASansRoutes, only the loopback interface is up and nothing else is routed.

#include <string>

namespace essais {

// In the main test process: runs the test in its network and checks that it passed, then
// gives true (the caller returns); when no namespace can be made, gives true with the
// reason in ARaison (the caller skips). In the child, gives false: the test goes on there.
bool DansUnEspaceReseauAPart(std::string& ARaison, bool ASansRoutes = false);

} // namespace essais
