#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ScreenDpiClass.h"
#include "displays/DiagnosticLogClass.h"
#include "displays/NoLibraryLoaderClass.h"
#include "model/AudioFormatClass.h"
#include "model/AudioFormatListClass.h"
#include "model/ColorFormatListClass.h"
#include "model/ColorimetryClass.h"
#include "model/DIDDetailedResolutionListClass.h"
#include "model/DetailedResolutionClass.h"
#include "model/ExtensionBlockClass.h"
#include "model/FreeSyncRangeClass.h"
#include "model/HDMI2SupportClass.h"
#include "model/HDMIResolutionClass.h"
#include "model/HDMISupportClass.h"
#include "model/HDRStaticMetadataClass.h"
#include "model/MonitorLimitsClass.h"
#include "model/PropertiesClass.h"
#include "model/SpeakerSetupClass.h"
#include "model/StandardResolutionClass.h"
#include "model/TVResolutionClass.h"
#include "model/TVResolutionListClass.h"
#include "model/TiledDisplayTopologyClass.h"
#include "model/VideoCapabilityClass.h"
#include "tests/displays/DisplayTestRegistry.h"
#include "tests/displays/TestEDID.h"
#include "ui/DetailedResolutionControlIds.h"
#include "ui/ExtensionDialogIds.h"
#include "ui/StandardResolutionControlIds.h"
#include "ui/TAddCEADataForm.h"
#include "ui/TAddDIDDataForm.h"
#include "ui/TAudioFormatForm.h"
#include "ui/TAudioFormatListForm.h"
#include "ui/TColorimetryForm.h"
#include "ui/TDIDDetailedResolutionListForm.h"
#include "ui/TDetailedResolutionForm.h"
#include "ui/TDisplayForm.h"
#include "ui/TExtensionBlockForm.h"
#include "ui/TFreeSyncRangeForm.h"
#include "ui/THDMI2SupportForm.h"
#include "ui/THDMIResolutionForm.h"
#include "ui/THDMISupportForm.h"
#include "ui/THDRStaticMetadataForm.h"
#include "ui/TPropertiesForm.h"
#include "ui/TSpeakerSetupForm.h"
#include "ui/TStandardResolutionForm.h"
#include "ui/TTVResolutionForm.h"
#include "ui/TTVResolutionListForm.h"
#include "ui/TTiledDisplayTopologyForm.h"
#include "ui/TVideoCapabilityForm.h"
#include "ui/framework/AccessKeyText.h"

// Every window of the program, created in this process at the screen's pixels per inch: each caption
// fits its control in the control's own font, no control leaves the client area, and no two visible
// siblings overlap (framed ones do not even touch) unless one is a frame that contains the other.

