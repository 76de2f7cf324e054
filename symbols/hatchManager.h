#pragma once
// Opens the symbol manager for one kind of symbol and returns when the user has closed it.
namespace vantrel {

class frmHatchManager;

class hatchManager {
public:
    // mode 0: materials, 1: samplers. Shows frmHatchManager modally.
    void display(int mode);

    // Called with the window just before it is shown, so that tests can work it and close it.
    static void (*beforeShow)(frmHatchManager& window);
};

} // namespace vantrel
