// The rows of a log as a sheet takes them: found by depth whatever order the log lists them in,
// handed back in that order, with the layer continued from the sheet before and the samples
// that reach down from above.
#include "printing/LogRows.h"
#include "printing/PrintJob.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel {
namespace {

struct Rows : ::testing::Test {
    void SetUp() override { job.units = PrintUnits::forSystems("ft/in", "ft/in"); }
    xml::Element load(const std::string& body) {
        EXPECT_TRUE(doc.loadString("<Dataset>" + body + "</Dataset>"));
        return doc.root();
    }
    PrintJob job;
    xml::Document doc;
};

// Layers out of depth order (a row inserted late keeps its place in the list).
constexpr const char* kLayers = "<Soil_Layers>"
                                "<Data Top='0' Type='Known (-----)'/>"         // 0
                                "<Data Top='40' Type='Known (-----)'/>"        // 1
                                "<Data Top='10' Type='Inferred (-- --)'/>"     // 2
                                "<Data Top='20' Type='Minor Change (Arrow)'/>" // 3
                                "<Data Top='35' Type='Known (-----)'/>"        // 4
                                "<Data Top='25' Type='Thin Layer (Bracket)'/>" // 5
                                "<Data Top='65' Type='Bottom (-----)'/>"       // 6
                                "<Data Top='x' Type='Known (-----)'/>"         // left out
                                "</Soil_Layers>";

TEST_F(Rows, ASheetTakesTheLayersOfItsDepthsAndTheOneContinuedInTheLogsOrder) {
    std::optional<LayerRows> local;
    const LayerRows& layers = logrows::layers(job, load(kLayers), local);
    ASSERT_EQ(layers.rows.size(), 7u);
    struct Case {
        float top, bottom;
        size_t continued;
        std::vector<size_t> onSheet;
    };
    const size_t none = layers.rows.size();
    for (const Case& c : {
             // the last boundary above 30 in the list is the inferred one at 10, not the one
             // at 0, nor the minor change or the thin layer, which draw no boundary
             Case{30, 65, 2, {1, 2, 4, 6}},
             Case{0, 30, none, {0, 2, 3, 5}}, // a layer begins at the sheet's top
             Case{35, 70, none, {1, 4, 6}},
             // the last one above in the list is the one at 35, though the one at 40 is deeper
             Case{45, 80, 4, {4, 6}},
             Case{70, 105, 6, {6}},
         }) {
        SCOPED_TRACE(std::to_string(c.top) + " to " + std::to_string(c.bottom));
        EXPECT_EQ(layers.continuedLayer(c.top), c.continued);
        EXPECT_EQ(layers.onSheet(c.top, c.bottom, layers.continuedLayer(c.top)), c.onSheet);
    }
    EXPECT_EQ(job.leftOut, std::vector<std::string>{"The log: layer 8 is left out: its Top \"x\" "
                                                    "is not a number"});
}

TEST_F(Rows, ASheetTakesTheSamplesThatBeginOnItOrReachIntoItFromAbove) {
    std::optional<SampleRows> local;
    const SampleRows& samples =
        logrows::samples(job,
                         load("<Samples>"
                              "<Data Top='31' Length='18'/>" // 0
                              "<Data Top='0' Length='600'/>" // 1: 0 to 50 ft
                              "<Data Top='2' Length='18'/>"  // 2
                              "<Data Top='29' Length='24'/>" // 3: 29 to 31 ft
                              "<Data Top='x' Length='18'/>"  // 4: no number, on no sheet
                              "<Data Top='65' Length='18'/>" // 5: on the next sheet's top
                              "</Samples>"),
                         local);
    ASSERT_EQ(samples.rows.size(), 6u);
    EXPECT_FALSE(samples.rows[4].printed());
    EXPECT_EQ(samples.onSheet(30, 65), (std::vector<size_t>{0, 1, 3}));
    EXPECT_EQ(samples.onSheet(0, 30), (std::vector<size_t>{1, 2, 3}));
    EXPECT_EQ(samples.onSheet(50, 85), (std::vector<size_t>{5}));
}

TEST_F(Rows, TheJobsOwnLogIsReadOnceAndAnyOtherOnEveryCall) {
    xml::Document own;
    ASSERT_TRUE(own.loadString("<Dataset><Soil_Layers><Data Top='1'/></Soil_Layers></Dataset>"));
    job.context.dataset = own.root();
    std::optional<LayerRows> local;
    const LayerRows* first = &logrows::layers(job, own.root(), local);
    own.root().firstChild("Soil_Layers").firstChild("Data").setAttribute("Top", "5");
    EXPECT_EQ(&logrows::layers(job, own.root(), local), first);
    EXPECT_EQ(first->rows.at(0).top, 1);
    EXPECT_FALSE(local);
    const LayerRows& other = logrows::layers(job, load(kLayers), local);
    EXPECT_EQ(&other, &*local);
    EXPECT_EQ(other.rows.size(), 7u);
}

} // namespace
} // namespace vantrel
