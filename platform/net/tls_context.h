#pragma once

#include "platform/net/tls_library.h"

/// The process-wide client context, made on the first call and kept until exit: fixed ciphers, and
/// peer verification against the first of the system's CA bundle locations that loads.
///
/// An input/output failure when no location does; a TLS or library-load failure when the library
/// refuses a setting or has no TLS method.
SSL_CTX& tlsContext();
