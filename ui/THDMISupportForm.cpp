/*
 * Edits an HDMI vendor-specific data block together with two YCbCr flags that belong to the
 * extension block's header. The static entry points prepare a working block and a separate set of
 * the flags, show the dialog, and write the flags back only once the data block was accepted.
 * Inside the dialog, member-pointer tables link control IDs to accessors, so an event becomes a
 * setter call followed by the refresh of the affected group. Optional parts compete for limited
 * room, so their refreshes ask the model what still fits before they enable controls.
 */
#include "THDMISupportForm.h"

#include <array>

#include "DataBlockDialog.h"
#include "DataBlockDialogIds.h"
#include "ui/framework/CheckBoxRowClass.h"
#include "ui/framework/ControlTable.h"
#include "ui/framework/IntField.h"
#include "ui/framework/ListGroupTable.h"

using namespace HDMISupportIds;

namespace {

// The room given to a block under edit; a new block gets what NewPayloadBudget reports for the
// extension block instead.
constexpr int32_t EditedBlockLength = 31;

constexpr CheckBoxTag ContentTypeBoxes[] = {
    {ContentType0, 0}, {ContentType0 + 1, 1}, {ContentType0 + 2, 2}, {ContentType0 + 3, 3}};
constexpr CheckBoxRowClass<HDMISupportClass> ContentTypes(ContentTypeBoxes, &HDMISupportClass::GetContentType,
                                                          &HDMISupportClass::SetContentType);

// The caption of a group, with its suffix while the block has no room for it.
const char* Caption(bool fits, const char* caption, const char* noSpace) { return fits ? caption : noSpace; }

constexpr const char* ResolutionsCaption = " HDMI resolutions ";
constexpr ListGroupControls ResolutionsControls = {
    HDMIResolutionsGroupBox,    HDMIResolutionsListBox,      HDMIResolutionsAddButton,
    HDMIResolutionsEditButton,  HDMIResolutionsDeleteButton, HDMIResolutionsDeleteAllButton,
    HDMIResolutionsResetButton, HDMIResolutionsUpButton,     HDMIResolutionsDownButton};

constexpr auto FieldControls = std::to_array<ControlDescription>({
    {ControlKind::GroupBox, PhysicalAddressGroupBox, " Source physical address ", 1, 1, 38, 7},
    {ControlKind::Edit, PhysicalAddress, "", 3, 3, 12, 3, 11},
    {ControlKind::Label, PhysicalAddressLabel, "(A.B.C.D)", 16, 4, 0, 2},
    {ControlKind::GroupBox, ColorFormatsGroupBox, " Color formats ", 1, 9, 38, 15},
    {ControlKind::CheckBox, YCbCr422, "YCbCr 4:2:2", 3, 11, 0, 2},
    {ControlKind::CheckBox, YCbCr444, "YCbCr 4:4:4", 3, 13, 0, 2},
    {ControlKind::CheckBox, DeepColorYCbCr444, "YCbCr 4:4:4 deep color", 3, 15, 0, 2},
    {ControlKind::CheckBox, DeepColor30bit, "30-bit deep color (10 bpc)", 3, 17, 0, 2},
    {ControlKind::CheckBox, DeepColor36bit, "36-bit deep color (12 bpc)", 3, 19, 0, 2},
    {ControlKind::CheckBox, DeepColor48bit, "48-bit deep color (16 bpc)", 3, 21, 0, 2},
    {ControlKind::GroupBox, FeaturesGroupBox, " Supported features ", 1, 25, 38, 7},
    {ControlKind::CheckBox, SupportsAI, "Supports ACP/ISRC", 3, 27, 0, 2},
    {ControlKind::CheckBox, DualLinkDVI, "Supports dual-link DVI", 3, 29, 0, 2},
    {ControlKind::GroupBox, ContentTypesGroupBox, " Supported content types ", 41, 1, 38, 7},
    {ControlKind::CheckBox, ContentType0, "Graphics", 43, 3, 0, 2},
    {ControlKind::CheckBox, ContentType0 + 1, "Photo", 58, 3, 0, 2},
    {ControlKind::CheckBox, ContentType0 + 2, "Cinema", 43, 5, 0, 2},
    {ControlKind::CheckBox, ContentType0 + 3, "Game", 58, 5, 0, 2},
    {ControlKind::GroupBox, LatencyGroupBox, " Latency information ", 41, 9, 38, 20},
    {ControlKind::CheckBox, IncludeLatency, "Include latency data:", 43, 11, 0, 2},
    {ControlKind::CheckBox, VideoSupported, "Video:", 45, 14, 0, 2},
    {ControlKind::Edit, VideoLatency, "", 54, 13, 5, 3, 3},
    {ControlKind::Label, VideoLatencyLabel, "ms", 60, 14, 0, 2},
    {ControlKind::CheckBox, AudioSupported, "Audio:", 45, 17, 0, 2},
    {ControlKind::Edit, AudioLatency, "", 54, 16, 5, 3, 3},
    {ControlKind::Label, AudioLatencyLabel, "ms", 60, 17, 0, 2},
    {ControlKind::CheckBox, IncludeInterlacedLatency, "Include interlaced data:", 43, 20, 0, 2},
    {ControlKind::CheckBox, InterlacedVideoSupported, "Video:", 45, 23, 0, 2},
    {ControlKind::Edit, InterlacedVideoLatency, "", 54, 22, 5, 3, 3},
    {ControlKind::Label, InterlacedVideoLatencyLabel, "ms", 60, 23, 0, 2},
    {ControlKind::CheckBox, InterlacedAudioSupported, "Audio:", 45, 26, 0, 2},
    {ControlKind::Edit, InterlacedAudioLatency, "", 54, 25, 5, 3, 3},
    {ControlKind::Label, InterlacedAudioLatencyLabel, "ms", 60, 26, 0, 2},
    {ControlKind::GroupBox, TMDSClockGroupBox, " Maximum TMDS clock ", 41, 30, 38, 6},
    {ControlKind::CheckBox, OverrideTMDSClock, "Override maximum TMDS clock:", 43, 32, 0, 2},
    {ControlKind::Edit, TMDSClock, "", 68, 31, 6, 3, 4},
    {ControlKind::Label, TMDSClockLabel, "MHz", 75, 32, 0, 2},
});

constexpr auto Controls =
    JoinControls(FieldControls,
                 ListGroupTable(ResolutionsControls, ResolutionsCaption,
                                {ListGroupArrangement::TwoButtonColumns, 1, 37, 78, 16, 52, 7}),
                 std::to_array<ControlDescription>({
                     {ControlKind::DefaultButton, IDOK, "OK", 58, 54, 10, 3},
                     {ControlKind::Button, IDCANCEL, "Cancel", 69, 54, 10, 3},
                 }));

}  // namespace

