#pragma once
// The rows of the printed log as the renderers draw them: its layers, samples, groundwater
// readings, pictures and well, each read from the Dataset once per print job into plain values
// (numbers parsed once, depths in the log's own output units). A sheet takes only the rows of
// its depth range, found by a search over the rows sorted by depth, so that a sheet costs what
// it shows rather than what the whole log holds. The rows keep their document order: the
// renderers draw a sheet's rows in that order, as the log lists them.
#include "core/Variant.h"
#include "platform/xml/XmlDocument.h"

#include <array>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vantrel {

struct PrintJob;

// One soil layer, output depth units.
struct LayerRow {
    float top = 0;
    std::string type;
    float bracketBottom = 0;
    std::string soilType, consistency, description;
    Variant fontSize;
    Variant color;
};

class LayerRows {
public:
    // The layers in document order; a layer whose Top, Bottom or ColorOverride is no number is
    // not among them (the job names it).
    std::vector<LayerRow> rows;
    // Why the layers could not be read, told again on every sheet that draws them.
    std::exception_ptr failure;

    // Sorts the layers for the searches below; called once the rows are read.
    void index();
    // The layers that may have something on a sheet from `top` to `bottom`, ascending: those
    // whose top lies in [top, bottom] and `continued` when it is one.
    std::vector<size_t> onSheet(float top, float bottom, size_t continued) const;
    // The layer that continues from the sheet before one that begins at `sheetTop`: the last
    // layer above it whose top is a drawn boundary (the first layer counts as one), none (the
    // row count) when a layer begins exactly at the sheet's top or none is above it.
    size_t continuedLayer(float sheetTop) const;
    // The thin layers (bracketed) that begin above `depth` and whose bracket reaches past it,
    // ascending.
    std::vector<size_t> thinAcross(float depth) const;

private:
    std::vector<std::pair<float, size_t>> byTop_;
    // The layers whose top is a drawn boundary, by top, and the last of them in document order
    // among the first k.
    std::vector<std::pair<float, size_t>> boundariesByTop_;
    std::vector<size_t> lastBoundary_;
    std::vector<size_t> thin_; // the bracketed layers, ascending
};

// One sample, output depth units.
struct SampleRow {
    size_t position = 0; // from 1, among the log's samples
    // Why the sample is left out: a value that is no number, named for the job's list.
    std::string bad;
    // Why it could not be read, told again on every sheet.
    std::exception_ptr failure;
    Variant topStored;
    float top = 0;
    std::string type, id;
    float length = 0;
    std::string blows, consistency;
    std::array<std::string, 7> lab;
    std::string remarks, style;
    float offset = 0;
    Variant fontSize;

    bool printed() const { return bad.empty() && !failure; }
};

class SampleRows {
public:
    std::vector<SampleRow> rows; // document order
    // Whether the once-per-job notices of the samples (undefined types, zero lengths, samples
    // left out) have been given.
    bool told = false;

    void index();
    // The printed samples that reach a sheet from `top` to `bottom`, ascending: those that
    // begin on it and those that begin above it and run on past its top.
    std::vector<size_t> onSheet(float top, float bottom) const;

private:
    std::vector<std::pair<float, size_t>> byTop_;
    std::vector<float> reach_; // the deepest foot among the first k samples by top
};

// The groundwater text of the log (header field 8) split once, with the log's unit words.
struct WaterRows {
    std::array<Variant, 4> parsed{};
    std::exception_ptr failure;
};

// One picture placed beside the log, its depths in output units.
struct PictureRow {
    double depth = 0, height = 0;
    std::string column, filename, justify;
    // Why its depths could not be read (told on every sheet), or the rest (told on its sheet).
    std::exception_ptr depthFailure, failure;
};

class PictureRows {
public:
    std::vector<PictureRow> rows; // document order

    void index();
    // The pictures whose top lies in [top, bottom) and those whose depths could not be read,
    // ascending.
    std::vector<size_t> onSheet(float top, float bottom) const;

private:
    std::vector<std::pair<double, size_t>> byDepth_;
};

// An interval of the well (a backfill or a slotted section), output depth units.
struct WellInterval {
    double top = 0, bottom = 0;
    std::string material; // the backfill's symbol id
    std::exception_ptr failure;
};

struct WellPipe {
    float top = 0, bottom = 0;
    std::exception_ptr failure; // of its depths
    bool endCap = true, wellBox = false;
    std::vector<WellInterval> slotted;
};

struct WellLabelRow {
    std::string text; // a top of casing's converted to the output unit
    double depth = 0;
    std::string pointsTo;
    Variant sizeText;
    std::exception_ptr failure;
};

// The log's well completion; all empty for a log without one.
struct WellRows {
    std::vector<WellPipe> pipes; // the installed ones, from pipe 1
    std::vector<WellInterval> backfill;
    std::vector<WellLabelRow> labels;
    double protector = 0; // the stick-up protector's height, input units
    bool doubleCasing = false;
    float offsetDepth = 0;     // the typed log offset, output units
    float riseAboveGround = 0; // how high the well stands above the ground, output units
};

// What the job has read of the log, each kind of row on first use.
struct LogRows {
    std::optional<LayerRows> layers;
    std::optional<SampleRows> samples;
    std::optional<WaterRows> water;
    std::optional<PictureRows> pictures;
    std::optional<WellRows> well;
};

namespace logrows {

// The rows of a log. Those of the job's own log (its context's Dataset) are read on the first
// call of the job and kept in it; those of any other Dataset are read into `local` on every
// call. Reading names what it leaves out in the job's list.
LayerRows& layers(PrintJob& job, const xml::Element& dataset, std::optional<LayerRows>& local);
SampleRows& samples(PrintJob& job, const xml::Element& dataset, std::optional<SampleRows>& local);
// The groundwater text read with the log's own unit words: that of the job's header texts
// where they give it, else the Dataset's.
const WaterRows& water(PrintJob& job, const xml::Element& dataset, std::optional<WaterRows>& local);
const PictureRows& pictures(PrintJob& job, const xml::Element& dataset,
                            std::optional<PictureRows>& local);
const WellRows& well(PrintJob& job, const xml::Element& dataset, std::optional<WellRows>& local);

} // namespace logrows

} // namespace vantrel