namespace {

// A snapshot of one visible child. Place is in the client coordinates of the parent, so it can be
// compared with the siblings and the client area; it goes stale as soon as the layout changes.
struct Control {
    HWND Window;
    RECT Place;
    std::string Name;
};

// Names a control for the messages by id and caption, such as 1 "OK"; a caption over 255
// characters is cut.
std::string NameOf(HWND control) {
    char text[256] = "";
    GetWindowTextA(control, text, sizeof(text));
    return std::to_string(GetDlgCtrlID(control)) + " \"" + text + "\"";
}

// Ignores case, as Windows does with class names. If the class name cannot be read, the buffer
// stays empty and the answer is false.
bool IsClass(HWND window, const char* name) {
    char className[64] = "";
    GetClassNameA(window, className, sizeof(className));
    return lstrcmpiA(className, name) == 0;
}

LONG StyleOf(HWND window) { return GetWindowLongA(window, GWL_STYLE); }

// The types under the mask are numbers, not flags, so they are compared whole: BS_GROUPBOX (7)
// contains the bits of BS_AUTOCHECKBOX (3). A frame found here may contain its siblings without
// counting as an overlap.
bool IsFrame(HWND window) {
    return (IsClass(window, "Button") && (StyleOf(window) & BS_TYPEMASK) == BS_GROUPBOX) ||
           (IsClass(window, "Static") && (StyleOf(window) & SS_TYPEMASK) == SS_OWNERDRAW);
}

// Edit fields, push buttons, drop-down lists and list boxes draw a frame of their own.
bool IsFramed(HWND window) {
    if (IsClass(window, "Edit") || IsClass(window, "ComboBox") || IsClass(window, "ListBox")) return true;
    // Means something only for a button, whose class the next line checks. BS_PUSHBUTTON is 0, so
    // only the comparison under the mask can find it.
    const LONG type = StyleOf(window) & BS_TYPEMASK;
    return IsClass(window, "Button") && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

// Shared edges count as inside, so a control that fills the client area exactly still passes.
bool Contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The room a caption takes beside its text: the check mark of a check box or radio button, the
// edges of a push button, the frame before and after a group box's caption. -1 for a control whose
// caption is not text.
int32_t CaptionMargin(HWND control) {
    const LONG style = StyleOf(control);
    if (IsClass(control, "Static")) {
        const LONG type = style & SS_TYPEMASK;
        // A pixel for the overhang of the last glyph.
        return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_LEFTNOWORDWRAP ? 1 : -1;
    }
    // Edit fields, lists and drop-down lists leave here too, since their window text is content
    // and not a caption.
    if (!IsClass(control, "Button") || (style & (BS_BITMAP | BS_ICON)) != 0) return -1;
    switch (style & BS_TYPEMASK) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
            return 6;
        case BS_GROUPBOX:
            return 16;
        default:
            // Check boxes and radio buttons come here. The system's check mark width stands for
            // their mark, with 4 pixels more for the gap.
            return GetSystemMetrics(SM_CXMENUCHECK) + 4;
    }
}

// Measures the caption as a single line and compares it with the client area. A push button whose
// text is 50 pixels wide needs 50 + 6 = 56: a client width of 56 passes, 55 is reported. The
// margin applies to the width only; the height must just hold the text.
std::string CaptionProblem(const Control& control) {
    const int32_t margin = CaptionMargin(control.Window);
    char text[256] = "";
    GetWindowTextA(control.Window, text, sizeof(text));
    // Leaves before the device context is taken, so there is nothing to release on this path.
    if (margin < 0 || text[0] == '\0') return "";
    HDC dc = GetDC(control.Window);
    // WM_GETFONT gives null for a control that uses the system font. The selection then fails and
    // the device context keeps its default, which is that same font.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control.Window, WM_GETFONT, 0, 0)));
    // An ampersand marks the underlined letter and takes no room, so "&Add" is measured as "Add".
    // Only a static control with SS_NOPREFIX draws it as a character.
    const bool noPrefix = IsClass(control.Window, "Static") && (StyleOf(control.Window) & SS_NOPREFIX) != 0;
    RECT need = {};
    // DT_CALCRECT draws nothing and only sets the rectangle; as it starts at 0,0, right and bottom
    // are the width and height.
    DrawTextA(dc, text, -1, &need, DT_CALCRECT | DT_SINGLELINE | (noPrefix ? DT_NOPREFIX : 0));
    SelectObject(dc, old);
    ReleaseDC(control.Window, dc);
    RECT room = {};
    GetClientRect(control.Window, &room);
    if (need.right + margin <= room.right && need.bottom <= room.bottom) return "";
    return control.Name + " needs " + std::to_string(need.right + margin) + "x" +
           std::to_string(need.bottom) + " pixels, has " + std::to_string(room.right) + "x" +
           std::to_string(room.bottom) + "\n";
}

std::string OverlapProblem(const Control& a, const Control& b) {
    if ((IsFrame(a.Window) && Contains(a.Place, b.Place)) ||
        (IsFrame(b.Window) && Contains(b.Place, a.Place)))
        return "";
    RECT grown = a.Place;
    // Framed controls must not touch each other, nor a label's text beside them.
    const auto isText = [](HWND window) { return IsClass(window, "Static") && CaptionMargin(window) >= 0; };
    const bool framed = IsFramed(a.Window) && IsFramed(b.Window);
    const bool beside = (IsFramed(a.Window) && isText(b.Window)) || (isText(a.Window) && IsFramed(b.Window));
    if (framed || beside) InflateRect(&grown, 1, framed ? 1 : 0);
    RECT common = {};
    if (!IntersectRect(&common, &grown, &b.Place)) return "";
    return a.Name + (framed || beside ? " touches " : " overlaps ") + b.Name + "\n";
}

// The client area and what its scroll bars reach beyond it.
RECT ScrolledArea(HWND window) {
    RECT area = {};
    GetClientRect(window, &area);
    for (int32_t bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO info = {};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        if (!GetScrollInfo(window, bar, &info) || info.nPage == 0) continue;
        LONG& end = bar == SB_HORZ ? area.right : area.bottom;
        end = std::max<LONG>(end, info.nMax + 1);
    }
    return area;
}

// The window lies in the work area of its monitor; a scroll bar is shown where it needs one.
std::string PlaceProblems(HWND window) {
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    RECT place = {};
    GetWindowRect(window, &place);
    std::string problems;
    if (!Contains(monitor.rcWork, place)) problems += "the window leaves the work area\n";
    RECT client = {};
    GetClientRect(window, &client);
    const RECT area = ScrolledArea(window);
    if (area.bottom > client.bottom && (StyleOf(window) & WS_VSCROLL) == 0)
        problems += "no vertical scroll bar\n";
    if (area.right > client.right && (StyleOf(window) & WS_HSCROLL) == 0)
        problems += "no horizontal scroll bar\n";
    return problems;
}

// Push buttons but OK and Cancel, check boxes, radio buttons and group boxes with a caption, and
// labels of fields (their text ends in ':') have an access key.
bool NeedsAccessKey(HWND control) {
    char text[256] = "";
    GetWindowTextA(control, text, sizeof(text));
    const size_t length = std::strlen(text);
    if (length == 0) return false;
    if (IsClass(control, "Static")) return text[length - 1] == ':';
    const int32_t id = GetDlgCtrlID(control);
    return IsClass(control, "Button") && (StyleOf(control) & (BS_BITMAP | BS_ICON)) == 0 && id != IDOK &&
           id != IDCANCEL;
}

// The access keys of the visible controls that need one are unique, and a control goes without
// one only when every character of its caption is another control's key.
std::string AccessKeyProblems(HWND window) {
    std::map<char, std::string> keys;
    std::vector<std::pair<std::string, std::string>> without;  // name and shown caption
    std::string problems;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child) || !NeedsAccessKey(child)) continue;
        char text[256] = "";
        GetWindowTextA(child, text, sizeof(text));
        const char key = AccessKeyText::KeyOf(text);
        if (key == 0) {
            char shown[256] = "";
            AccessKeyText::Strip(text, shown, sizeof(shown));
            without.emplace_back(NameOf(child), shown);
        } else if (keys.count(key) != 0) {
            problems += NameOf(child) + " has the access key of " + keys[key] + "\n";
        } else {
            keys[key] = NameOf(child);
        }
    }
    for (const auto& [name, caption] : without) {
        for (char key : AccessKeyText::Candidates(caption.c_str())) {
            if (keys.count(key) == 0) problems += name + " has no access key though " + key + " is free\n";
        }
    }
    return problems;
}