const FormDescription THDMISupportForm::Form = {"HDMI Support", 80, 58, Controls};

// The two YCbCr boxes are here and not in FlagBoxes because their flags live in ColorFormats,
// while a FlagBox can call only members of HDMISupportClass.
const EventHandler<THDMISupportForm> THDMISupportForm::Events[] = {
    {PhysicalAddress, ControlEvent::Change, &THDMISupportForm::PhysicalAddressChange},
    {PhysicalAddress, ControlEvent::Exit, &THDMISupportForm::RefreshPhysicalAddress},
    {YCbCr422, ControlEvent::Click, &THDMISupportForm::YCbCr422Click},
    {YCbCr444, ControlEvent::Click, &THDMISupportForm::YCbCr444Click},
    {TMDSClock, ControlEvent::Change, &THDMISupportForm::TMDSClockChange},
    {TMDSClock, ControlEvent::Exit, &THDMISupportForm::RefreshTMDSClock},
};

// The Refresh pointer has two uses: it runs after a click, and RefreshColorFormats and
// RefreshFeatures compare it with themselves to find the boxes they draw. Giving DeepColor30bit
// another pointer would therefore stop RefreshColorFormats from drawing it. The TMDS and latency
// boxes are drawn by name or through LatencyLines, so their pointers serve clicks alone.
const THDMISupportForm::FlagBox THDMISupportForm::FlagBoxes[] = {
    {DeepColorYCbCr444, &HDMISupportClass::GetDeepColorYCbCr444, &HDMISupportClass::SetDeepColorYCbCr444,
     &THDMISupportForm::RefreshColorFormats},
    {DeepColor30bit, &HDMISupportClass::GetDeepColor30bit, &HDMISupportClass::SetDeepColor30bit,
     &THDMISupportForm::RefreshColorFormats},
    {DeepColor36bit, &HDMISupportClass::GetDeepColor36bit, &HDMISupportClass::SetDeepColor36bit,
     &THDMISupportForm::RefreshColorFormats},
    {DeepColor48bit, &HDMISupportClass::GetDeepColor48bit, &HDMISupportClass::SetDeepColor48bit,
     &THDMISupportForm::RefreshColorFormats},
    {SupportsAI, &HDMISupportClass::GetSupportsAI, &HDMISupportClass::SetSupportsAI,
     &THDMISupportForm::RefreshFeatures},
    {DualLinkDVI, &HDMISupportClass::GetDualLinkDVI, &HDMISupportClass::SetDualLinkDVI,
     &THDMISupportForm::RefreshFeatures},
    {OverrideTMDSClock, &HDMISupportClass::GetOverrideTMDSClock, &HDMISupportClass::SetOverrideTMDSClock,
     &THDMISupportForm::RefreshTMDSClock},
    {IncludeLatency, &HDMISupportClass::GetIncludeLatency, &HDMISupportClass::SetIncludeLatency,
     &THDMISupportForm::RefreshLatencyKeepingRow},
    {VideoSupported, &HDMISupportClass::GetVideoSupported, &HDMISupportClass::SetVideoSupported,
     &THDMISupportForm::RefreshLatencyKeepingRow},
    {AudioSupported, &HDMISupportClass::GetAudioSupported, &HDMISupportClass::SetAudioSupported,
     &THDMISupportForm::RefreshLatencyKeepingRow},
    {IncludeInterlacedLatency, &HDMISupportClass::GetIncludeInterlacedLatency,
     &HDMISupportClass::SetIncludeInterlacedLatency, &THDMISupportForm::RefreshLatencyKeepingRow},
    {InterlacedVideoSupported, &HDMISupportClass::GetInterlacedVideoSupported,
     &HDMISupportClass::SetInterlacedVideoSupported, &THDMISupportForm::RefreshLatencyKeepingRow},
    {InterlacedAudioSupported, &HDMISupportClass::GetInterlacedAudioSupported,
     &HDMISupportClass::SetInterlacedAudioSupported, &THDMISupportForm::RefreshLatencyKeepingRow},
};

