/*
 * Lets a test probe a written PDF by pixel. Raster::render runs pdftoppm on one page and parses
 * the PPM it leaves in the scratch directory; at and dark then index the raw samples, and near
 * compares two colours and shows both on a mismatch.
 */
#pragma once
// A page of a written PDF rendered by pdftoppm, read back pixel by pixel.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace vantrel::test {

struct Rgb {
    int r, g, b;
};

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

// A page rendered at 72 dpi without anti-aliasing: one pixel per point, y downwards.
class Raster {
public:
    static Raster render(const std::string& pdf, int page, const ScratchDir& dir) {
        Raster img;
        std::string stem = (dir / ("render" + std::to_string(page))).string();
        ToolResult r =
            runTool({"pdftoppm", "-r", "72", "-aa", "no", "-aaVector", "no", "-f",
                     std::to_string(page), "-l", std::to_string(page), "-singlefile", pdf, stem});
        EXPECT_EQ(r.exitCode, 0) << r.out;
        EXPECT_EQ(r.out, "") << r.out;
        // With -singlefile, pdftoppm writes stem.ppm and adds no page number.
        std::string data = readFile(stem + ".ppm");
        std::istringstream in(data);
        std::string magic;
        int maxval = 0;
        in >> magic >> img.width >> img.height >> maxval;
        // One blank byte ends the header; >> would also skip samples that look like blanks.
        in.get();
        img.pixels = data.substr(static_cast<size_t>(in.tellg()));
        return img;
    }
    Rgb at(int x, int y) const {
        // Rows are packed at three bytes a pixel: 612 wide, (1, 2) starts at (2 * 612 + 1) * 3 =
        // 3675.
        size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        // Plain char may be signed, and 255 would then read as -1.
        auto u = [this](size_t k) { return static_cast<unsigned char>(pixels[k]); };
        return {u(i), u(i + 1), u(i + 2)};
    }
    bool dark(int x, int y) const {
        Rgb c = at(x, y);
        return c.r + c.g + c.b < 200;
    }
    int width = 0, height = 0;
    std::string pixels;
};

inline ::testing::AssertionResult near(Rgb c, Rgb want, int tolerance = 3) {
    if (std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
        std::abs(c.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << c.r << "," << c.g << "," << c.b << ") is not ("
                                         << want.r << "," << want.g << "," << want.b << ")";
}

} // namespace vantrel::test
