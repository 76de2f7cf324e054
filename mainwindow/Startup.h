#pragma once
// Connects the start-up sequence to the main window: installs the hooks through which
// modVantrel::Main creates and shows the frame and opens the first document.
namespace vantrel {

// Call once before modVantrel::Main. Installs the dialogs too.
void installStartupHooks();

// The data-entry dialogs in the document window's place of its stand-ins, and the frame's
// common dialog as the dialogs' open-file dialog.
void installDialogs();

} // namespace vantrel
