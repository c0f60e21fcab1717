/*
 * Numbers the main window's controls in blocks of a hundred, one for each part of the window: the
 * display row, the established timings and the three lists. The lists are laid out alike, so a
 * control's distance from its group box tells its role in any of them. The established check boxes
 * are computed from a base and the timing's bit number, and the constants for single bits are
 * shorthands for that sum.
 */
#pragma once

#include <cstdint>

// The control ids of the main window, shared with the tests that drive it. OK and Cancel are IDOK
// and IDCANCEL.
namespace DisplayControlIds {
inline constexpr int32_t DisplayComboBox = 101;
inline constexpr int32_t DisplayEditButton = 102;
inline constexpr int32_t DisplayCopyButton = 103;
inline constexpr int32_t DisplayPasteButton = 104;
inline constexpr int32_t DisplayDeleteButton = 105;
inline constexpr int32_t DisplayImportButton = 106;
inline constexpr int32_t DisplayExportButton = 107;

inline constexpr int32_t EstablishedGroupBox = 201;
inline constexpr int32_t EstablishedLabel1 = 202;
inline constexpr int32_t EstablishedLabel2 = 203;
inline constexpr int32_t EstablishedLabel3 = 204;
inline constexpr int32_t EstablishedLabel4 = 205;
inline constexpr int32_t EstablishedAllButton = 206;
inline constexpr int32_t EstablishedNoneButton = 207;
inline constexpr int32_t EstablishedResetButton = 208;
// The check box of established timing bit i is EstablishedCheckBox0 + i.
inline constexpr int32_t EstablishedCheckBox0 = 220;
// Bits 1, 3, 10 and 11 have no constant, but their numbers 221, 223, 230 and 231 belong to the row
// by the same rule and must not be given to other controls. Bit 15 is 235, well below the next
// block at 300.
inline constexpr int32_t EstablishedCheckBox2 = EstablishedCheckBox0 + 2;
inline constexpr int32_t EstablishedCheckBox4 = EstablishedCheckBox0 + 4;
inline constexpr int32_t EstablishedCheckBox5 = EstablishedCheckBox0 + 5;
inline constexpr int32_t EstablishedCheckBox6 = EstablishedCheckBox0 + 6;
inline constexpr int32_t EstablishedCheckBox7 = EstablishedCheckBox0 + 7;
inline constexpr int32_t EstablishedCheckBox8 = EstablishedCheckBox0 + 8;
inline constexpr int32_t EstablishedCheckBox9 = EstablishedCheckBox0 + 9;
inline constexpr int32_t EstablishedCheckBox12 = EstablishedCheckBox0 + 12;
inline constexpr int32_t EstablishedCheckBox13 = EstablishedCheckBox0 + 13;
inline constexpr int32_t EstablishedCheckBox14 = EstablishedCheckBox0 + 14;
inline constexpr int32_t EstablishedCheckBox15 = EstablishedCheckBox0 + 15;

// Group box, list box and the seven buttons take offsets 0 to 8, the order of GroupRole in
// ExtensionDialogIds. Detailed, standard and extension edit are thus 303, 403 and 503; a control
// moved in one list has to move in all three.
inline constexpr int32_t DetailedGroupBox = 300;
inline constexpr int32_t DetailedListBox = 301;
inline constexpr int32_t DetailedAddButton = 302;
inline constexpr int32_t DetailedEditButton = 303;
inline constexpr int32_t DetailedDeleteButton = 304;
inline constexpr int32_t DetailedDeleteAllButton = 305;
inline constexpr int32_t DetailedResetButton = 306;
inline constexpr int32_t DetailedUpButton = 307;
inline constexpr int32_t DetailedDownButton = 308;

inline constexpr int32_t StandardGroupBox = 400;
inline constexpr int32_t StandardListBox = 401;
inline constexpr int32_t StandardAddButton = 402;
inline constexpr int32_t StandardEditButton = 403;
inline constexpr int32_t StandardDeleteButton = 404;
inline constexpr int32_t StandardDeleteAllButton = 405;
inline constexpr int32_t StandardResetButton = 406;
inline constexpr int32_t StandardUpButton = 407;
inline constexpr int32_t StandardDownButton = 408;

inline constexpr int32_t ExtensionGroupBox = 500;
inline constexpr int32_t ExtensionListBox = 501;
inline constexpr int32_t ExtensionAddButton = 502;
inline constexpr int32_t ExtensionEditButton = 503;
inline constexpr int32_t ExtensionDeleteButton = 504;
inline constexpr int32_t ExtensionDeleteAllButton = 505;
inline constexpr int32_t ExtensionResetButton = 506;
inline constexpr int32_t ExtensionUpButton = 507;
inline constexpr int32_t ExtensionDownButton = 508;
}  // namespace DisplayControlIds
