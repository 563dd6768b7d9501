#include "platform/net/tls_library.h"

#include <dlfcn.h>

#include <string>

#include "platform/runtime/console.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/text.h"

namespace {

/// What the loader gave; the end of the process when that is nothing.
void* loaded(void* result) {
    if (result == nullptr) {
        endAtOnce(concat({"Error: the TLS library cannot be loaded: ", dlerror(), "\n"}));
    }
    return result;
}

void* loadAndInitialise() {
    const Call call;
    // Only the version that the headers describe is sure to have their types.
    const std::string name = "libssl.so." + std::to_string(OPENSSL_SHLIB_VERSION);
    void* const library = loaded(dlopen(name.c_str(), RTLD_LAZY));

    const auto initialise =
        reinterpret_cast<decltype(&OPENSSL_init_ssl)>(loaded(dlsym(library, "OPENSSL_init_ssl")));
    // The program reads no configuration, and OpenSSL's own could change whom it trusts. Tidying up
    // at exit would only cost time.
    const auto options =
        OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_NO_LOAD_CONFIG | OPENSSL_INIT_NO_ATEXIT;
    if (initialise(options, nullptr) != 1) {
        fail(FailureKind::assertion, "the TLS library must initialise, but it reported failure");
    }
    return library;
}

bool meansProtocolsAreTooOld(unsigned long code) {
    return code == 0x14077410 || code == 0x1407742E;
}

}  // namespace

OpenSsl::OpenSsl() : library_(loadAndInitialise()) {}

OpenSsl::Symbol OpenSsl::optional(const char* name) const {
    return {dlsym(library_, name)};
}

OpenSsl::Symbol OpenSsl::required(const char* name) const {
    return {loaded(dlsym(library_, name))};
}

const OpenSsl& openSsl() {
    static const OpenSsl library;
    return library;
}

void failWithTlsError(CallSite site) {
    const unsigned long code = openSsl().ERR_peek_last_error();
    if (code == 0) {
        fail(FailureKind::tls, "No error reported.", site);
    }
    const std::string_view advice =
        meansProtocolsAreTooOld(code) ? "Please upgrade your OpenSSL library, it does not support "
                                        "the necessary protocols. OpenSSL error is: "
                                      : "";
    fail(FailureKind::tls, concat({advice, openSsl().ERR_error_string(code, nullptr)}), site);
}