// Each supported box also has a row in FlagBoxes, which handles its click; this table serves
// drawing and the latency edits. A line marked as interlaced needs the interlaced box ticked as
// well as the general one.
const THDMISupportForm::LatencyLine THDMISupportForm::LatencyLines[] = {
    {VideoSupported, VideoLatency, VideoLatencyLabel, false, &HDMISupportClass::GetVideoSupported,
     &HDMISupportClass::GetVideoLatency, &HDMISupportClass::SetVideoLatency,
     &HDMISupportClass::IsVideoLatencyValid},
    {AudioSupported, AudioLatency, AudioLatencyLabel, false, &HDMISupportClass::GetAudioSupported,
     &HDMISupportClass::GetAudioLatency, &HDMISupportClass::SetAudioLatency,
     &HDMISupportClass::IsAudioLatencyValid},
    {InterlacedVideoSupported, InterlacedVideoLatency, InterlacedVideoLatencyLabel, true,
     &HDMISupportClass::GetInterlacedVideoSupported, &HDMISupportClass::GetInterlacedVideoLatency,
     &HDMISupportClass::SetInterlacedVideoLatency, &HDMISupportClass::IsInterlacedVideoLatencyValid},
    {InterlacedAudioSupported, InterlacedAudioLatency, InterlacedAudioLatencyLabel, true,
     &HDMISupportClass::GetInterlacedAudioSupported, &HDMISupportClass::GetInterlacedAudioLatency,
     &HDMISupportClass::SetInterlacedAudioLatency, &HDMISupportClass::IsInterlacedAudioLatencyValid},
};