// Every problem of the window's layout as it is shown now, one a line.
std::string LayoutProblems(HWND window) {
    const RECT client = ScrolledArea(window);
    std::vector<Control> controls;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        RECT place = {};
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
        controls.push_back({child, place, NameOf(child)});
    }
    std::string problems = PlaceProblems(window) + AccessKeyProblems(window);
    for (size_t i = 0; i < controls.size(); i++) {
        if (!Contains(client, controls[i].Place))
            problems += controls[i].Name + " leaves the client area and its scroll range\n";
        problems += CaptionProblem(controls[i]);
        for (size_t j = i + 1; j < controls.size(); j++) problems += OverlapProblem(controls[i], controls[j]);
    }
    return problems;
}

// Chooses an item of a form's drop-down list as the user does.
void ChooseItem(TCommonForm& form, int32_t id, int32_t item) {
    HWND combo = form.GetControl(id);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the notification is sent by hand; without it the
    // form would not learn of the choice.
    SendMessageA(combo, CB_SETCURSEL, item, 0);
    SendMessageA(form.GetHandle(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
}

// Shows the form, checks its layout in each state that the steps put it in (the first as opened),
// then closes it.
void ExpectFits(TCommonForm& form, const char* name, std::vector<std::function<void()>> steps = {}) {
    SCOPED_TRACE(name);
    // A failure here leaves only this function, so the calling test goes on to its next form.
    ASSERT_TRUE(form.CreateMain());
    form.Show();
    EXPECT_EQ(LayoutProblems(form.GetHandle()), "");
    for (size_t i = 0; i < steps.size(); i++) {
        SCOPED_TRACE("state " + std::to_string(i + 1));
        // The steps act on the same open window in turn, so each state builds on the one before
        // it.
        steps[i]();
        EXPECT_EQ(LayoutProblems(form.GetHandle()), "");
    }
    DestroyWindow(form.GetHandle());
}

// For forms that need nothing but a default-constructed item. The item is declared first and
// therefore outlives the form built on it.
template <class Form, class Item>
void ExpectItemFormFits(const char* name) {
    Item item;
    Form form(item);
    ExpectFits(form, name);
}

// The client size, and each control's id, place and font height, one a line.
std::string LayoutOf(HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    std::ostringstream out;
    out << "client " << client.right << "x" << client.bottom << "\n";
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT place = {};
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
        LOGFONTA font = {};
        GetObjectA(reinterpret_cast<HFONT>(SendMessageA(child, WM_GETFONT, 0, 0)), sizeof(font), &font);
        out << NameOf(child) << " " << place.left << "," << place.top << "," << place.right << ","
            << place.bottom << " font " << font.lfHeight << "\n";
    }
    return out.str();
}

// The layouts of windows that place controls of their own, each as opened and, for dpi other than
// 0, after the message that its pixels per inch have changed to dpi.
std::string LayoutsAfter(int32_t dpi) {
    std::string layouts;
    const auto add = [&](TCommonForm& form, const char* name) {
        if (!form.CreateMain()) return;
        form.Show();
        HWND window = form.GetHandle();
        if (dpi != 0) {
            RECT suggested = {};
            GetWindowRect(window, &suggested);
            SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        }
        layouts += std::string(name) + "\n" + LayoutOf(window);
        DestroyWindow(window);
    };
    DisplayTestRegistry registry;
    registry.AddDisplay("VLT0001", "1", true);
    registry.PutEDID("VLT0001", "1", TestEDID());
    NoLibraryLoaderClass libraries;
    const DiagnosticLogClass log("");
    {
        TDisplayForm form(registry, libraries, log);
        add(form, "main window");
    }
    MSG quit;
    PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    {
        DetailedResolutionClass resolution;
        TDetailedResolutionForm form(resolution);
        add(form, "detailed resolution");
    }
    {
        StandardResolutionClass resolution;
        resolution.SetWidth(1234);
        TStandardResolutionForm form(resolution);
        add(form, "standard resolution");
    }
    {
        ExtensionBlockClass block;
        const DetailedResolutionClass templateResolution;
        const PropertiesClass properties;
        TExtensionBlockForm form(block, templateResolution, properties);
        add(form, "extension block");
    }
    {
        TVResolutionListClass list;
        TTVResolutionListForm form(list);
        add(form, "TV resolutions");
    }
    {
        AudioFormatClass format;
        TAudioFormatForm form(format);
        add(form, "audio format");
    }
    return layouts;
}

std::string LayoutFile(DWORD dpi) {
    char folder[MAX_PATH] = "";
    GetTempPathA(sizeof(folder), folder);
    return std::string(folder) + "veltrane-layout-" + std::to_string(dpi) + ".txt";
}

int32_t ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int32_t dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

}  // namespace

