#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"

namespace qh::test {

// Each test gets an empty data directory of its own, removed afterwards.
class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessState::ResetAll();
        Debug::Clear();
        std::string pattern = (std::filesystem::temp_directory_path() / "qh-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path file() const { return dir / "settings.json"; }
    std::filesystem::path corrupt() const { return dir / "settings.json.corrupt"; }

    static std::string Slurp(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void Spit(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The settings file as JSON, or null while it is missing or half there.
    nlohmann::json OnDisk() const { return nlohmann::json::parse(Slurp(file()), nullptr, false); }
    // Polls the file (up to about 3 s) until `ok` holds for its contents.
    bool EventuallyOnDisk(const std::function<bool(const nlohmann::json&)>& ok) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        do {
            const nlohmann::json doc = OnDisk();
            if (!doc.is_discarded() && ok(doc)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < until);
        return false;
    }

    std::filesystem::path dir;
};

}  // namespace qh::test
