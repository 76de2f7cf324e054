/*
 * Moves a whole log between the window's controls and a LogData value, empties the window, and
 * writes the grid captions in the current units. logData and setLogData mirror each other field by
 * field, except that the template name is read but not put back, so a new field has to go into
 * both. Setting a log fills the grids first, because the symbol pictures are then drawn from the
 * layers grid, and marks the pipe tabs last. Row 0 of a grid holds its captions; data starts at
 * row 1, column 1.
 */
#include "document/frmDocumentControls.h"

#include "core/Vb.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "document/MainWindowLink.h"
#include "platform/ui/Grid.h"
#include "platform/ui/PictureBox.h"
#include "symbols/FileCache.h"
#include "symbols/HatchType.h"
#include "symbols/modHatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <unordered_map>

namespace vantrel {

using namespace documentWindow;

namespace {

// The numbers are the ones LogData holds for a check box, and setCheckValue turns them back into
// states.
int checkValue(const QCheckBox* box) {
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}
// A number other than 1 or 2 clears the box, so a stored 7 would be read back as 0.
void setCheckValue(QCheckBox* box, int value) {
    box->setCheckState(value == 1   ? Qt::Checked
                       : value == 2 ? Qt::PartiallyChecked
                                    : Qt::Unchecked);
}

// A value longer than its box shows from its start, as it reads, not its last characters.
void setText(QComboBox* c, const std::string& t) {
    c->setEditText(q(t));
    // A combo box that is not editable has no line edit, hence the null test.
    if (c->lineEdit() && !c->hasFocus())
        c->lineEdit()->setCursorPosition(0);
}

// Clearing lays the edit's text out again even when it is empty; an open clears every field
// of the window, most of them empty already.
void clearText(QLineEdit* e) {
    if (!e->text().isEmpty())
        e->clear();
}

// Row and column numbers stay the same in the data as in the grid; showLayerPictures relies on
// this when it uses one row number for both.
GridData gridToData(const ui::Grid* grid) {
    return GridData(grid->rows(), grid->cols(), grid->texts());
}

// The row count is set before the texts go in. The grid's own column count is not changed here, so
// the data's count is passed along with its cells.
void dataToGrid(ui::Grid* grid, const GridData& data) {
    grid->setRows(data.rows());
    grid->setTexts(data.cells(), data.cols());
}

void setCaptions(ui::Grid* grid, const QStringList& captions) {
    // Caption c goes to column c + 1, and captions beyond the grid's last column are dropped: with
    // 3 columns, captions 0 and 1 land in columns 1 and 2 and a third is left out.
    for (int c = 0; c < captions.size() && c + 1 < grid->cols(); ++c)
        grid->setCellText(0, c + 1, s(captions[c]));
}

} // namespace

// --- the log as a whole -------------------------------------------------------------------

LogData frmDocument::logData() const {
    LogData log;
    for (int i = 1; i <= headerFieldCount; ++i)
        log.header[i] = text(inputvalue[i]);
    log.fontSizeOverride = text(cmbFontDefault);
    // A name held in missingTemplate wins over the selection in the main window, so such a log
    // keeps its template name whatever is selected there. With neither, the name is empty.
    std::optional<QString> name = mainWindowLink().selectedTemplateName();
    log.templateName = !missingTemplate.empty() ? missingTemplate : name ? s(*name) : std::string();
    log.unitsInput = text(comboInput);
    log.unitsOutput = text(comboOutput);
    log.figureNumber = text(textFigure);
    log.figureDate = text(txtFigureDate);
    log.coordX = text(txtXCoord);
    log.coordY = text(txtYCoord);
    log.checkSampling = checkValue(checkSampling);
    log.checkDepth = checkValue(checkDepth);
    log.layers = gridToData(gridLayers);
    log.samples = gridToData(gridSamples);
    log.images = gridToData(gridImages);
    for (int i = 0; i < pipeCount; ++i) {
        log.txtCasing[i] = text(txtCasing[i]);
        log.txtStickup[i] = text(txtStickup[i]);
        log.txtDepth[i] = text(txtDepth[i]);
        log.checkPipe[i] = checkValue(checkPipe[i]);
        log.checkEndCap[i] = checkValue(checkEndCap[i]);
        log.gridPipe[i] = gridToData(gridPipe[i]);
    }
    log.checkWellBox = checkValue(checkWellBox);
    log.chkDoubleCasing = checkValue(chkDoubleCasing);
    log.txtStickupProtector = text(txtStickupProtector);
    log.txtOffsetDepth = text(txtOffsetDepth);
    log.wellBackfill = gridToData(gridWellBackfill);
    log.wellLabels = gridToData(gridWellLabels);
    return log;
}

// The order matters: showLayerPictures reads texts back from the layers grid, and checkPipe_Click
// reads the check boxes, so both run after these are set.
void frmDocument::setLogData(const LogData& log) {
    for (int i = 1; i <= headerFieldCount; ++i)
        setText(inputvalue[i], log.header[i]);
    setText(cmbFontDefault, log.fontSizeOverride);
    setUnitsAndFigure(log);
    setCheckValue(checkSampling, log.checkSampling);
    setCheckValue(checkDepth, log.checkDepth);
    dataToGrid(gridLayers, log.layers);
    dataToGrid(gridSamples, log.samples);
    dataToGrid(gridImages, log.images);
    setPipeAndOffsetTexts(log);
    for (int i = 0; i < pipeCount; ++i) {
        setCheckValue(checkPipe[i], log.checkPipe[i]);
        setCheckValue(checkEndCap[i], log.checkEndCap[i]);
        dataToGrid(gridPipe[i], log.gridPipe[i]);
    }
    setCheckValue(checkWellBox, log.checkWellBox);
    setCheckValue(chkDoubleCasing, log.chkDoubleCasing);
    dataToGrid(gridWellBackfill, log.wellBackfill);
    dataToGrid(gridWellLabels, log.wellLabels);
    showLayerPictures(log);
    // In Qt, setting a box from code emits no clicked signal, so the tab titles are brought up to
    // date by a direct call.
    for (int i = 0; i < pipeCount; ++i)
        checkPipe_Click(i);
}

// The symbol pictures of the log's layers in the layers grid, and the preview of the last one.
void frmDocument::showLayerPictures(const LogData& log) {
    // Pictures are shared at two levels: byText below matches equal texts, while this map matches
    // equal symbol, colour and size. Colour texts "255" and "255.0" are two entries there but one
    // drawing here.
    std::map<std::string, QImage> drawn;
    QImage shown;
    ui::Grid::Batch batch(gridLayers);
    symbols::FileCheckScope oneCheck; // the symbol files are read once for the whole log
    // The grid shows the log's texts as they were set above (a tick column would show "1" or
    // "0", so such a column is read back).
    auto fromLog = [&](int c) {
        const ui::CellKind kind = gridLayers->columnKind(c);
        return c < gridLayers->cols() &&
               (kind == ui::CellKind::Text || kind == ui::CellKind::PickList);
    };
    // Column 4 is the material, which names the symbol, column 8 the colour and column 9 the
    // picture.
    const bool symbolFromLog = fromLog(4), colourFromLog = fromLog(8);
    auto addShown = [&](std::string& to, int r, int c, bool logText) {
        if (logText)
            to += log.layers.cell(r, c);
        else
            to += gridLayers->cellText(r, c);
    };
    // Rows of one symbol and colour text show one picture, found at the first of them.
    std::unordered_map<std::string, std::pair<std::string, QImage>> byText;
    std::string texts;
    for (int r = 1; r < log.layers.rows(); ++r) {
        // A row with neither a top depth nor a material is no layer: it gets no picture and does
        // not change which one the preview ends on.
        if (log.layers.cell(r, 1).empty() && log.layers.cell(r, 4).empty())
            continue;
        texts.clear();
        addShown(texts, r, 4, symbolFromLog);
        // The separator keeps different pairs apart: without it, "Clay1" with "2" and "Clay" with
        // "12" would both read "Clay12" and share a picture.
        texts += '\n';
        addShown(texts, r, 8, colourFromLog);
        auto known = byText.find(texts);
        if (known == byText.end()) {
            // showLayerSymbol has to run before cellImage is read, since it is what puts the
            // picture's key into column 9 of this row.
            QImage picture = showLayerSymbol(r, &drawn);
            known =
                byText.emplace(texts, std::make_pair(gridLayers->cellImage(r, 9), picture)).first;
        } else {
            // The image is already in the grid under this key, so the cell only has to name it.
            gridLayers->setCellImage(r, 9, known->second.first, ui::CellAlign::Center);
        }
        shown = known->second.second;
    }
    // The preview ends on the last layer's picture: only that one is ever seen.
    if (!shown.isNull())
        picHatchPreview->setPicture(ui::Picture(shown));
}

void frmDocument::setUnitsAndFigure(const LogData& log) {
    // Each unit box applies its unit system as it is set.
    setText(comboInput, log.unitsInput);
    setText(comboOutput, log.unitsOutput);
    textFigure->setText(q(log.figureNumber));
    txtFigureDate->setText(q(log.figureDate));
    txtXCoord->setText(q(log.coordX));
    txtYCoord->setText(q(log.coordY));
}

// Puts back just this one header field, the units, figure and coordinate fields, and the pipe and
// offset texts. Grids, check boxes and the other header fields stay as they are.
void frmDocument::applyBlankRule(const LogData& log) {
    setText(inputvalue[hfLogOfBoring], log.header[hfLogOfBoring]);
    setUnitsAndFigure(log);
    setPipeAndOffsetTexts(log);
}

void frmDocument::setPipeAndOffsetTexts(const LogData& log) {
    for (int i = 0; i < pipeCount; ++i) {
        txtCasing[i]->setText(q(log.txtCasing[i]));
        txtStickup[i]->setText(q(log.txtStickup[i]));
        txtDepth[i]->setText(q(log.txtDepth[i]));
    }
    txtStickupProtector->setText(q(log.txtStickupProtector));
    txtOffsetDepth->setText(q(log.txtOffsetDepth));
}

// One row means captions only; the second row gives the user a blank line to type in.
void frmDocument::fixEmptyGrids() {
    for (ui::Grid* g : {gridLayers, gridSamples})
        if (g->rows() == 1)
            g->setRows(2);
}

// Redraws from the texts now in the grid, not from a LogData. Passing the map leaves the preview
// untouched, and the map lasts for one call, so a later refresh draws afresh.
void frmDocument::refreshLayerSymbols() {
    general::trap("Vantrel.frmDocument.refreshLayerSymbols", 10, [&] {
        std::map<std::string, QImage> drawn;
        ui::Grid::Batch batch(gridLayers);
        symbols::FileCheckScope oneCheck;
        for (int r = 1; r < gridLayers->rows(); ++r)
            if (!gridLayers->cellText(r, 1).empty() || !gridLayers->cellText(r, 4).empty())
                showLayerSymbol(r, &drawn);
    });
}

// Draws the row's symbol, stores it in the grid under a key, and makes column 9 show that key.
// With a map, pictures are reused and the preview is left to the caller; with null, the picture is
// always drawn and goes to the preview too.
QImage frmDocument::showLayerSymbol(int row, std::map<std::string, QImage>* drawn) {
    std::string id = gridLayers->cellText(row, 4);
    std::string colourText = gridLayers->cellText(row, 8);
    // A layer without a colour of its own shows the symbol's colours.
    long colour = 16777215;
    // Plain numbers are tried first, so layerColorNumber sees only texts that are not numeric. If
    // a conversion throws, or the text is no known colour, the default above stays.
    if (vb::isNumeric(colourText)) {
        try {
            colour = vb::clng(vb::cdbl(colourText));
        } catch (const vb::Error&) {
        }
    } else if (const std::optional<long> written = symbols::layerColorNumber(colourText)) {
        colour = *written; // "#000000", "red", "&H000000&", as the page draws it
    }
    // One picture per symbol and colour, so that two layers of one soil in different colours
    // each show their own.
    const std::string key = s(q(id) + '|' + QString::number(colour));
    const QSize size = picHatchPreview->size();
    // The size is part of this key because a drawing fits one preview size only: symbol "Clay" in
    // colour 255 at 120 by 80 gives "Clay|255|120x80", while the grid's key is "Clay|255".
    const std::string drawnKey =
        key + '|' + std::to_string(size.width()) + 'x' + std::to_string(size.height());
    QImage picture;
    // Without a map the iterator is only a placeholder; the test below checks drawn first and so
    // never compares it.
    auto known = drawn ? drawn->find(drawnKey) : std::map<std::string, QImage>::iterator{};
    if (drawn && known != drawn->end()) {
        picture = known->second;
    } else {
        // A new QImage has undefined pixels, so it is filled before drawing. A negative colour
        // skips the hatch and leaves a plain white picture.
        picture = QImage(size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        if (colour >= 0)
            modHatch::hatchLayer(picture, 0, 0, picture.width(), picture.height(), id, 0, 0, false,
                                 false, false, colour);
        // Needed only for a new drawing: a picture found in the map was added to the grid earlier
        // in the same pass.
        gridLayers->addImage(key, picture);
        if (drawn)
            drawn->emplace(drawnKey, picture);
    }
    if (!drawn)
        picHatchPreview->setPicture(ui::Picture(picture));
    gridLayers->setCellImage(row, 9, key, ui::CellAlign::Center);
    return picture;
}

// --- public procedures --------------------------------------------------------------------

bool frmDocument::cleardata(bool keepHeader) {
    // The result joins those of steps 10, 20 and 30. Since &= does not short-circuit, a later step
    // still runs after an earlier one has failed.
    general::ErrorSteps steps("Vantrel.frmDocument.cleardata");
    bool cleared = steps(10, [&] {
        // keepHeader spares the header fields alone; the figure, date and coordinates below are
        // emptied either way.
        if (!keepHeader)
            for (int i = 1; i <= headerFieldCount; ++i)
                inputvalue[i]->setEditText({});
        clearText(textFigure);
        clearText(txtFigureDate);
        clearText(txtXCoord);
        clearText(txtYCoord);
        cmbFontDefault->setEditText("Default");
        setCheckValue(checkSampling, 0);
        setCheckValue(checkDepth, 0);
    });
    cleared &= steps(20, [&] {
        for (ui::Grid* g : {gridLayers, gridSamples, gridImages, gridWellBackfill, gridWellLabels})
            g->clearData();
        for (ui::Grid* g : gridPipe)
            g->clearData();
        // Leaves the caption row and 49 rows for layers.
        gridLayers->setRows(50);
    });
    cleared &= steps(30, [&] {
        for (int i = 0; i < pipeCount; ++i) {
            clearText(txtCasing[i]);
            clearText(txtStickup[i]);
            clearText(txtDepth[i]);
            setCheckValue(checkPipe[i], 0);
            setCheckValue(checkEndCap[i], 0);
        }
        setCheckValue(checkWellBox, 0);
        setCheckValue(chkDoubleCasing, 0);
        clearText(txtStickupProtector);
        clearText(txtOffsetDepth);
        // The pipe tabs mark installed pipes; an emptied log has none.
        for (int i = 0; i < pipeCount; ++i)
            checkPipe_Click(i);
    });
    // The results of these last two steps are dropped, so the return value speaks only for the
    // emptied fields and grids.
    steps(40, [&] { updatetemplate(); });
    steps(50, [&] { mainWindowLink().tvtemplates_Click(); });
    return cleared;
}

void frmDocument::updatetemplate() {
    general::ErrorSteps steps("Vantrel.frmDocument.updatetemplate");
    using namespace modVantrel;
    // Empty unit names fall back to feet and inches, so a caption never shows empty brackets; with
    // "m" the first one reads "Top (m)".
    const QString len = q(unitLengthAbbrev.empty() ? std::string("ft") : unitLengthAbbrev);
    const QString small = q(unitSmallAbbrev.empty() ? std::string("in") : unitSmallAbbrev);
    auto title = [](const std::string& t, const char* fallback) {
        return t.empty() ? QString(fallback) : q(t);
    };
    steps(10, [&] {
        // Other code finds these columns by number (4 material, 6 description, 8 colour, 9
        // picture), so the order here must stay in step with it.
        setCaptions(gridLayers, {"Top (" + len + ")", "Type", "Bottom (" + len + ")", "Material",
                                 "Consistency", "Description", "Font Size", "Color", "Symbol"});
    });
    steps(20, [&] {
        QStringList c{title(sampleColumnTitles[0], "Top") + " (" + len + ")",
                      title(sampleColumnTitles[1], "Sample Type"),
                      title(sampleColumnTitles[2], "Sample ID"),
                      title(sampleColumnTitles[3], "Length") + " (" + small + ")",
                      title(sampleColumnTitles[4], "Blow Counts"),
                      title(sampleColumnTitles[5], "Consistency")};
        // labTitles counts from 1. An unnamed lab column still takes its place as "n/a": six
        // titles and seven lab columns fill 1 to 13, which makes Remarks column 14, where the
        // spelling check looks for it.
        for (int i = 1; i <= 7; ++i)
            c << title(labTitles[i], "n/a");
        c << "Remarks"
          << "Label Position"
          << "Offset"
          << "Font Size";
        setCaptions(gridSamples, c);
    });
    steps(30, [&] {
        setCaptions(gridImages, {"Top (" + len + ")", "Column", "Justify", "Height", "File Name"});
        for (ui::Grid* g : gridPipe)
            setCaptions(g, {"Top", "Bottom"});
        setCaptions(gridWellBackfill, {"Top", "Bottom", "Backfill"});
        // The label text has to stay in column 3, which both the spelling check and rebuildTocRows
        // use by number.
        setCaptions(gridWellLabels, {"Top-Depth (" + len + ")", "Points to", "Label", "Font Size"});
        layout_->lblOffsetUnits->setText(len);
        placeFontFrame(); // the unit's caption may be wider
    });
}

} // namespace vantrel
