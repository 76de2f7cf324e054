#pragma once
// Connects the start-up sequence to the main window: installs the hooks through which
// modVantrel::Main creates and shows the frame and opens the first document.
namespace vantrel {

// Call once before modVantrel::Main.
void installStartupHooks();

} // namespace vantrel
