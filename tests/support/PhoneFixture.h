/*
 * Gives a test its own folder tree on disk and a file service whose writes can be made to fail by
 * name. SetUp builds a chain, PhoneHome on the folder, SimFiles on PhoneHome and FlakyFiles on
 * SimFiles, and files() hands out the last link, so a test's calls pass through the whole chain.
 * TearDown deletes the tree.
 */
#pragma once
// A throw-away simulated phone: a home folder and a resource folder under the test's temporary
// directory, with files reached through the engine's simulated file service.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/sim/services/PhoneHome.h"
#include "engine/sim/services/SimFiles.h"

namespace brioluz::testing {

// Delegates to the simulated files, but refuses writes to the names it is told to fail.
class FlakyFiles : public engine::Files {
  public:
    // Keeps only a reference, so `inner` must outlive this object.
    explicit FlakyFiles(engine::Files& inner) : inner_(inner) {}
    // Matched by exact file name whatever the base directory; a test may change the set between
    // writes.
    std::set<std::string> failWrites;

    std::string directoryPath(engine::BaseDirectory d) const override { return inner_.directoryPath(d); }
    std::optional<std::string> path(std::string_view n, engine::BaseDirectory d) const override {
        return inner_.path(n, d);
    }
    std::optional<std::string> read(std::string_view n, engine::BaseDirectory d) const override {
        return inner_.read(n, d);
    }
    bool write(std::string_view n, engine::BaseDirectory d, std::string_view bytes) override {
        // A refused write returns before reaching the inner files, so whatever was stored under
        // that name stays as it was.
        return failWrites.count(std::string(n)) ? false : inner_.write(n, d, bytes);
    }
    bool exists(std::string_view n, engine::BaseDirectory d) const override { return inner_.exists(n, d); }
    bool remove(std::string_view n, engine::BaseDirectory d) override { return inner_.remove(n, d); }

  private:
    engine::Files& inner_;
};

class PhoneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::path(::testing::TempDir()) / "brioluz-phone" /
                (std::string(info->test_suite_name()) + "." + info->name());
        // Clears what an interrupted run of the same test may have left, since the path is the
        // same on every run.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "resources");
        home_ = engine::PhoneHome::open((root_ / "home").string(), true, (root_ / "resources").string());
        // A fatal failure here ends SetUp with sim_ and files_ still null; gtest then skips the
        // test body but still runs TearDown.
        ASSERT_TRUE(home_.has_value());
        sim_ = std::make_unique<engine::SimFiles>(*home_);
        files_ = std::make_unique<FlakyFiles>(*sim_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    std::filesystem::path resources() const { return root_ / "resources"; }
    std::filesystem::path appSupport() const { return home_->applicationSupport(); }
    FlakyFiles& files() { return *files_; }

    std::filesystem::path root_;
    std::optional<engine::PhoneHome> home_;
    std::unique_ptr<engine::SimFiles> sim_;
    std::unique_ptr<FlakyFiles> files_;
};

}  // namespace brioluz::testing
