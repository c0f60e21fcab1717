#pragma once

#include <windows.h>

// Repaints a window whenever its keyboard-cue state changes (the message sent when Alt is pressed),
// so that themed controls do not vanish: on Windows 6.0 and later with themes enabled it hooks the
// window messages of the thread that starts it, from Start for as long as it lives. The main window
// owns one and starts it once its controls are created and filled, since a hook makes every message
// sent to a window cost more.
class KeyboardCueRepaintClass {
public:
    KeyboardCueRepaintClass() = default;
    ~KeyboardCueRepaintClass();
    void Start();
    KeyboardCueRepaintClass(const KeyboardCueRepaintClass&) = delete;
    KeyboardCueRepaintClass& operator=(const KeyboardCueRepaintClass&) = delete;

private:
    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);

    HHOOK Hook = nullptr;
};
