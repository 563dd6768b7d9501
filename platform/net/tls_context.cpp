/*
 * Builds the one client-side TLS context that the process shares. On first use tlsContext runs
 * createContext, which picks a TLS method, suits the ciphers to the loaded library's version,
 * demands peer verification and loads CA certificates from the first location that works. The
 * steps reach OpenSSL through the function table of openSsl(), and a unique_ptr owns the context
 * until it is complete.
 */
#include "platform/net/tls_context.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/failure.h"

namespace fs = std::filesystem;

namespace {

using OwnedContext = std::unique_ptr<SSL_CTX, OpenSslFree>;

constexpr const char* cipherList =
    "TLS_AES_128_GCM_SHA256:TLS_AES_256_GCM_SHA384:TLS_CHACHA20_POLY1305_SHA256:"
    "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:"
    "ECDHE-ECDSA-AES256-GCM-SHA384:ECDHE-RSA-AES256-GCM-SHA384:"
    "ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305:"
    "DHE-RSA-AES128-GCM-SHA256:DHE-RSA-AES256-GCM-SHA384";

constexpr const char* tls13Suites =
    "TLS_AES_128_GCM_SHA256:TLS_AES_256_GCM_SHA384:TLS_CHACHA20_POLY1305_SHA256";

/// The context control for automatic curve selection, which today's headers no longer name.
constexpr int automaticCurvesControl = 94;

// Tried from top to bottom. An entry counts as a file only if it ends in .pem or .crt; anything
// else is read as a directory, so a new bundle file needs one of these endings.
constexpr std::array caLocations{
    "/etc/ssl/certs/ca-certificates.crt",
    "/etc/ssl/ca-bundle.pem",
    "/etc/pki/tls/certs/ca-bundle.crt",
    "/usr/share/ssl/certs/ca-bundle.crt",
    "/etc/pki/tls/certs",
    "/data/data/com.termux/files/usr/etc/tls/cert.pem",
    "/system/etc/security/cacerts",
};

bool isRegularFile(const fs::path& path) {
    std::error_code unreachable;
    return fs::is_regular_file(path, unreachable);
}

/// The regular files of a directory, sorted and without the hidden ones; none if it is unreadable.
std::vector<fs::path> filesIn(const fs::path& directory) {
    std::vector<fs::path> files;
    std::error_code error;
    // If opening or advancing fails, the loop ends and the files found so far are kept.
    for (fs::directory_iterator entry(directory, error); !error && entry != fs::end(entry);
         entry.increment(error)) {
        if (!entry->path().filename().native().starts_with('.') && isRegularFile(entry->path())) {
            files.push_back(entry->path());
        }
    }
    std::ranges::sort(files);
    return files;
}

bool loadCaFile(SSL_CTX& context, const fs::path& file) {
    return isRegularFile(file) &&
           openSsl().SSL_CTX_load_verify_locations(&context, file.c_str(), nullptr) == 1;
}

bool isNamedBySubjectHash(const fs::path& file) {
    return file.extension() == ".0";
}

// OpenSSL finds certificates in a directory by file names made from the subject's hash, such as
// 1a2b3c4d.0, and looks only when it verifies a peer. Registering a directory without such names
// could succeed and yet find nothing, so its files are then loaded by path.
bool loadCaDirectory(SSL_CTX& context, const fs::path& directory) {
    const std::vector<fs::path> files = filesIn(directory);
    if (std::ranges::any_of(files, isNamedBySubjectHash) &&
        openSsl().SSL_CTX_load_verify_locations(&context, nullptr, directory.c_str()) == 1) {
        return true;
    }
    return std::ranges::any_of(files, [&](const auto& file) { return loadCaFile(context, file); });
}

void loadTrustStore(SSL_CTX& context) {
    for (const std::string_view location : caLocations) {
        const bool isFile = location.ends_with(".pem") || location.ends_with(".crt");
        if (isFile ? loadCaFile(context, location) : loadCaDirectory(context, location)) {
            return;
        }
    }
    fail(FailureKind::inputOutput, "No SSL/TLS CA certificates found.");
}

OwnedContext newContext() {
    const OpenSsl& ssl = openSsl();
    const auto getMethod = ssl.TLS_method != nullptr ? ssl.TLS_method : ssl.olderMethod;
    if (getMethod == nullptr) {
        fail(FailureKind::libraryLoad, "Could not load TLS_method nor SSLv23_method");
    }
    const SSL_METHOD* const method = getMethod();
    OwnedContext context(method != nullptr ? ssl.SSL_CTX_new(method) : nullptr);
    if (!context) {
        fail(FailureKind::tls, "Failed to create TLS context");
    }
    return context;
}

void chooseCiphers(SSL_CTX& context) {
    const OpenSsl& ssl = openSsl();
    const unsigned long version = ssl.OpenSSL_version_num();
    // Forks of the old library report this number, whatever their age.
    const bool isFork = version == 0x20000000;
    // 0x20000000 exceeds both limits, so by number alone a fork would count as having TLS 1.3 and
    // as needing no curve selection; isFork reverses both answers.
    const bool hasTls13 = version >= 0x10101000 && !isFork;
    const bool needsCurveSelection = version <= 0x100FFFFF || isFork;

    if (ssl.SSL_CTX_set_cipher_list(&context, cipherList) != 1) {
        failWithTlsError();
    }
    if (hasTls13 && ssl.SSL_CTX_set_ciphersuites(&context, tls13Suites) != 1) {
        failWithTlsError();
    }
    if (needsCurveSelection &&
        ssl.SSL_CTX_ctrl(&context, automaticCurvesControl, 1, nullptr) != 1) {
        failWithTlsError();
    }
}

OwnedContext createContext() {
    const Call call;
    OwnedContext context = newContext();
    chooseCiphers(*context);
    // Makes a client handshake fail when the server's chain does not verify; the null callback
    // keeps OpenSSL's own verdict.
    openSsl().SSL_CTX_set_verify(context.get(), SSL_VERIFY_PEER, nullptr);
    // SSL_CTX_set_mode is a macro over this control call. The mode lets a read on a blocking
    // socket carry on after records without application data.
    openSsl().SSL_CTX_ctrl(context.get(), SSL_CTRL_MODE, SSL_MODE_AUTO_RETRY, nullptr);
    loadTrustStore(*context);
    return context;
}

}  // namespace

SSL_CTX& tlsContext() {
    const Call call;
    // Initialised once, even with several threads. An exception leaves it unset, so that the next
    // call tries again. After release no destructor frees the context at exit.
    static SSL_CTX* const context = createContext().release();
    return *context;
}
