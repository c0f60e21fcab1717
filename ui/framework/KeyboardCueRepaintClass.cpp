/*
 * Watches the messages sent to the thread's windows and invalidates a window that received
 * WM_UPDATEUISTATE; Start does nothing when the hook is already set.
 */
#include "KeyboardCueRepaintClass.h"

#include <versionhelpers.h>

#include "TCommonForm.h"

void KeyboardCueRepaintClass::Start() {
    if (Hook == nullptr && IsWindowsVistaOrGreater() && TCommonForm::IsThemed()) {
        Hook = SetWindowsHookExA(WH_CALLWNDPROCRET, HookProc, nullptr, GetCurrentThreadId());
    }
}

KeyboardCueRepaintClass::~KeyboardCueRepaintClass() {
    if (Hook != nullptr) UnhookWindowsHookEx(Hook);
}

LRESULT CALLBACK KeyboardCueRepaintClass::HookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        // This hook type runs after the window procedure has returned, so the repaint shows the
        // new cue state.
        if (message->message == WM_UPDATEUISTATE) InvalidateRect(message->hwnd, nullptr, TRUE);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
