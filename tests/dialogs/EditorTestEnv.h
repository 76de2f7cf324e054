#pragma once
// A document window with the real record editors installed, over a program folder of the test's
// own, the fixture symbol files in place of the shipped ones and errors kept from showing their
// window. Each test gets a fresh window (its layers grid of 50 rows).
#include "core/Folders.h"
#include "core/modErrorHandler.h"
#include "core/modVantrel.h"
#include "dialogs/DocumentDialogsInstall.h"
#include "document/DocumentDialogs.h"
#include "document/MainWindowLink.h"
#include "document/frmDocument.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Messages.h"
#include "support/QStringPrint.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace vantrel::test {

class EditorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static ScratchDir home;
        QStandardPaths::setTestModeEnabled(true);
        qputenv("VANTREL_HOME", QByteArray::fromStdString((home.path() / "home").string()));
        qputenv("VANTREL_DATA", QByteArray::fromStdString(sourceRoot().string()));
        folders::resetForTests();
        modErrorHandler::suppressErrors = true;
        ui::Messages::setInteractive(false);
    }
    void SetUp() override {
        modVantrel::setResourcePaths();
        modVantrel::materialsFile = fixture("materials.xml").string();
        modVantrel::samplersFile = fixture("samplers.xml").string();
        modVantrel::setDefaultUnitWords();
        modVantrel::setDefaultTitles();
        saved_ = documentDialogs();
        dialogs::installDocumentDialogs();
        window_ = std::make_unique<frmDocument>();
        modVantrel::currentDocument = window_.get();
        modVantrel::documentForm = window_.get();
    }
    void TearDown() override {
        window_.reset();
        modVantrel::currentDocument = nullptr;
        modVantrel::documentForm = nullptr;
        documentDialogs() = saved_;
    }
    frmDocument& w() { return *window_; }

    // A grid row's cells 1 to `count`.
    static std::vector<std::string> row(const ui::Grid* grid, int r, int count) {
        std::vector<std::string> cells;
        for (int c = 1; c <= count; ++c)
            cells.push_back(grid->cellText(r, c));
        return cells;
    }
    static void setRow(ui::Grid* grid, int r, const std::vector<std::string>& cells) {
        for (int c = 1; c <= int(cells.size()); ++c)
            grid->setCellText(r, c, cells[c - 1]);
    }
    // The tops (cell 1) of rows 1 to `last`.
    static std::vector<std::string> tops(const ui::Grid* grid, int last) {
        std::vector<std::string> t;
        for (int r = 1; r <= last; ++r)
            t.push_back(grid->cellText(r, 1));
        return t;
    }

    DocumentDialogs saved_;
    std::unique_ptr<frmDocument> window_;
};

} // namespace vantrel::test
