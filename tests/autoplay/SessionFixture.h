#pragma once
// A fresh installation with the bot at the controls, in a settings folder of the test's own.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "Session.h"

class SessionFixture : public ::testing::Test {
protected:
    SessionFixture() {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string safe;
        for (char c : name) safe += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
        session = std::make_unique<autoplay::Session>(
            ZUV_TEST_ASSET_DIR, (std::filesystem::temp_directory_path() /
                                 ("zuvelin-autoplay-" + std::to_string(::getpid()) + "-" + safe))
                                    .string());
    }
    std::unique_ptr<autoplay::Session> session;
};
