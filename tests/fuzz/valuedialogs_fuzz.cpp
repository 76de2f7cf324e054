// The header value dialogs themselves (frmWater, frmDrillBit, frmElevation, frmHammer) on any
// text, under the offscreen platform: opening a text and pressing OK at once gives the words
// that the dialogs' text rules give, however long the text, so that no text box cuts a value.
// The first byte picks the units; the other bytes are the text, each byte that is no printable
// character made into one, as typed.
#include "FuzzCheck.h"
#include "HeaderTextRules.h"

#include "core/modErrorHandler.h"
#include "core/modVantrel.h"
#include "dialogs/frmDrillBit.h"
#include "dialogs/frmElevation.h"
#include "dialogs/frmHammer.h"
#include "dialogs/frmWater.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using namespace vantrel;

QApplication& application() {
    static int argc = 1;
    static char name[] = "valuedialogs_fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        modErrorHandler::suppressErrors = true;
        return new QApplication(argc, argv);
    }();
    return *app;
}

// Presses OK of the dialog once it is the modal window.
void pressOkWhenShown(int tries = 200) {
    QTimer::singleShot(0, [tries] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            if (auto* ok = modal->findChild<QPushButton*>("cmdOK")) {
                ok->click();
                return;
            }
        }
        if (tries <= 0)
            fuzz::fail("no value dialog came up");
        pressOkWhenShown(tries - 1);
    });
}

void same(const char* what, std::function<QString(const QString&)> dialog,
          std::string (*rules)(const std::string&, const fuzz::Units&), const std::string& text,
          const fuzz::Units& u) {
    pressOkWhenShown();
    const std::string window = dialog(QString::fromStdString(text)).toStdString();
    const std::string expected = rules(text, u);
    fuzz::check(fuzz::words(window) == fuzz::words(expected),
                std::string(what) + ": the dialog gives " + std::to_string(window.size()) +
                    " characters, the rules " + std::to_string(expected.size()) + ": \"" +
                    window.substr(0, 200) + "\"");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    application();
    const fuzz::Units& u = data[0] & 1 ? fuzz::metric : fuzz::english;
    modVantrel::setUnitSystems(u.system, u.system);
    std::string text(size - 1, ' ');
    for (size_t i = 1; i < size; ++i)
        text[i - 1] =
            static_cast<char>(data[i] >= 0x20 && data[i] < 0x7F ? data[i] : 0x20 + data[i] % 95);
    same("groundwater", frmWater::returnWaterString, fuzz::water, text, u);
    same("drill bit", frmDrillBit::returnDrillBitString, fuzz::drillBit, text, u);
    same("elevation", frmElevation::returnElevationString, fuzz::elevation, text, u);
    same("hammer", frmHammer::returnHammerString, fuzz::hammer, text, u);
    return 0;
}
