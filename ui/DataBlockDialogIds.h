#pragma once

#include <cstdint>

// The control ids of the data block dialogs, one namespace per dialog; OK and Cancel are IDOK and
// IDCANCEL in every dialog.
namespace FreeSyncRangeIds {
inline constexpr int32_t RangeLimitsGroupBox = 101;
inline constexpr int32_t VRateLabel = 102;
inline constexpr int32_t MinVRate = 103;
inline constexpr int32_t DashLabel = 104;
inline constexpr int32_t MaxVRate = 105;
inline constexpr int32_t HzLabel = 106;
}  // namespace FreeSyncRangeIds

namespace VICResolutionIds {
inline constexpr int32_t ResolutionGroupBox = 201;
inline constexpr int32_t ModeComboBox = 202;
inline constexpr int32_t FormatLabel = 203;
inline constexpr int32_t FormatComboBox = 204;
inline constexpr int32_t CodeLabel = 205;
inline constexpr int32_t Code = 206;
inline constexpr int32_t CodeRangeLabel = 207;
inline constexpr int32_t Native = 208;
}  // namespace VICResolutionIds

namespace TVResolutionListIds {
inline constexpr int32_t YCbCr420 = 301;
// From here to 310 the ids follow the order of GroupRole in ExtensionDialogIds, so group box plus
// role gives the control: 302 + 7 for UpRole is TVUpButton, 309. An id inserted in between would
// break that order; YCbCr420 lies before the group box and stays outside it.
inline constexpr int32_t TVGroupBox = 302;
inline constexpr int32_t TVListBox = 303;
inline constexpr int32_t TVAddButton = 304;
inline constexpr int32_t TVEditButton = 305;
inline constexpr int32_t TVDeleteButton = 306;
inline constexpr int32_t TVDeleteAllButton = 307;
inline constexpr int32_t TVResetButton = 308;
inline constexpr int32_t TVUpButton = 309;
inline constexpr int32_t TVDownButton = 310;
}  // namespace TVResolutionListIds

namespace HDMISupportIds {
inline constexpr int32_t PhysicalAddressGroupBox = 401;
inline constexpr int32_t PhysicalAddress = 402;
inline constexpr int32_t PhysicalAddressLabel = 403;
inline constexpr int32_t ColorFormatsGroupBox = 404;
inline constexpr int32_t YCbCr422 = 405;
inline constexpr int32_t YCbCr444 = 406;
inline constexpr int32_t DeepColorYCbCr444 = 407;
inline constexpr int32_t DeepColor30bit = 408;
inline constexpr int32_t DeepColor36bit = 409;
inline constexpr int32_t DeepColor48bit = 410;
inline constexpr int32_t FeaturesGroupBox = 411;
inline constexpr int32_t SupportsAI = 412;
inline constexpr int32_t DualLinkDVI = 413;
inline constexpr int32_t TMDSClockGroupBox = 414;
inline constexpr int32_t OverrideTMDSClock = 415;
inline constexpr int32_t TMDSClock = 416;
inline constexpr int32_t TMDSClockLabel = 417;
inline constexpr int32_t ContentTypesGroupBox = 418;
// Numbers 420 to 422 belong to this row without having names, which is why the next constant is
// 423.
inline constexpr int32_t ContentType0 = 419;  // to ContentType3 = 422
inline constexpr int32_t LatencyGroupBox = 423;
inline constexpr int32_t IncludeLatency = 424;
inline constexpr int32_t VideoSupported = 425;
inline constexpr int32_t VideoLatency = 426;
inline constexpr int32_t VideoLatencyLabel = 427;
inline constexpr int32_t AudioSupported = 428;
inline constexpr int32_t AudioLatency = 429;
inline constexpr int32_t AudioLatencyLabel = 430;
inline constexpr int32_t IncludeInterlacedLatency = 431;
inline constexpr int32_t InterlacedVideoSupported = 432;
inline constexpr int32_t InterlacedVideoLatency = 433;
inline constexpr int32_t InterlacedVideoLatencyLabel = 434;
inline constexpr int32_t InterlacedAudioSupported = 435;
inline constexpr int32_t InterlacedAudioLatency = 436;
inline constexpr int32_t InterlacedAudioLatencyLabel = 437;
// The second list group with the order of GroupRole, counted from its own group box: 438 + 8 for
// DownRole is 446.
inline constexpr int32_t HDMIResolutionsGroupBox = 438;
inline constexpr int32_t HDMIResolutionsListBox = 439;
inline constexpr int32_t HDMIResolutionsAddButton = 440;
inline constexpr int32_t HDMIResolutionsEditButton = 441;
inline constexpr int32_t HDMIResolutionsDeleteButton = 442;
inline constexpr int32_t HDMIResolutionsDeleteAllButton = 443;
inline constexpr int32_t HDMIResolutionsResetButton = 444;
inline constexpr int32_t HDMIResolutionsUpButton = 445;
inline constexpr int32_t HDMIResolutionsDownButton = 446;
}  // namespace HDMISupportIds