TEST(LayoutFit, EveryWindowFitsItsTexts) {
    const char* expected = std::getenv("VELTRANE_EXPECTED_DPI");
    if (expected != nullptr) {
        ASSERT_EQ(ScreenDpi(), std::atoi(expected));
    }

    DisplayTestRegistry registry;
    registry.AddDisplay("VLT0001", "1", true);
    registry.PutEDID("VLT0001", "1", TestEDID());
    NoLibraryLoaderClass libraries;
    const DiagnosticLogClass log("");
    {
        TDisplayForm form(registry, libraries, log);
        ExpectFits(form, "main window");
    }
    // The main window asks the application to end after loading: no message loop here.
    MSG quit;
    PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);

    PropertiesClass properties;
    properties.SetName("Test monitor");
    {
        TPropertiesForm form(properties);
        ExpectFits(form, "properties");
    }
    for (int32_t type : {DetailedResolutionClass::DescriptorType, DetailedResolutionClass::DisplayIdType}) {
        DetailedResolutionClass resolution(type);
        TDetailedResolutionForm form(resolution);
        ExpectFits(form, "detailed resolution",
                   {[&] { ChooseItem(form, DetailedResolutionControlIds::TimingComboBox, 4); }});
    }
    {
        // The line under the frequencies at its longest: a horizontal rate outside 250-255 kHz.
        uint8_t base[128] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
        base[18] = 1;
        base[19] = 3;
        const uint8_t rangeLimits[] = {0, 0, 0, 0xFD, 0, 1, 255, 250, 255, 255, 0, 0x0A};
        std::memcpy(base + 54, rangeLimits, sizeof rangeLimits);
        MonitorLimitsClass limits;
        limits.Read(base, 1);
        TDetailedResolutionForm::SetMonitorLimits(limits);
        const uint8_t fullHD[18] = {0x02, 0x3A, 0x80, 0x18, 0x71, 0x38, 0x2D, 0x40, 0x58,
                                    0x2C, 0x45, 0x00, 0,    0,    0,    0,    0,    0x1E};
        DetailedResolutionClass resolution;
        ASSERT_TRUE(resolution.Read(fullHD, sizeof fullHD));
        TDetailedResolutionForm form(resolution);
        ExpectFits(form, "detailed resolution beyond the range limits", {[&] {
                       char text[64] = "";
                       GetDlgItemTextA(form.GetHandle(), DetailedResolutionControlIds::LimitsWarning, text,
                                       sizeof text);
                       EXPECT_STREQ(text, "Outside the range limits' 250-255 kHz");
                   }});
        TDetailedResolutionForm::SetMonitorLimits(MonitorLimitsClass());
    }
    {
        StandardResolutionClass resolution;
        TStandardResolutionForm form(resolution);
        ExpectFits(form, "standard resolution",
                   {[&] { ChooseItem(form, StandardResolutionControlIds::ModeComboBox, 20); }});
    }
    {
        ExtensionBlockClass block;
        const DetailedResolutionClass templateResolution;
        TExtensionBlockForm form(block, templateResolution, properties);
        using ExtensionDialogIds::ExtensionBlock::ExtensionTypeComboBox;
        ExpectFits(form, "extension block",
                   {[&] { ChooseItem(form, ExtensionTypeComboBox, ExtensionBlockClass::VTBEXT); },
                    [&] { ChooseItem(form, ExtensionTypeComboBox, ExtensionBlockClass::DisplayID); },
                    [&] { ChooseItem(form, ExtensionTypeComboBox, ExtensionBlockClass::Default); }});
    }
    {
        TAddCEADataForm form(123);
        ExpectFits(form, "add CEA-861 data block");
    }
    {
        TAddDIDDataForm form(121);
        ExpectFits(form, "add DisplayID data block");
    }
    {
        DIDDetailedResolutionListClass list;
        const DetailedResolutionClass templateResolution(DetailedResolutionClass::DisplayIdType);
        TDIDDetailedResolutionListForm form(list, templateResolution);
        ExpectFits(form, "DisplayID detailed resolutions");
    }
    {
        HDMISupportClass support(31);
        ColorFormatListClass colorFormats;
        THDMISupportForm form(support, colorFormats);
        ExpectFits(form, "HDMI support");
    }
    {
        HDRStaticMetadataClass metadata(31);
        THDRStaticMetadataForm form(metadata);
        ExpectFits(form, "HDR static metadata");
    }
    ExpectItemFormFits<TTVResolutionListForm, TVResolutionListClass>("TV resolutions");
    ExpectItemFormFits<TTVResolutionForm, TVResolutionClass>("TV resolution");
    ExpectItemFormFits<THDMIResolutionForm, HDMIResolutionClass>("HDMI resolution");
    ExpectItemFormFits<TAudioFormatListForm, AudioFormatListClass>("audio formats");
    ExpectItemFormFits<TAudioFormatForm, AudioFormatClass>("audio format");
    ExpectItemFormFits<TSpeakerSetupForm, SpeakerSetupClass>("speaker setup");
    ExpectItemFormFits<THDMI2SupportForm, HDMI2SupportClass>("HDMI 2.0 support");
    ExpectItemFormFits<TFreeSyncRangeForm, FreeSyncRangeClass>("FreeSync range");
    ExpectItemFormFits<TColorimetryForm, ColorimetryClass>("colorimetry");
    ExpectItemFormFits<TVideoCapabilityForm, VideoCapabilityClass>("video capability");
    ExpectItemFormFits<TTiledDisplayTopologyForm, TiledDisplayTopologyClass>("tiled display topology");
}

