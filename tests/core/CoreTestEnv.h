#pragma once
// A program folder of its own for each test, and an error routine that never shows a window:
// the report is recorded and answered "don't send".
#include "core/ErrorReport.h"
#include "core/Folders.h"
#include "core/modErrorHandler.h"
#include "core/modVantrel.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace vantrel::test {

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("VANTREL_HOME", (home / "program").c_str(), 1);
        setenv("VANTREL_DATA", (home / "shipped").c_str(), 1);
        folders::resetForTests();
        modVantrel::setResourcePaths();
        modVantrel::unattended = true;
        modErrorHandler::suppressErrors = false;
        general::errorHooks() = {};
        general::errorHooks().askReport = [this](const general::ErrorReport& report) {
            reports.push_back(report);
            return general::ReportAnswer{};
        };
        general::errorHooks().tellResult = [this](const std::string& text, bool ok) {
            told.push_back(text);
        };
    }
    void TearDown() override {
        general::errorHooks() = {};
        modErrorHandler::suppressErrors = false;
        unsetenv("VANTREL_HOME");
        unsetenv("VANTREL_DATA");
        folders::resetForTests();
        modVantrel::settingsFile.clear();
    }
    // Errors reported so far may show another report.
    void allowNextReport() { modErrorHandler::suppressErrors = false; }

    ScratchDir home;
    std::vector<general::ErrorReport> reports;
    std::vector<std::string> told;
};

} // namespace vantrel::test