namespace HDMI2SupportIds {
inline constexpr int32_t TMDSRateGroupBox = 501;
inline constexpr int32_t TMDSRate = 502;
inline constexpr int32_t TMDSRateLabel = 503;
inline constexpr int32_t FeaturesGroupBox = 504;
// The offset is the bit number itself, not a running count, so bits 6 and 7 give 516 and 517, and
// 514 and 515 stay without a check box. Code that walks this row has to skip bits 4 and 5.
inline constexpr int32_t FeaturesCheckBox0 = 510;  // FeaturesCheckBox0 + bit, bits 0 to 3, 6 and 7
inline constexpr int32_t ColorFormatsGroupBox = 520;
// The row is 521 to 523 and starts right after its group box, unlike the features row, which
// starts at a round number.
inline constexpr int32_t ColorFormatsCheckBox0 = 521;  // to ColorFormatsCheckBox0 + 2
}  // namespace HDMI2SupportIds

namespace ColorimetryIds {
inline constexpr int32_t ColorimetryGroupBox = 601;
// Nine ids, 610 to 618. The metadata row starts at 620, so this one can grow by a single box
// before the two meet.
inline constexpr int32_t ColorimetryCheckBox0 = 610;  // to ColorimetryCheckBox0 + 8
inline constexpr int32_t MetadataGroupBox = 602;
inline constexpr int32_t MetadataCheckBox0 = 620;  // to MetadataCheckBox0 + 3
}  // namespace ColorimetryIds

namespace VideoCapabilityIds {
inline constexpr int32_t TVGroupBox = 701;
// The three radio button rows start ten apart, at 710, 720 and 730, so a row has room for ten
// buttons before it runs into the next. This one takes 710 to 713.
inline constexpr int32_t TVRadioButton0 = 710;  // to TVRadioButton0 + 3
inline constexpr int32_t PCGroupBox = 702;
inline constexpr int32_t PCRadioButton0 = 720;
inline constexpr int32_t NativeGroupBox = 703;
inline constexpr int32_t NativeRadioButton0 = 730;
inline constexpr int32_t QuantizationGroupBox = 704;
inline constexpr int32_t RGBCheckBox = 741;
inline constexpr int32_t YCCCheckBox = 742;
}  // namespace VideoCapabilityIds

namespace HDRStaticMetadataIds {
inline constexpr int32_t EOTFGroupBox = 801;
inline constexpr int32_t EOTFCheckBox0 = 810;  // to EOTFCheckBox0 + 3
inline constexpr int32_t TypeGroupBox = 802;
inline constexpr int32_t TypeCheckBox0 = 820;
inline constexpr int32_t LuminanceGroupBox = 803;
inline constexpr int32_t LuminanceLabel0 = 830;  // to LuminanceLabel0 + 2
inline constexpr int32_t Luminance0 = 840;       // to Luminance0 + 2
inline constexpr int32_t LuminanceRange0 = 850;  // the code values' range, to LuminanceRange0 + 2
}  // namespace HDRStaticMetadataIds

namespace AudioFormatIds {
inline constexpr int32_t FormatGroupBox = 901;
inline constexpr int32_t FormatComboBox = 902;
inline constexpr int32_t ChannelsLabel = 903;
inline constexpr int32_t ChannelsComboBox = 904;
inline constexpr int32_t SampleRatesGroupBox = 905;
// Seven ids, 910 to 916; the row has to end before BitDepthsGroupBox at 920.
inline constexpr int32_t SampleRateCheckBox0 = 910;  // to SampleRateCheckBox0 + 6
inline constexpr int32_t BitDepthsGroupBox = 920;
// Takes 921 to 923, so the numbers from 924 to 929 are free.
inline constexpr int32_t BitDepthCheckBox0 = 921;  // to BitDepthCheckBox0 + 2
inline constexpr int32_t BitRateGroupBox = 930;
inline constexpr int32_t BitRate = 931;
inline constexpr int32_t BitRateLabel = 932;
inline constexpr int32_t FlagsGroupBox = 940;
inline constexpr int32_t Flags = 941;
inline constexpr int32_t FlagsLabel = 942;
}  // namespace AudioFormatIds

namespace AudioFormatListIds {
// Group box first, then the order of GroupRole again: 1001 + 2 for AddRole is AudioAddButton,
// 1003.
inline constexpr int32_t AudioGroupBox = 1001;
inline constexpr int32_t AudioListBox = 1002;
inline constexpr int32_t AudioAddButton = 1003;
inline constexpr int32_t AudioEditButton = 1004;
inline constexpr int32_t AudioDeleteButton = 1005;
inline constexpr int32_t AudioDeleteAllButton = 1006;
inline constexpr int32_t AudioResetButton = 1007;
inline constexpr int32_t AudioUpButton = 1008;
inline constexpr int32_t AudioDownButton = 1009;
}  // namespace AudioFormatListIds

namespace SpeakerSetupIds {
inline constexpr int32_t SpeakerGroupBox = 1101;
// Twenty ids, 1110 to 1129, which fill the space up to Speaker20Button exactly. A box at offset 20
// would get 1130 and share that button's id, so a longer row needs the buttons moved first.
inline constexpr int32_t SpeakerCheckBox0 = 1110;  // to SpeakerCheckBox0 + 19
inline constexpr int32_t Speaker20Button = 1130;
inline constexpr int32_t Speaker51Button = 1131;
inline constexpr int32_t Speaker71Button = 1132;
inline constexpr int32_t SpeakerResetButton = 1133;
}  // namespace SpeakerSetupIds