// Run in the process at a set DPI: the layouts of a start, for the test of a change to that DPI.
TEST(LayoutFit, LayoutsOfAStart) {
    const char* expected = std::getenv("VELTRANE_EXPECTED_DPI");
    if (expected == nullptr) GTEST_SKIP() << "only in the process at a set DPI";
    std::ofstream(LayoutFile(static_cast<DWORD>(std::atoi(expected))), std::ios::binary) << LayoutsAfter(0);
}

// The same check in a process of its own for each of the other common pixels per inch; a window
// told that its pixels per inch changed to that DPI lays itself out as a start there does.
TEST(LayoutFit, EveryWindowFitsItsTextsAndFollowsADpiChangeAt120To192Dpi) {
    if (std::getenv("VELTRANE_EXPECTED_DPI") != nullptr) GTEST_SKIP() << "already the process at a set DPI";
    char program[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, program, sizeof(program));
    std::string commandLine = std::string("\"") + program +
                              "\" --gtest_filter=LayoutFit.EveryWindowFitsItsTexts:LayoutFit.LayoutsOfAStart";
    for (DWORD dpi : {120u, 144u, 168u, 192u}) {
        SCOPED_TRACE(std::to_string(dpi) + " pixels per inch");
        const ScreenDpiClass setting(dpi);
        SetEnvironmentVariableA("VELTRANE_EXPECTED_DPI", std::to_string(dpi).c_str());
        STARTUPINFOA startup = {};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process = {};
        const bool started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                            nullptr, &startup, &process) != FALSE;
        SetEnvironmentVariableA("VELTRANE_EXPECTED_DPI", nullptr);
        ASSERT_TRUE(started);
        DWORD code = 255;
        WaitForSingleObject(process.hProcess, 120000);
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        EXPECT_EQ(code, 0u);
        std::ifstream file(LayoutFile(dpi), std::ios::binary);
        std::stringstream start;
        start << file.rdbuf();
        file.close();
        DeleteFileA(LayoutFile(dpi).c_str());
        ASSERT_FALSE(start.str().empty());
        EXPECT_EQ(LayoutsAfter(static_cast<int32_t>(dpi)), start.str());
    }
}
