#include <cstring>

#include "FuzzSupport.h"
#include "model/EDIDCheckerClass.h"

// The raw blocks of a file, as check reads them: the input's whole blocks, at most four, in an
// image held in exactly its 512 bytes. Every problem is a line of its own within the text size.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ExactBytes image(EDIDLayout::ImageSize);
    const size_t used = size < static_cast<size_t>(EDIDLayout::ImageSize) ? size : EDIDLayout::ImageSize;
    if (used > 0) std::memcpy(image.Data(), data, used);
    static EDIDCheckerClass checker;
    checker.Check(image.Data(), static_cast<int32_t>(used / EDIDLayout::BlockSize));
    const EDIDProblemListClass& problems = checker.GetProblems();
    for (int32_t i = 0; i < problems.GetCount(); i++) {
        const size_t length = std::strlen(problems.Get(i).GetText());
        Require(length > 0 && length < static_cast<size_t>(EDIDProblemClass::TextSize));
        Require(std::strchr(problems.Get(i).GetText(), '\n') == nullptr);
    }
    return 0;
}
