#pragma once
// ICU's C declarations for the units above the platform that load ICU at run time (the
// foundation's ICU manager and its collators): the only door to ICU's headers outside the
// platform. Such a unit opens libicuuc and libicui18n by absolute path and resolves their
// entry points by name, suffixed "_<major>"; of the ICU this layer is linked with it uses only
// what tells it which files to open.

#include <unicode/uclean.h>
#include <unicode/ucol.h>
#include <unicode/uversion.h>

#include <cstdint>

namespace plateforme {

// The major version of the ICU this layer is built against (the distribution's): the suffix
// of the libraries' names and of their entry points.
constexpr int32_t kVersionMajeureIcu = U_ICU_VERSION_MAJOR_NUM;

// An address in the ICU common library this layer is linked with, whose file tells the
// system's folder of the ICU libraries.
const void* AdresseDansIcuLiee() noexcept;

} // namespace plateforme
