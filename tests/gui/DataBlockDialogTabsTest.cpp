/*
 * Opens nine data block dialogs one after another, each in a host process of its own, and compares
 * the controls that Tab reaches with a table of expected ids. A Walk's Kind picks the dialog, and
 * the length of its list tells WalkTabs how far to go. The dialog is then cancelled, so no written
 * block is examined.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BlockHostClass.h"
#include "ui/DataBlockDialogIds.h"

// The Tab walk of each data block dialog, opened to add a new item: reading order, a group box's
// controls together, each radio group one stop, disabled controls skipped, back to the first.

namespace {

// Ids starts with the stop after the control focused at opening and ends with that control, so a
// match also proves that the walk wraps round.
struct Walk {
    const char* Kind;
    std::vector<int32_t> Ids;
};

}  // namespace

TEST(DataBlockDialogs, TabWalksEachDialogInReadingOrder) {
    using namespace ColorimetryIds;
    using namespace HDRStaticMetadataIds;
    using namespace VideoCapabilityIds;
    namespace Speaker = SpeakerSetupIds;
    namespace HDMI = HDMISupportIds;
    namespace HDMI2 = HDMI2SupportIds;
    // Only controls enabled for a new item belong here: freesync lacks IDOK because both rates are
    // still empty, and speaker lacks the disabled Speaker20Button. In colorimetry and speaker the
    // ids interleave (0, 5, 1, 6 and 0, 10, 1, 11) because the walk crosses two columns row by
    // row.
    const Walk walks[] = {
        {"tv",
         {TVResolutionListIds::TVListBox, TVResolutionListIds::TVAddButton, IDOK, IDCANCEL,
          TVResolutionListIds::YCbCr420}},
        {"audio", {AudioFormatListIds::AudioAddButton, IDOK, IDCANCEL, AudioFormatListIds::AudioListBox}},
        {"freesync", {FreeSyncRangeIds::MaxVRate, IDCANCEL, FreeSyncRangeIds::MinVRate}},
        {"video",
         {PCRadioButton0, NativeRadioButton0, RGBCheckBox, YCCCheckBox, IDOK, IDCANCEL, TVRadioButton0}},
        {"hdr",
         {EOTFCheckBox0 + 1, EOTFCheckBox0 + 2, EOTFCheckBox0 + 3, TypeCheckBox0, Luminance0, Luminance0 + 1,
          Luminance0 + 2, IDOK, IDCANCEL, EOTFCheckBox0}},
        {"colorimetry",
         {ColorimetryCheckBox0 + 5, ColorimetryCheckBox0 + 1, ColorimetryCheckBox0 + 6,
          ColorimetryCheckBox0 + 2, ColorimetryCheckBox0 + 7, ColorimetryCheckBox0 + 3,
          ColorimetryCheckBox0 + 8, ColorimetryCheckBox0 + 4, MetadataCheckBox0, MetadataCheckBox0 + 1,
          MetadataCheckBox0 + 2, MetadataCheckBox0 + 3, IDOK, IDCANCEL, ColorimetryCheckBox0}},
        {"hdmi2",
         {HDMI2::FeaturesCheckBox0, HDMI2::FeaturesCheckBox0 + 1, HDMI2::FeaturesCheckBox0 + 2,
          HDMI2::FeaturesCheckBox0 + 3, HDMI2::FeaturesCheckBox0 + 6, HDMI2::FeaturesCheckBox0 + 7,
          HDMI2::ColorFormatsCheckBox0, HDMI2::ColorFormatsCheckBox0 + 1, HDMI2::ColorFormatsCheckBox0 + 2,
          IDOK, IDCANCEL, HDMI2::TMDSRate}},
        {"hdmi",
         {HDMI::ContentType0,
          HDMI::ContentType0 + 1,
          HDMI::ContentType0 + 2,
          HDMI::ContentType0 + 3,
          HDMI::YCbCr422,
          HDMI::YCbCr444,
          HDMI::DeepColorYCbCr444,
          HDMI::DeepColor30bit,
          HDMI::DeepColor36bit,
          HDMI::DeepColor48bit,
          HDMI::IncludeLatency,
          HDMI::SupportsAI,
          HDMI::DualLinkDVI,
          HDMI::OverrideTMDSClock,
          HDMI::TMDSClock,
          HDMI::HDMIResolutionsListBox,
          HDMI::HDMIResolutionsAddButton,
          IDOK,
          IDCANCEL,
          HDMI::PhysicalAddress}},
        {"speaker",
         {Speaker::SpeakerCheckBox0 + 10,
          Speaker::SpeakerCheckBox0 + 1,
          Speaker::SpeakerCheckBox0 + 11,
          Speaker::SpeakerCheckBox0 + 2,
          Speaker::SpeakerCheckBox0 + 12,
          Speaker::SpeakerCheckBox0 + 3,
          Speaker::SpeakerCheckBox0 + 13,
          Speaker::SpeakerCheckBox0 + 4,
          Speaker::SpeakerCheckBox0 + 14,
          Speaker::SpeakerCheckBox0 + 5,
          Speaker::SpeakerCheckBox0 + 15,
          Speaker::SpeakerCheckBox0 + 6,
          Speaker::SpeakerCheckBox0 + 16,
          Speaker::SpeakerCheckBox0 + 7,
          Speaker::SpeakerCheckBox0 + 17,
          Speaker::SpeakerCheckBox0 + 8,
          Speaker::SpeakerCheckBox0 + 18,
          Speaker::SpeakerCheckBox0 + 9,
          Speaker::SpeakerCheckBox0 + 19,
          Speaker::Speaker51Button,
          Speaker::Speaker71Button,
          IDOK,
          IDCANCEL,
          Speaker::SpeakerCheckBox0}},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.Kind);
        // Built inside the loop so that each kind gets a fresh driver and process.
        BlockHostClass host;
        HWND dialog = host.Open(walk.Kind, "add", "30", {});
        // A missing dialog ends the whole test, since the calls below need a window; a wrong order
        // is only recorded and the loop goes on.
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(host.Driver.WalkTabs(dialog, static_cast<int32_t>(walk.Ids.size())), walk.Ids);
        // Cancel is used instead of Accept, which clicks OK: in the freesync dialog OK is disabled
        // at this point.
        EXPECT_TRUE(host.Driver.Click(dialog, IDCANCEL));
        // Lets this host end before the next one starts; the exit code is ignored because no item
        // was accepted.
        host.Driver.WaitForExit(20000);
    }
}
