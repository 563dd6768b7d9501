// OpenSSL, loaded at start-up instead of linked so that its absence is ours to report.
#pragma once

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "platform/runtime/call_trace.h"

/// The functions that the program calls, under their own names and with their own types.
class OpenSsl {
    /// An address that converts to whichever function pointer it initialises.
    struct Symbol {
        void* address;
        template <class Function>
        operator Function*() const {
            return reinterpret_cast<Function*>(address);
        }
    };
    Symbol optional(const char* name) const;
    Symbol required(const char* name) const;

    void* library_;

    OpenSsl();
    friend const OpenSsl& openSsl();

public:
    // A library has one of these two, or both; the other is null.
    decltype(&::TLS_method) TLS_method = optional("TLS_method");
    decltype(&::TLS_method) olderMethod = optional("SSLv23_method");

    // NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is a name, not an expression.
#define REQUIRED(name) decltype(&::name) name = required(#name)
    REQUIRED(ERR_clear_error);
    REQUIRED(ERR_error_string);
    REQUIRED(ERR_peek_last_error);
    REQUIRED(OpenSSL_version_num);
    REQUIRED(SSL_CTX_ctrl);
    REQUIRED(SSL_CTX_free);
    REQUIRED(SSL_CTX_load_verify_locations);
    REQUIRED(SSL_CTX_new);
    REQUIRED(SSL_CTX_set_cipher_list);
    REQUIRED(SSL_CTX_set_ciphersuites);
    REQUIRED(SSL_CTX_set_verify);
    REQUIRED(SSL_connect);
    REQUIRED(SSL_ctrl);
    REQUIRED(SSL_free);
    REQUIRED(SSL_get0_peer_certificate);
    REQUIRED(SSL_get_error);
    REQUIRED(SSL_new);
    REQUIRED(SSL_read);
    REQUIRED(SSL_set_fd);
    REQUIRED(SSL_shutdown);
    REQUIRED(SSL_write);
    REQUIRED(X509_check_host);
    REQUIRED(X509_check_ip_asc);
#undef REQUIRED
};

/// The library, which the first call loads and initialises. When it cannot be loaded, or lacks a
/// function, the process ends at once with a message and exit status 1; when its initialisation is
/// refused, that is an assertion failure.
const OpenSsl& openSsl();

/// A TLS failure with the text of the newest entry in OpenSSL's error queue.
[[noreturn]] void failWithTlsError(CallSite site = CallSite::here());

/// The deleter for OpenSSL's objects.
struct OpenSslFree {
    void operator()(SSL_CTX* context) const { openSsl().SSL_CTX_free(context); }
    void operator()(SSL* connection) const { openSsl().SSL_free(connection); }
};
