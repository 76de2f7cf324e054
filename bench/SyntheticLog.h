/*
 * Builds the XML text of one Dataset by string concatenation, section after section: header
 * fields, layers, samples, then the well completion. The result has neither an XML declaration nor
 * a Document root, so a caller puts one or more of these texts inside a Document before parsing.
 * The text depends on the arguments alone, so repeated runs measure the same input.
 */
#pragma once
// A log of a made-up boring for the benchmarks: every header field, `rows` layers and as many
// samples (or `samples` of them), and the well completion, as the document writer lays a Dataset
// out.
#include <string>

namespace vantrel::bench {

inline std::string syntheticDataset(int n, int rows, int samples = -1) {
    // A negative count means one sample per layer; 0 is a real count and leaves the Samples
    // element empty.
    if (samples < 0)
        samples = rows;
    std::string s = "<Dataset Label=\"B-" + std::to_string(n) +
                    "\" FontSizeOverride=\"Default\"><Template Name=\"Boring Log\"/>"
                    "<Units Input=\"ft/in\" Output=\"ft/in\"/><Figure Number=\"A-1\" Date=\" \"/>"
                    "<Coords X=\"100\" Y=\"200\"/><Header>";
    // Field 4 repeats the Dataset label, so that both agree: n = 7 gives B-7 in each. The other
    // fields get numbered filler text.
    for (int i = 1; i <= 18; ++i)
        s += "<Data Index=\"" + std::to_string(i) + "\" Value=\"" +
             (i == 4 ? "B-" + std::to_string(n) : "header value " + std::to_string(i)) + "\"/>";
    s += "</Header><HeaderChecks><Sampler Auto=\"0\"/><Depth Auto=\"1\"/></HeaderChecks>"
         "<Soil_Layers>";
    const char* soils[] = {"SM", "CL", "GP", "ML", "SP"};
    // Soil types repeat every 5 rows and the colour override every 7 (rows 0, 7, 14 get 255), so a
    // combination of the two returns only after 35 rows.
    for (int r = 0; r < rows; ++r)
        s += "<Data Top=\"" + std::to_string(r) + "\" Type=\"Sharp\" Bottom=\"\" Soil_Type=\"" +
             soils[r % 5] +
             "\" Consistency=\"medium dense\" Description=\"Silty SAND, brown, "
             "moist, fine to medium grained, trace gravel\" FontSize=\"Default\" "
             "ColorOverride=\"" +
             (r % 7 == 0 ? "255" : "16777215") + "\"/>";
    s += "</Soil_Layers><Samples>";
    // Samples lie half a unit below the layer tops: r = 3 gives 3.5.
    for (int r = 0; r < samples; ++r)
        s += "<Data Top=\"" + std::to_string(r) + ".5\" Type=\"SPT\" Number=\"S-" +
             std::to_string(r) +
             "\" Length=\"18\" Blows=\"4-6-8\" Consistency=\"stiff\" "
             "Lab1=\"12\" Lab2=\"98\" Lab3=\"\" Lab4=\"\" Lab5=\"\" Lab6=\"\" Lab7=\"\" "
             "Remarks=\"no recovery\" Style=\"Normal\" Offset=\"0\" FontSize=\"Default\"/>";
    s += "</Samples><Images/><Well_Completion txtCasing0=\" \" txtCasing1=\" \" txtCasing2=\"\" "
         "txtCasing3=\"\" txtCasing4=\"\" txtStickup=\" \" txtStickup2=\" \" txtStickup3=\"\" "
         "txtStickup4=\"\" txtStickup5=\"\" txtStickupProtector=\" \" OffsetDepth=\" \" "
         "chkDoubleCasing=\"0\">";
    for (int p = 1; p <= 5; ++p)
        s += "<Pipe" + std::to_string(p) +
             " Enabled=\"0\" Depth=\" \" WellBox=\"0\" "
             "EndCap=\"0\"/>";
    s += "</Well_Completion></Dataset>\n";
    return s;
}

} // namespace vantrel::bench
