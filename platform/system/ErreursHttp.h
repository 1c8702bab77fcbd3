#pragma once
// The HTTP client's error numbers, and their system texts.

#include "platform/rtl/ErreursSysteme.h"

#include <cstdint>
#include <string>

namespace plateforme {

// The platform's HTTP client error codes, kept so that callers and messages match the
// client's error table.
constexpr uint32_t ERROR_MOD_NOT_FOUND = 126;
constexpr uint32_t ERROR_WINHTTP_TIMEOUT = 12002;
constexpr uint32_t ERROR_WINHTTP_INTERNAL_ERROR = 12004;
constexpr uint32_t ERROR_WINHTTP_INVALID_URL = 12005;
constexpr uint32_t ERROR_WINHTTP_UNRECOGNIZED_SCHEME = 12006;
constexpr uint32_t ERROR_WINHTTP_NAME_NOT_RESOLVED = 12007;
constexpr uint32_t ERROR_WINHTTP_LOGIN_FAILURE = 12015;
constexpr uint32_t ERROR_WINHTTP_OPERATION_CANCELLED = 12017;
constexpr uint32_t ERROR_WINHTTP_CANNOT_CONNECT = 12029;
constexpr uint32_t ERROR_WINHTTP_CONNECTION_ERROR = 12030;
constexpr uint32_t ERROR_WINHTTP_RESEND_REQUEST = 12032;
constexpr uint32_t ERROR_WINHTTP_CLIENT_AUTH_CERT_NEEDED = 12044;
constexpr uint32_t ERROR_WINHTTP_INVALID_SERVER_RESPONSE = 12152;
constexpr uint32_t ERROR_WINHTTP_INVALID_HEADER = 12153;
constexpr uint32_t ERROR_WINHTTP_BAD_AUTO_PROXY_SCRIPT = 12166;
constexpr uint32_t ERROR_WINHTTP_UNABLE_TO_DOWNLOAD_SCRIPT = 12167;
constexpr uint32_t ERROR_WINHTTP_SECURE_FAILURE = 12175;
constexpr uint32_t ERROR_WINHTTP_AUTODETECTION_FAILED = 12180;
constexpr uint32_t ERROR_WINHTTP_RESPONSE_DRAIN_OVERFLOW = 12184;

// The system text of one of the codes above; empty for any other (the client's own table
// then gives its text).
std::string TexteErreurHttp(uint32_t ACode);

} // namespace plateforme
