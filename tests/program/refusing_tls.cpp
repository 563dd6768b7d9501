/*
 * Defines OpenSSL's initialisation function so that it reports failure, which is 0.
 */
#include <openssl/ssl.h>

int OPENSSL_init_ssl(uint64_t /*options*/, const OPENSSL_INIT_SETTINGS* /*settings*/) {
    return 0;
}
