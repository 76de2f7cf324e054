#pragma once
// A templates folder of its own for each test of the template library: the shipped reference
// template and stock template, a tree widget, an error routine that records instead of showing a
// window, and a message script that fails the test on any question it was not told about.
#include "core/ErrorReport.h"
#include "core/modErrorHandler.h"
#include "core/modVantrel.h"
#include "mainwindow/TemplateLibrary.h"
#include "platform/ui/Messages.h"
#include "platform/xml/XmlDocument.h"

#include "support/TestSupport.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vantrel::test {

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path source = VANTREL_SOURCE_DIR;
        fs::create_directories(dir / "templates");
        fs::create_directories(dir / "resources");
        fs::create_directories(dir / "shipped");
        fs::copy_file(source / "resources" / "convert.tpl", dir / "resources" / "convert.tpl");
        fs::copy_file(source / "templates" / "Boring Log.tpl", dir / "shipped" / "Boring Log.tpl");
        TemplateLibrary::setFolders(TemplateLibrary::Folders{dir / "templates",
                                                             dir / "resources" / "convert.tpl",
                                                             dir / "shipped" / "Boring Log.tpl"});
        modVantrel::unattended = true;
        modVantrel::templateEditing = false;
        modErrorHandler::suppressErrors = false;
        general::errorHooks() = {};
        general::errorHooks().askReport = [this](const general::ErrorReport& report) {
            reports.push_back(report.source + ": " + report.error.description);
            modErrorHandler::suppressErrors = false; // keep recording every error
            return general::ReportAnswer{};
        };
        script = std::make_unique<ui::MessageScript>();
    }
    void TearDown() override {
        script.reset();
        general::errorHooks() = {};
        TemplateLibrary::setFolders(std::nullopt);
        modVantrel::templateEditing = false;
    }

    std::filesystem::path templates() const { return dir / "templates"; }
    std::filesystem::path tpl(const std::string& name) const {
        return dir / "templates" / (name + ".tpl");
    }
    // A copy of the shipped stock template under a name, with root attributes replaced.
    void addStock(const std::string& name, const std::string& builtIn = "true",
                  const std::string& version = "3.0") {
        xml::Document doc;
        ASSERT_TRUE(doc.load(dir / "shipped" / "Boring Log.tpl"));
        doc.root().setAttribute("Template", builtIn);
        doc.root().setAttribute("Version", version);
        ASSERT_TRUE(doc.save(tpl(name)));
    }
    std::string rootAttribute(const std::string& name, const std::string& attribute) {
        xml::Document doc;
        doc.load(tpl(name));
        return doc.root().attribute(attribute);
    }
    // The tree as text: each node's text in order of addition, children marked by their group.
    std::vector<std::string> treeNodes() {
        std::vector<std::string> nodes;
        for (int i = 1; i <= TemplateLibrary::nodeCount(&tree); ++i) {
            QTreeWidgetItem* item = TemplateLibrary::nodeAt(&tree, i);
            std::string text = item->text(0).toStdString();
            if (item->parent())
                text = item->parent()->text(0).toStdString() + "/" + text;
            nodes.push_back(text);
        }
        return nodes;
    }
    std::string selected() {
        return tree.currentItem() ? tree.currentItem()->text(0).toStdString() : std::string();
    }

    ScratchDir dir;
    QTreeWidget tree;
    std::unique_ptr<ui::MessageScript> script;
    std::vector<std::string> reports;
};

} // namespace vantrel::test
