#include "web/typed_name.h"

#include <cstring>

void CutTypedName(const std::uint8_t* typed, std::size_t length, char (&name)[ScoreNameSize]) {
    std::memset(name, 0, sizeof name);
    const std::size_t kept = length < ScoreNameSize - 1 ? length : ScoreNameSize - 1;
    // A NUL typed into the box ends the text, as it would end the edit's text.
    for (std::size_t i = 0; i < kept && typed[i] != 0; ++i) name[i] = static_cast<char>(typed[i]);
    DropSplitCharacter(name, [](unsigned char byte) { return IsCp932LeadByte(byte); });
}
