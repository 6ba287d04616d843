#pragma once

// An HTTPS server on 127.0.0.1 with a certificate made fresh with OpenSSL, for tests of web clients.

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <chrono>
#include <thread>

#include <unistd.h>

namespace TestNet {

/// A self-signed certificate (a CA of its own) for the address 127.0.0.1.
struct SelfSigned {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;

    SelfSigned() {
        key = EVP_RSA_gen(2048);
        cert = X509_new();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600L * 24);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                                   -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            X509_add_ext(cert, e, -1);
            X509_EXTENSION_free(e);
        }
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    SelfSigned(const SelfSigned&) = delete;
    SelfSigned& operator=(const SelfSigned&) = delete;

    /// Writes the certificate as PEM to `path`.
    void WritePem(const std::filesystem::path& path) const {
        FILE* file = std::fopen(path.c_str(), "w");
        PEM_write_X509(file, cert);
        std::fclose(file);
    }
};

/// An HTTPS server on 127.0.0.1 and a free port. Add handlers to `server` before `Start`. Handlers may
/// block in `Stall()` until the server is stopped.
class TestHttpsServer {
public:
    TestHttpsServer() {
        static int serial = 0;
        dir = std::filesystem::temp_directory_path() /
              ("gulmora_https_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        std::filesystem::create_directories(dir);
        identity.WritePem(CaFile());
        server = std::make_unique<httplib::SSLServer>(identity.cert, identity.key);
        server->set_keep_alive_max_count(1);  // no idle connections holding the server open at shut-down
    }
    ~TestHttpsServer() { Stop(); std::filesystem::remove_all(dir); }

    /// Starts listening.
    void Start() {
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        // A stop that comes before the listening loop has started is lost and the join would hang:
        // return only once the server runs (or after a few seconds, when the test will fail on its own).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server->is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    }
    /// Releases stalled handlers and stops the server.
    void Stop() {
        {
            std::lock_guard lock(mutex);
            released = true;
        }
        wake.notify_all();
        if (thread.joinable()) {
            server->stop();
            thread.join();
        }
    }
    /// Blocks the calling handler until `Stop`.
    void Stall() {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return released; });
    }
    /// "https://127.0.0.1:<port>".
    std::string Base() const { return "https://127.0.0.1:" + std::to_string(port); }
    /// The PEM file that trusts this server.
    std::string CaFile() const { return (dir / "ca.pem").string(); }

    std::filesystem::path dir;
    SelfSigned identity;
    std::unique_ptr<httplib::SSLServer> server;
    int port = 0;

private:
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool released = false;
};

}  // namespace TestNet
