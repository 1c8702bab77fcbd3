// Precompiled into every test executable (cmake/Bibliotheques.cmake): the product's standard
// headers, GoogleTest's and those the tests add, parsed once per executable.
#pragma once

#include "Standard.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>
