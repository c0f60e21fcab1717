#pragma once

#include <windows.h>

// Repaints a window whenever its keyboard-cue state changes (the message sent when Alt is pressed),
// so that themed controls do not vanish: on Windows 6.0 and later with themes enabled it hooks the
// window messages of the creating thread for as long as it lives. The main window owns one.
class KeyboardCueRepaintClass {
public:
    KeyboardCueRepaintClass();
    ~KeyboardCueRepaintClass();
    KeyboardCueRepaintClass(const KeyboardCueRepaintClass&) = delete;
    KeyboardCueRepaintClass& operator=(const KeyboardCueRepaintClass&) = delete;

    bool IsHooked() const { return Hook != nullptr; }

private:
    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);

    HHOOK Hook = nullptr;
};
