/*
 * Runs the dialogs program on one item and collects what it reports. Open must succeed first;
 * Close and CloseByKey then act on its dialog and lead to Finish if the input is accepted.
 */
#include "DialogProgramClass.h"

#include <fstream>
#include <sstream>

namespace {

constexpr uint32_t ExitTimeoutMs = 20000;

}  // namespace

bool DialogProgramClass::Open(const std::string& kind, const std::string& hex) {
    char folder[MAX_PATH] = "";
    GetTempPathA(sizeof(folder), folder);
    OutputPath = std::string(folder) + "veltrane-dialog-" + kind + ".txt";
    // A file left by an earlier run of the same kind could otherwise pass for this run's output.
    DeleteFileA(OutputPath.c_str());
    const std::string arguments = "\"" + OutputPath + "\" " + kind + (hex.empty() ? "" : " " + hex);
    if (!Driver.Start(WindowDriverClass::ProgramFolder() + "veltrane_gui_dialogs.exe", arguments))
        return false;
    Dialog = Driver.WaitForWindow("#32770", nullptr);
    return Dialog != nullptr;
}

std::string DialogProgramClass::Close(int32_t button) {
    if (!Driver.Click(Dialog, button)) return "button disabled";
    return Finish();
}

std::string DialogProgramClass::CloseByKey(int32_t id, uint32_t key) {
    if (!Driver.PressKey(Dialog, id, key)) return "no control";
    return Finish();
}

std::string DialogProgramClass::Finish() {
    // Output is read only after the wait, as the program writes it once the dialog has closed.
    const int32_t result = Driver.WaitForExit(ExitTimeoutMs);
    std::ifstream file(OutputPath);
    std::stringstream text;
    text << file.rdbuf();
    return "Result=" + std::to_string(result) + "\n" + text.str();
}
