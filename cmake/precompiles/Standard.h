// Precompiled into every library of the product (cmake/Bibliotheques.cmake): the standard
// headers that most units include, parsed once per target instead of once per unit. Only the
// standard library: Qt's keyword macros (signals, slots, emit, foreach) would reach units that
// never include Qt and use those words as names. A unit still includes what it uses: the
// headers-alone check compiles every header without this file.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>
