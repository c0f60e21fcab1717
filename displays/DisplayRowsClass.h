#pragma once

#include <cstdint>
#include <vector>

class DetailedResolutionListClass;
class DisplayClass;
class StandardResolutionListClass;

// What the main window shows of a display, for the window and for the command line: the captions
// of its groups, the rows of its three lists, each drawn normal or grey, and the captions of the
// established resolutions that have a check box. A display marked for deletion shows the plain
// captions and no rows.
class DisplayRowsClass {
public:
    static constexpr int32_t TextSize = 256;

    enum class Group { Detailed, Standard, Extension };

    struct Row {
        char Text[TextSize];
        bool Normal;
    };

    struct EstablishedResolution {
        int32_t Tag;  // the established timing bit
        const char* Caption;
    };

    static constexpr const char* EstablishedCaption = " Established resolutions ";
    static constexpr const char* DetailedCaption = " Detailed resolutions ";
    static constexpr const char* StandardCaption = " Standard resolutions ";
    static constexpr const char* ExtensionCaption = " Extension blocks ";

    // The established timing bits that have a check box, in the order of the boxes.
    static constexpr EstablishedResolution EstablishedResolutions[] = {
        {2, "640x480 @ 60 Hz"},   {4, "640x480 @ 72 Hz"},    {5, "640x480 @ 75 Hz"},
        {6, "800x600 @ 56 Hz"},   {7, "800x600 @ 60 Hz"},    {8, "800x600 @ 72 Hz"},
        {9, "800x600 @ 75 Hz"},   {12, "1024x768 @ 60 Hz"},  {13, "1024x768 @ 70 Hz"},
        {14, "1024x768 @ 75 Hz"}, {15, "1280x1024 @ 75 Hz"},
    };

    // The caption of the check box of the established timing bit tag; "" for a bit without one.
    static constexpr const char* GetEstablishedCaption(int32_t tag) {
        for (const EstablishedResolution& resolution : EstablishedResolutions)
            if (resolution.Tag == tag) return resolution.Caption;
        return "";
    }

    // The group's caption with the free slots of the display's list, cut to outSize.
    static void GetCaption(Group group, DisplayClass& display, char* out, int32_t outSize);

    // The rows of the group for the display; minus is the text between the ends of a range.
    void Read(Group group, DisplayClass& display, const char* minus);
    // The rows of a list of detailed resolutions (one per item, normal where it can be edited), and
    // of a list of standard resolutions, as the extension block dialog shows them too.
    void ReadDetailedResolutions(const DetailedResolutionListClass& list, const char* minus);
    void ReadStandardResolutions(const StandardResolutionListClass& list);

    const std::vector<Row>& GetRows() const { return Rows; }

private:
    void ReadDetailedGroup(DisplayClass& display, const char* minus);
    void ReadExtensionGroup(DisplayClass& display);
    void Add(const char* text, bool normal);
    int32_t GetCount() const { return static_cast<int32_t>(Rows.size()); }

    std::vector<Row> Rows;
};
