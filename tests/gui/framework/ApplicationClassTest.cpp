/*
 * Tests how the shared Application object chooses between ending right after loading and staying
 * open, and whether a change of keyboard cues repaints a window. RunOnThread initializes
 * Application with the arguments, runs a form and hands back the exit code and whether the form
 * was shown. The callback given to the form is where a test plays the main window's part, by
 * calling EndAfterLoading or Terminate or by posting a click.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "TTestForm.h"
#include "ui/framework/ApplicationClass.h"
#include "ui/framework/KeyboardCueRepaintClass.h"

namespace {

const ControlDescription Controls[] = {
    {ControlKind::Edit, 10, "", 1, 1, 8, 3},
    {ControlKind::DefaultButton, IDOK, "OK", 1, 5, 8, 3},
};
const FormDescription Form = {"Main", 12, 9, Controls, true};

struct RunResult {
    // No test expects -1, so a result that Run never filled in cannot pass.
    int32_t ExitCode = -1;
    bool Shown = false;
};

// Runs the application on a thread of its own, whose message queue ends with it.
RunResult RunOnThread(const std::vector<const char*>& arguments, std::function<void(TTestForm&)> onCreate) {
    RunResult result;
    // The join comes before the return, so the captured locals outlive the thread and the result
    // is complete when it is read.
    std::thread([&] {
        Application.Initialize("Veltrane", static_cast<int>(arguments.size()), arguments.data());
        // Built on this thread because a window's messages go to the queue of the thread that
        // creates it.
        TTestForm form(Form, std::move(onCreate));
        result.ExitCode = Application.Run(form);
        result.Shown = form.Shown;
    }).join();
    return result;
}

}  // namespace

TEST(Application, OnlyTheSingleArgumentEditKeepsTheProgramOpen) {
    // The count includes the program name: two entries with an exact, lower-case "--edit" mean
    // editing, while three do not, even when both extra ones are "--edit".
    const struct {
        std::vector<const char*> Arguments;
        bool Editing;
    } cases[] = {
        {{"veltrane.exe"}, false},
        {{"veltrane.exe", "--edit"}, true},
        {{"veltrane.exe", "--edit", "--edit"}, false},
        {{"veltrane.exe", "--EDIT"}, false},
        {{"veltrane.exe", "edit"}, false},
    };
    for (const auto& c : cases) {
        Application.Initialize("Veltrane", static_cast<int>(c.Arguments.size()), c.Arguments.data());
        EXPECT_EQ(Application.IsEditing(), c.Editing) << c.Arguments.size();
    }
    EXPECT_STREQ(Application.GetTitle(), "Veltrane");
}

TEST(Application, TheMainWindowEndsTheProgramRightAfterLoadingWithExitCodeZero) {
    const RunResult result = RunOnThread({"veltrane.exe"}, [](TTestForm&) { Application.EndAfterLoading(); });
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_TRUE(result.Shown);
}

TEST(Application, AFailureWhileTheWindowIsCreatedEndsWithItsExitCodeUnshown) {
    const RunResult result = RunOnThread({"veltrane.exe", "--edit"}, [](TTestForm&) {
        // The exit code set here must survive the EndAfterLoading that follows, and "--edit" must
        // not keep the window open.
        Application.Terminate(1);
        Application.EndAfterLoading();
    });
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_FALSE(result.Shown);
}

TEST(Application, StartedForEditingTheProgramRunsUntilTheWindowCloses) {
    const RunResult result = RunOnThread({"veltrane.exe", "--edit"}, [](TTestForm& form) {
        Application.EndAfterLoading();
        EXPECT_FALSE(Application.IsTerminated());
        form.HandlesClicks = false;
        // Posted rather than sent, so the click waits in the queue instead of being handled inside
        // the callback.
        PostMessageA(form.GetHandle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_TRUE(result.Shown);
    EXPECT_TRUE(Application.IsTerminated());
}

TEST(KeyboardCues, ACueChangeRepaintsTheWindowWhenThemed) {
    TTestForm form(Form);
    ASSERT_TRUE(form.CreateMain());
    ShowWindow(form.GetHandle(), SW_SHOW);
    HWND edit = form.GetControl(10);
    const struct {
        bool Hooked;
        bool Repainted;
    } cases[] = {{false, false}, {true, TCommonForm::IsThemed()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Hooked ? "hooked" : "not hooked");
        // Lives to the end of the pass, so it is still in place when the message below is sent.
        std::optional<KeyboardCueRepaintClass> cues;
        if (c.Hooked) cues.emplace().Start();
        UpdateWindow(form.GetHandle());
        // Clears what is still to be painted, so an update region found below can only come from
        // the cue change.
        ValidateRect(edit, nullptr);
        SendMessageA(edit, WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
        EXPECT_EQ(GetUpdateRect(edit, nullptr, FALSE) != FALSE, c.Repainted);
    }
}