// Both references are kept and edited in place, so they must outlive the form; RowOf gives the
// list group the text and look of a row.
THDMISupportForm::THDMISupportForm(HDMISupportClass& support, ColorFormatListClass& colorFormats)
    : TCommonForm(Form),
      Support(support),
      ColorFormats(colorFormats),
      Resolutions(ResolutionsControls, ResolutionsCaption, "No HDMI resolutions", &THDMISupportForm::RowOf) {}

// A new block starts with both YCbCr flags set, whatever the header holds now, and OK writes them
// there. Index -1 makes ShowAndTake add instead of replace.
bool THDMISupportForm::AddToBlock(HWND owner, ExtensionBlockClass& block) {
    HDMISupportClass support(DataBlockDialog::NewPayloadBudget(block));
    ColorFormatListClass colorFormats;
    colorFormats.SetYCbCr422(true);
    colorFormats.SetYCbCr444(true);
    return ShowAndTake(owner, block, support, colorFormats, -1);
}

// Starts from the header's present flags in a separate object, so ticking boxes leaves the block
// alone until the dialog is accepted.
bool THDMISupportForm::EditInBlock(HWND owner, ExtensionBlockClass& block, int32_t index) {
    HDMISupportClass support(EditedBlockLength);
    ColorFormatListClass colorFormats;
    block.GetColorFormats().CopyFlagsTo(colorFormats);
    return ShowAndTake(owner, block, support, colorFormats, index);
}

// The dialog on a copy handed back as a new data block (index -1) or at index; once the block took
// it, the block takes the flags.
bool THDMISupportForm::ShowAndTake(HWND owner, ExtensionBlockClass& block, HDMISupportClass& support,
                                   ColorFormatListClass& colorFormats, int32_t index) {
    // The helpers call this with just an owner window and the working copy, so the lambda carries
    // the flags by reference and must not outlive this call.
    const auto edit = [&colorFormats](HWND shownOver, HDMISupportClass& copy) {
        return EditedCopy::Show<THDMISupportForm>(shownOver, copy, colorFormats);
    };
    CEADataListClass& list = block.GetCEADataList();
    // A false result from either helper returns before the flags are written, so a cancelled
    // dialog cannot alter the header while its data block stays as it was.
    if (!(index < 0 ? EditedCopy::Add(owner, edit, list, support)
                    : EditedCopy::Set(owner, edit, list, index, support)))
        return false;
    block.GetColorFormats().CopyFlagsFrom(colorFormats);
    return true;
}

// The row counts as normal only for a primary resolution. The unnamed last argument is the bold
// flag, which is left as the caller set it.
void THDMISupportForm::RowOf(const HDMIResolutionClass& item, char* text, int32_t size, bool& normal, bool&) {
    item.GetText(text, size);
    normal = item.IsPrimary();
}

// Draws every group once, as later events refresh only the groups they touch. The -1 stands for no
// row to select.
void THDMISupportForm::FormShow() {
    RefreshPhysicalAddress();
    RefreshColorFormats();
    RefreshFeatures();
    RefreshTMDSClock();
    RefreshContentTypes();
    RefreshLatencyAndList(-1);
}

