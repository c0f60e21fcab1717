#pragma once

#include <cstdint>

#include "BitListClass.h"
#include "ItemClass.h"

// A Speaker Allocation Data Block (tag code 4): three bytes of speaker bits behind the header.
// Speaker bit n is bit n mod 8 of byte n / 8, counted from the least significant bit.
class SpeakerSetupClass : public BitListClass, public ItemClass {
public:
    // Front left/right only, saved as well.
    SpeakerSetupClass();

    // Read and Write take the whole block, header included.
    bool Read(const uint8_t* data, int32_t size) override;
    bool Write(uint8_t* data, int32_t size) const override;

    // Speaker bit n, 0 to 23; outside that range the test is false and the change fails.
    bool GetSpeaker(int32_t n) const;
    bool SetSpeaker(int32_t n, bool flag);
    // The name of speaker bit 0 to 19; false outside.
    static bool GetSpeakerName(int32_t n, char* buffer, int32_t size);

    bool IsNotStereo() const;
    bool IsNot51() const;
    bool IsNot71() const;
    void SetStereo();
    void Set51();
    void Set71();

private:
    static constexpr int32_t BlockSize = 4;

    bool Differs(const uint8_t* preset) const;
    void SetPreset(const uint8_t* preset);
};
