/*
 * Answers questions about the machine from system calls and small system files, with a fallback
 * for most values that cannot be read. The device identifier is the one answer that is stored: it
 * is looked up in the cache, then in the data folder, and made anew when neither has a valid one.
 * One mutex covers that whole path, so threads asking at the same time get the same identifier.
 */
#include "engine/platform/SystemInfo.h"

#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/FileWriter.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <mutex>
#include <random>
#include <thread>

namespace Engine {

namespace {

std::mutex& IdMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& CachedId() {
    static std::string id;
    return id;
}

// Accepts exactly what NewId makes; upper-case hex digits are refused.
bool IsValidId(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string NewId() {
    std::random_device device;
    std::string id;
    static const char* hex = "0123456789abcdef";
    for (int i = 0; i < 4; ++i) { // 128 random bits
        // Each word gives four bytes, lowest first, and each byte its high digit first: 0x12345678
        // becomes "78563412". Four words make the 32 digits that IsValidId expects.
        uint32_t word = device();
        for (int j = 0; j < 4; ++j) {
            id += hex[(word >> 4) & 0xF];
            id += hex[word & 0xF];
            word >>= 8;
        }
    }
    return id;
}

// Read without blocking: a FIFO at the path is refused, not waited on.
std::string ReadFirstLine(const std::string& path) {
    const std::optional<std::string> text = FileReader::ReadText(path, nullptr, nullptr, 4096);
    // Without a newline the whole text is the line. Trailing white space goes too, so a carriage
    // return does not spoil an identifier.
    std::string line = text ? text->substr(0, text->find('\n')) : std::string();
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

} // namespace

std::string SystemInfo::deviceUniqueIdentifier() {
    std::lock_guard lock(IdMutex());
    std::string& cached = CachedId();
    if (!cached.empty()) return cached;

    const std::string path = Application::persistentDataPath() + "/device_id";
    std::string id = ReadFirstLine(path);
    if (IsValidId(id)) {
        cached = id;
        return cached;
    }
    // An empty line is not logged, since it is what a first run without the file gives.
    if (!id.empty()) Log::Error("SystemInfo: the stored device id in " + path + " is unreadable; making a new one");

    id = NewId();
    // Write beside the final name and rename, so a crash never leaves a half-written id.
    if (!FileWriter::Replace(path, id + "\n")) Log::Error("SystemInfo: cannot store the device id in " + Log::Escape(path));
    // Cached even when storing failed, so the identifier stays the same until the cache is reset
    // or the process ends.
    cached = id;
    return cached;
}

std::string SystemInfo::deviceModel() {
    std::string model = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
    return model.empty() ? "PC" : model;
}

std::string SystemInfo::deviceName() {
    char name[256] = {};
    // The last byte of the zeroed buffer is never offered, so even a cut-off name stays
    // terminated.
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
    return name;
}

int SystemInfo::systemMemorySize() {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    // totalram counts units of mem_unit bytes: 4194304 units of 4096 bytes give 16384 megabytes.
    // Widening before the product avoids overflow where long has 32 bits.
    const unsigned long long bytes = static_cast<unsigned long long>(info.totalram) * info.mem_unit;
    return static_cast<int>(bytes / (1024ull * 1024ull));
}

std::string SystemInfo::operatingSystem() {
    struct utsname name {};
    std::string text = "Linux";
    if (uname(&name) == 0) text = std::string(name.sysname) + " " + name.release;
    // PRETTY_NAME="Debian GNU/Linux 12 (bookworm)"
    std::ifstream release("/etc/os-release");
    std::string line;
    while (std::getline(release, line)) {
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        // The prefix is 12 characters long. Quotes are removed only as a pair, so an unquoted
        // value passes unchanged.
        std::string pretty = line.substr(12);
        if (pretty.size() >= 2 && pretty.front() == '"' && pretty.back() == '"') pretty = pretty.substr(1, pretty.size() - 2);
        if (!pretty.empty()) text += " " + pretty;
        break;
    }
    return text;
}

int SystemInfo::processorCount() {
    // The library answers 0 when the count is unknown; 1 is returned then, so callers can divide
    // by it.
    const unsigned count = std::thread::hardware_concurrency();
    return count > 0 ? static_cast<int>(count) : 1;
}

void SystemInfo::ResetCache() {
    std::lock_guard lock(IdMutex());
    CachedId().clear();
}

} // namespace Engine