// The first taker ends the search: the event table, then the latency edits, then flag boxes,
// content types and the resolution list. A false result means that nothing here knew the event.
bool THDMISupportForm::HandleEvent(int32_t id, ControlEvent event) {
    if (DispatchEvent<THDMISupportForm>(*this, Events, id, event)) return true;
    if (HandleLatencyEdit(id, event)) return true;
    if (event == ControlEvent::Click) {
        for (const FlagBox& box : FlagBoxes) {
            if (box.Id != id) continue;
            (Support.*box.Set)(IsChecked(id));
            (this->*box.Refresh)();
            return true;
        }
        if (ContentTypes.Click(*this, Support, id)) {
            RefreshContentTypes();
            return true;
        }
    }
    int32_t row = 0;
    if (!Resolutions.Handle(*this, Support.GetHDMIResolutions(), id, event, GetEventRow(), row)) return false;
    // Handle can accept an event without altering the list, in which case row equals Unchanged and
    // no redraw is needed. Otherwise row is the one to select, and the latency group is redrawn
    // too because the resolutions take room from it.
    if (row != Resolutions.Unchanged) RefreshLatencyAndList(row);
    return true;
}

// Accepts any event of a latency edit but stores a number just on Change. Typing 50 in
// AudioLatency finds the second line, calls SetAudioLatency(50), and redraws the group with the
// list's selection kept.
bool THDMISupportForm::HandleLatencyEdit(int32_t id, ControlEvent event) {
    for (const LatencyLine& line : LatencyLines) {
        if (line.Edit != id) continue;
        if (event == ControlEvent::Change) (Support.*line.Set)(IntField::Read(*this, id));
        RefreshLatencyKeepingRow();
        return true;
    }
    return false;
}

void THDMISupportForm::PhysicalAddressChange() {
    char text[32];
    GetText(PhysicalAddress, text, sizeof(text));
    Support.SetPhysicalAddress(text);
    RefreshPhysicalAddress();
}

void THDMISupportForm::YCbCr422Click() {
    ColorFormats.SetYCbCr422(IsChecked(YCbCr422));
    RefreshColorFormats();
}

void THDMISupportForm::YCbCr444Click() {
    ColorFormats.SetYCbCr444(IsChecked(YCbCr444));
    RefreshColorFormats();
}

void THDMISupportForm::TMDSClockChange() {
    Support.SetTMDSClock(IntField::Read(*this, TMDSClock));
    RefreshTMDSClock();
}

// Ends with RefreshOK because an address edit calls no other refresh.
void THDMISupportForm::RefreshPhysicalAddress() {
    RefreshScope scope(*this);
    char text[32] = "";
    Support.GetPhysicalAddress(text, sizeof(text));
    SetFieldText(PhysicalAddress, text);
    SetFieldColours(PhysicalAddress, true, Support.IsPhysicalAddressValid());
    RefreshOK();
}

// Room in byte 6 governs the four deep color boxes alone. The 4:2:2 and 4:4:4 boxes stay enabled,
// as their flags are stored in the header and need no room here.
void THDMISupportForm::RefreshColorFormats() {
    RefreshScope scope(*this);
    const bool fits = Support.FitsByte6();
    SetText(ColorFormatsGroupBox,
            Caption(fits, " Color formats ", " Color formats (no space left for deep color)"));
    SetChecked(YCbCr422, ColorFormats.GetYCbCr422());
    SetChecked(YCbCr444, ColorFormats.GetYCbCr444());
    for (const FlagBox& box : FlagBoxes) {
        if (box.Refresh != &THDMISupportForm::RefreshColorFormats) continue;
        Enable(box.Id, fits);
        SetChecked(box.Id, (Support.*box.Get)());
    }
}

void THDMISupportForm::RefreshFeatures() {
    RefreshScope scope(*this);
    const bool fits = Support.FitsByte6();
    SetText(FeaturesGroupBox, Caption(fits, " Supported features ", " Supported features (no space left)"));
    for (const FlagBox& box : FlagBoxes) {
        if (box.Refresh != &THDMISupportForm::RefreshFeatures) continue;
        Enable(box.Id, fits);
        SetChecked(box.Id, (Support.*box.Get)());
    }
}

void THDMISupportForm::RefreshTMDSClock() {
    RefreshScope scope(*this);
    const bool fits = Support.FitsByte7();
    SetText(TMDSClockGroupBox, Caption(fits, " Maximum TMDS clock ", " Maximum TMDS clock (no space left)"));
    Enable(OverrideTMDSClock, fits);
    SetChecked(OverrideTMDSClock, Support.GetOverrideTMDSClock());
    // The field can be edited only with room for byte 7 and the override ticked. With the override
    // off, even a stored value that fails IsTMDSClockValid is shown as valid, so that a disabled
    // field is not marked.
    const bool editable = fits && Support.GetOverrideTMDSClock();
    IntField::Show(*this, TMDSClock, Support.GetTMDSClock(), editable,
                   !editable || Support.IsTMDSClockValid());
    Enable(TMDSClockLabel, editable);
    RefreshOK();
}

// No box is enabled singly: byte 8 has room for all four types or for none.
void THDMISupportForm::RefreshContentTypes() {
    RefreshScope scope(*this);
    const bool fits = Support.FitsByte8();
    SetText(ContentTypesGroupBox,
            Caption(fits, " Supported content types ", " Supported content types (no space left)"));
    ContentTypes.Enable(*this, fits);
    ContentTypes.Show(*this, Support);
}

// Runs under the RefreshScope of RefreshLatencyAndList, its sole caller, and opens none itself.
void THDMISupportForm::RefreshLatency() {
    const bool latency = Support.LatencyFits();
    const bool interlaced = Support.InterlacedFits();
    SetText(LatencyGroupBox, latency && interlaced ? " Latency information "
                             : latency ? " Latency information (no space left for interlaced data)"
                                       : " Latency information (no space left)");
    // Each level needs the one before it. Suppose plain latency fits, interlaced data does not,
    // and IncludeLatency is ticked: lines is true, interlacedBox and interlacedLines are false, so
    // the first two latency lines can be used while the interlaced box and its lines are disabled,
    // though their stored ticks still show.
    const bool lines = latency && Support.GetIncludeLatency();
    const bool interlacedBox = lines && interlaced;
    const bool interlacedLines = interlacedBox && Support.GetIncludeInterlacedLatency();
    SetChecked(IncludeLatency, Support.GetIncludeLatency());
    Enable(IncludeLatency, latency);
    SetChecked(IncludeInterlacedLatency, Support.GetIncludeInterlacedLatency());
    Enable(IncludeInterlacedLatency, interlacedBox);
    for (const LatencyLine& line : LatencyLines) {
        const bool box = line.Interlaced ? interlacedLines : lines;
        // An edit needs its line's own box ticked too; while it is disabled, its value is shown as
        // valid whatever the model says.
        const bool edit = box && (Support.*line.GetSupported)();
        SetChecked(line.Box, (Support.*line.GetSupported)());
        Enable(line.Box, box);
        IntField::Show(*this, line.Edit, (Support.*line.Get)(), edit, !edit || (Support.*line.IsValid)());
        Enable(line.Label, edit);
    }
}

// Latency data and resolutions draw on the same room, so a change in either redraws both, and then
// OK.
void THDMISupportForm::RefreshLatencyAndList(int32_t row) {
    RefreshScope scope(*this);
    RefreshLatency();
    Resolutions.Refresh(*this, Support.GetHDMIResolutions(), row);
    RefreshOK();
}

// Passes the current selection back in, since redrawing the list without it would lose the user's
// row.
void THDMISupportForm::RefreshLatencyKeepingRow() { RefreshLatencyAndList(Resolutions.GetSelected()); }

// Support alone decides; the YCbCr flags cannot block OK.
void THDMISupportForm::RefreshOK() { Enable(IDOK, Support.IsValid()); }
